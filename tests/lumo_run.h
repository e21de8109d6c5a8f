#pragma once

// The real lumo program on the test desktop: one run in a program folder of its own, started
// beside its files, driven by clicks and keys, its boxes and dialogs closed as the operator or the
// window manager closes them, and the table read back through "Als Datei sichern". The program is
// the built lumo (LUMO_EXECUTABLE at build time), or the one named by LUMO_EXECUTABLE at run time;
// LUMO_LAUNCHER names a program to start it with (such as wine).
#include "table/entrytableview.h"
#include "window/panellayout.h"
#include "x11_desktop.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifndef LUMO_EXECUTABLE
#error "LUMO_EXECUTABLE must name the built lumo program"
#endif

namespace lumorun {

using desktop::Desktop;

inline const QString FormTitle = QStringLiteral("EM41xx RFID Lumo V 4 by Moravek");
// The question on closing with unsaved entries, and on a name beyond the list file's code page.
inline const QString QuestionTitle = QStringLiteral("Frage");

// Where the buttons lie in the converter window's client area: the panel's own numbers, in which
// no font or style has a say (at the design's height, where the rows are not set closer).
constexpr QPoint UebernehmenButton = lumo::panel::buttonRect(0).center();
constexpr QPoint AlsDateiSichernButton = lumo::panel::buttonRect(1).center();
constexpr QPoint LetztenEintragLoeschenButton = lumo::panel::buttonRect(2).center();
constexpr QPoint HilfeButton = lumo::panel::buttonRect(3).center();
constexpr QPoint SpendenButton = lumo::panel::buttonRect(4).center();
// The table's frame right under the panel; its rows start under the frame and the header row, which
// is one row high.
constexpr int TableTop = lumo::panel::Height;
constexpr int TableRowsTop = TableTop + 1 + lumo::EntryTableView::RowHeight;
// Longer than the pause after which the program takes a Return in a box for the operator's.
constexpr int BoxReadMs = 500;

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A settings file with every "in Datei" box ticked but the personnel number's and the name's,
// unless `byButton`: then the personnel number's too, so that entries wait for "Übernehmen".
inline QByteArray settingsFile(bool byButton, const QByteArray& windows = {})
{
    QByteArray text = "[InListe]\r\n";
    for (int key = 1; key <= 17; ++key) {
        if (key == 4) continue;
        const bool ticked = key == 2 ? byButton : key != 3;
        text += "wert" + QByteArray::number(key) + '=' + (ticked ? '1' : '0') + "\r\n";
    }
    return text + "trenner=0\r\n" + windows;
}

inline QByteArray boundsSection(const char* section, const QRect& outer)
{
    return QByteArray("[") + section + "]\r\nTop=" + QByteArray::number(outer.top()) +
           "\r\nLeft=" + QByteArray::number(outer.left()) + "\r\nWidth=" + QByteArray::number(outer.width()) +
           "\r\nHeight=" + QByteArray::number(outer.height()) + "\r\n";
}

// The screen of the desktop; it has no panels, so the whole screen is available to windows.
inline std::optional<QRect> screenRect(const Desktop& desktop)
{
    const QStringList size =
        desktop.run(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}).split(QLatin1Char(' '));
    if (size.size() != 2) return std::nullopt;
    return QRect(0, 0, size[0].toInt(), size[1].trimmed().toInt());
}

// The operator's steps in which the desktop tests' tables are written: one word each, with one
// meaning, then its argument after a space where it takes one.
//   "type TEXT"       TEXT typed at full speed, as a card reader types, "\n" being Return;
//   "key KEYS"        keys by their xdotool names (Tab, Down, ctrl+z);
//   "pause"           the operator pauses before the next key: a Tab at once after a number typed
//                     at full speed is a card reader's;
//   "paste TEXT"      TEXT copied to the clipboard and pasted with Ctrl+V, "\n" ending its lines;
//   "click NAME"      a click on the button of that caption, or on a control that the test names
//                     (test_desktop_reads: the input modes, the separators, an "in Datei" box);
//   "personnel cell"  a click into the first row's personnel number;
//   "see TITLE"       waits for the box of that title, which then has the keyboard;
//   "box TITLE"       waits for the box of that title, centred on the screen, and closes it on
//                     purpose with Return;
//   "close TITLE"     waits for the window of that title and closes it as the window manager does;
//   "dialog close"    the dialog that the converter window opened, whatever its title, closed as
//                     the window manager closes it; "dialog escape" closed with Escape;
//   "save NAME"       "Als Datei sichern" writes the table as the file NAME, the box closed;
//   "ctrl+s NAME"     Ctrl+S writes the table as the file NAME, the box closed;
//   "export NAME"     Ctrl+S writes the table as the file NAME; the box that tells the count stays;
//   "ask to close"    the window manager asks the window to close; the question stays open;
//   "answer KEYS"     waits for the question "Frage" and answers it with KEYS after a pause;
// and steps that a test performs itself:
//   "crash N"         killed as by kill -9 once the recovery file holds N entries, and started
//                     again in its folder (test_desktop_reads);
//   "cards N"         N cards read one by one, each number with Return (test_desktop_table);
//   "delete N"        "letzten Eintrag löschen" clicked N times (test_desktop_table);
//   "wheel up|down N" the wheel turned N notches over the rows, "numberwheel" over the running
//                     numbers (test_desktop_table);
//   "name cell"       a click on the name in the first row seen whole (test_desktop_table);
//   "bar up|down N"   the arrow of the vertical scroll bar clicked N times (test_desktop_table);
//   "height D"        the window made D pixels taller, shorter for a negative D (test_desktop_table).
inline const QStringList StepWords{
    QStringLiteral("type"),   QStringLiteral("key"),          QStringLiteral("pause"),
    QStringLiteral("paste"),  QStringLiteral("click"),        QStringLiteral("personnel cell"),
    QStringLiteral("see"),    QStringLiteral("box"),          QStringLiteral("close"),
    QStringLiteral("dialog"), QStringLiteral("save"),         QStringLiteral("ctrl+s"),
    QStringLiteral("export"), QStringLiteral("ask to close"), QStringLiteral("answer"),
    QStringLiteral("crash"),  QStringLiteral("cards"),        QStringLiteral("delete"),
    QStringLiteral("wheel"),  QStringLiteral("numberwheel"),  QStringLiteral("name cell"),
    QStringLiteral("bar"),    QStringLiteral("height"),
};

struct Step {
    QString word;
    QString argument;
};

// The step's word and argument; nothing for a step in no word of StepWords.
inline std::optional<Step> parseStep(const QString& step)
{
    for (const QString& word : StepWords)
        if (step == word || step.startsWith(word + QLatin1Char(' '))) return Step{word, step.mid(word.size() + 1)};
    return std::nullopt;
}

// One run of lumo in a program folder of its own.
class Lumo {
public:
    Lumo(const Desktop& desktop, const QString& folder) : desktop_(desktop), folder_(folder) {}
    ~Lumo()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    static QString executable()
    {
        const QString named = qEnvironmentVariable("LUMO_EXECUTABLE");
        return named.isEmpty() ? QStringLiteral(LUMO_EXECUTABLE) : named;
    }

    QString path(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

    // Starts the program beside its files and waits until a window of its own is on the screen,
    // framed and with the keyboard: `others` windows of the title already there belong to other
    // copies of the program. With `boxFirst` a box comes up over the window at once and keeps the
    // keyboard.
    bool start(int others = 0, bool boxFirst = false)
    {
        const QString program = path(QFileInfo(executable()).fileName());
        if (!QFileInfo::exists(program) && !QFile::copy(executable(), program)) return false;
        QStringList command = qEnvironmentVariable("LUMO_LAUNCHER").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        command << program;
        QProcessEnvironment environment = desktop_.environment();
        environment.insert(QStringLiteral("BROWSER"), QStringLiteral("true")); // "Spenden" opens no browser here
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(folder_);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList before = desktop_.windows(FormTitle);
        process_.start(command.takeFirst(), command);
        if (!process_.waitForStarted(desktop::WaitMs)) return false;
        if (!desktop::waitFor([&] { return desktop_.windows(FormTitle).size() == others + 1; })) return false;
        for (const QString& window : desktop_.windows(FormTitle))
            if (!before.contains(window)) window_ = window;
        return !window_.isEmpty() && (boxFirst || desktop_.activate(window_)) &&
               desktop_.settledOuterRect(window_).has_value();
    }

    // Asks the window manager to close the window.
    bool askToClose() const { return desktop_.closeAsWindowManager(window_); }

    // Waits for a box, the question whether to save the unsaved entries unless named, and answers
    // it with keys. Its place is not checked, nor which window has the keyboard afterwards: a box
    // at start-up or after the last export stands over a window that is not framed yet, or gone.
    bool answer(const QString& keys, const QString& title = QuestionTitle) const
    {
        const std::optional<QString> box = desktop_.waitForWindow(title);
        // Read first, as in dismissBox(): a Return at once would be a card reader's.
        QThread::msleep(BoxReadMs);
        return box && desktop_.activate(*box) && desktop_.key(keys) && desktop_.waitUntilWindowGone(*box);
    }

    // The program ended of itself, without an error.
    bool ended()
    {
        return process_.waitForFinished(desktop::WaitMs) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }

    bool running() const { return process_.state() == QProcess::Running; }

    // The process as the system knows it, for a signal sent to it.
    qint64 processId() const { return process_.processId(); }

    // The program ended, of itself or ended by the system, with whatever exit status.
    bool gone() { return process_.state() == QProcess::NotRunning || process_.waitForFinished(desktop::WaitMs); }

    // Killed as by kill -9: nothing of the program runs afterwards.
    void kill()
    {
        process_.kill();
        process_.waitForFinished(desktop::WaitMs);
    }

    // Closes the window as the window manager does and waits for the program to end. With
    // `unsavedEntries` the program asks first, and is told not to save them.
    bool close(bool unsavedEntries = false)
    {
        return askToClose() && (!unsavedEntries || answer(QStringLiteral("n"))) && ended();
    }

    QString window() const { return window_; }

    QPoint onScreen(const QPoint& client) const
    {
        return desktop_.clientRect(window_).value_or(QRect()).topLeft() + client;
    }

    bool click(const QPoint& client) const { return desktop_.click(onScreen(client)); }

    // Where the button of that caption lies in the client area; nothing for another caption.
    static std::optional<QPoint> buttonPoint(const QString& caption)
    {
        static const QMap<QString, QPoint> buttons{
            {QStringLiteral("Übernehmen"), UebernehmenButton},
            {QStringLiteral("Als Datei sichern"), AlsDateiSichernButton},
            {QStringLiteral("letzten Eintrag löschen"), LetztenEintragLoeschenButton},
            {QStringLiteral("Hilfe"), HilfeButton},
            {QStringLiteral("Spenden"), SpendenButton}};
        if (!buttons.contains(caption)) return std::nullopt;
        return buttons.value(caption);
    }

    // The screen as it is now.
    QImage shot() const
    {
        const QString file = path(QStringLiteral("shot.png"));
        desktop_.run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    // A point in the middle of a cell of the table in the client area, `row` 0 the first entry's,
    // `column` 1 the personnel number's, as the grid on the screen shows the columns: each is as wide
    // as its texts in the font the window is drawn in. Nothing where the row holds no entry.
    std::optional<QPoint> cellPoint(int row, int column) const
    {
        const QRect client = desktop_.clientRect(window_).value_or(QRect());
        const QImage screen = shot();
        // Just under the row's top, above its text.
        const int top = TableRowsTop + row * lumo::EntryTableView::RowHeight;
        const auto at = [&](int x) { return screen.pixel(client.left() + x, client.top() + top + 2); };
        // The rows are white right of the running number column, whose right edge is a grid line in
        // the colour of every other.
        int firstWhite = -1;
        for (int x = 1; x < client.width() && firstWhite < 0; ++x)
            if (at(x) == qRgb(255, 255, 255)) firstWhite = x;
        if (firstWhite < 1 || column < 1) return std::nullopt;
        const QRgb grid = at(firstWhite - 1);
        QList<int> edges{firstWhite - 1};
        for (int x = firstWhite; x < client.width() && edges.size() <= column; ++x)
            if (at(x) == grid) edges << x;
        if (edges.size() <= column) return std::nullopt;
        return QPoint((edges[column - 1] + edges[column]) / 2, top + lumo::EntryTableView::RowHeight / 2);
    }

    // A point in the edit of a field's row on the panel (lumo::FieldUid …), as the screen shows it:
    // the column of edits starts right of the widest caption in the window's font. Only an enabled
    // edit is white, so the field must take typing.
    std::optional<QPoint> fieldPoint(int field) const
    {
        const QRect client = desktop_.clientRect(window_).value_or(QRect());
        const QImage screen = shot();
        const int y = lumo::panel::RowsTop + (field - 1) * (lumo::panel::EditHeight + lumo::panel::RowGap) +
                      lumo::panel::EditHeight / 2;
        for (int x = 1; x < client.width(); ++x)
            if (screen.pixel(client.left() + x, client.top() + y) == qRgb(255, 255, 255)) return QPoint(x + 20, y);
        return std::nullopt;
    }

    // A click into the edit of a field (fieldPoint), once it shows white: while a list or a restored
    // table goes in, the window takes no input and its fields are grey.
    bool clickField(int field) const
    {
        std::optional<QPoint> edit;
        desktop::waitFor([&] { return (edit = fieldPoint(field)).has_value(); });
        return edit && click(*edit);
    }

    // A click into a cell of the table (cellPoint).
    bool clickCell(int row, int column) const
    {
        const std::optional<QPoint> cell = cellPoint(row, column);
        return cell && click(*cell);
    }

    // A card read with "Übernehmen": the UID typed into the UID field, which has the keyboard.
    bool read(const QString& uid) const
    {
        return desktop_.activate(window_) && desktop_.type(uid) && click(UebernehmenButton);
    }

    // Waits for a message box, checks its title and that it is centred on the screen, closes it
    // with Return, and gives the converter window the keyboard again.
    bool dismissBox(const QString& title) const
    {
        const std::optional<QString> box = desktop_.waitForWindow(title);
        // The operator reads the box first: a Return within a moment of its opening is taken for a
        // card reader's, held for the input field, and leaves the box open.
        QThread::msleep(BoxReadMs);
        return box && centredOnScreen(*box) && desktop_.activate(*box) && desktop_.key(QStringLiteral("Return")) &&
               desktop_.waitUntilGone(title) && desktop_.activate(window_);
    }

    // Waits for a window and closes it as the window manager does; the converter window then
    // has the keyboard again.
    bool closeWindow(const QString& title) const
    {
        const std::optional<QString> window = desktop_.waitForWindow(title);
        return window && desktop_.closeAsWindowManager(*window) && desktop_.waitUntilGone(title) &&
               desktop_.activate(window_);
    }

    // Waits for the dialog that the converter window opened (found as its dialog: Wine leaves the
    // title out of the system's save dialog) and closes it as the window manager does.
    bool closeDialog(bool byEscape = false) const
    {
        const std::optional<QString> dialog = desktop_.waitForDialogOf(window_);
        if (!dialog) return false;
        const bool closed = byEscape ? desktop_.activate(*dialog) && desktop_.key(QStringLiteral("Escape"))
                                     : desktop_.closeAsWindowManager(*dialog);
        return closed && desktop_.waitUntilWindowGone(*dialog) && desktop_.activate(window_);
    }

    // The save dialog that the window opened, given a file name new to the program folder.
    bool saveAs(const QString& name) const
    {
        // Found as the window's dialog, not by its title "Speichern unter", which Wine leaves out
        // of the system's save dialog.
        const std::optional<QString> dialog = desktop_.waitForDialogOf(window_);
        // The proposed name replaced: Home and Shift+End select it in every file name field (the
        // system's under Wine takes no Ctrl+A).
        return dialog && desktop_.activate(*dialog) && desktop_.key(QStringLiteral("Home shift+End")) &&
               desktop_.type(name) && desktop_.key(QStringLiteral("Return")) && desktop_.waitUntilWindowGone(*dialog);
    }

    // Performs a step (Step) that needs nothing but the run; nothing for a step that the test
    // performs itself, and for a click on a name that is no button's caption.
    std::optional<bool> perform(const Step& step) const
    {
        const QString& word = step.word;
        const QString& argument = step.argument;
        if (word == u"type") return desktop_.type(argument);
        if (word == u"key") return desktop_.key(argument);
        if (word == u"pause") {
            QThread::msleep(BoxReadMs);
            return true;
        }
        if (word == u"paste") return desktop_.setClipboard(argument) && desktop_.key(QStringLiteral("ctrl+v"));
        if (word == u"click") {
            const std::optional<QPoint> button = buttonPoint(argument);
            if (!button) return std::nullopt;
            return click(*button);
        }
        if (word == u"personnel cell") return clickCell(0, 1);
        if (word == u"see") return seeBox(argument);
        if (word == u"box") return dismissBox(argument);
        if (word == u"close") return closeWindow(argument);
        if (word == u"dialog") return closeDialog(argument == u"escape");
        if (word == u"save") return exportedRows(argument).has_value();
        if (word == u"ctrl+s") return exportedRows(argument, true).has_value();
        if (word == u"export") return desktop_.key(QStringLiteral("ctrl+s")) && saveAs(argument);
        if (word == u"ask to close") return askToClose();
        if (word == u"answer") return answer(argument) && desktop_.activate(window_);
        return std::nullopt;
    }

    // Waits for the box and gives it the keyboard, as the window manager does once it is up.
    bool seeBox(const QString& title) const
    {
        const std::optional<QString> box = desktop_.waitForWindow(title);
        if (box && desktop_.activate(*box)) return true;
        // A box that closed too early, or one that would not take the keyboard: which, and what
        // stands there instead.
        qWarning("\"%s\" %s: %s", qPrintable(title), box ? "does not take the keyboard" : "is not there",
                 qPrintable(desktop_.windowsShown()));
        return false;
    }

    // The table as "Als Datei sichern" (or Ctrl+S) writes it, through the save dialog and the box
    // that reports the count. `name` is a file name new to the program folder.
    std::optional<QStringList> exportedRows(const QString& name, bool byCtrlS = false) const
    {
        if (!(byCtrlS ? desktop_.key(QStringLiteral("ctrl+s")) : click(AlsDateiSichernButton))) return std::nullopt;
        if (!saveAs(name) || !dismissBox(QStringLiteral("Informationen"))) return std::nullopt;
        return QString::fromLatin1(readFile(path(name))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

private:
    // The frame's middle within a pixel or two of the screen's; the window manager may draw a
    // box's frame a little thinner than the converter window's.
    bool centredOnScreen(const QString& box) const
    {
        const std::optional<QRect> outer = desktop_.settledOuterRect(box);
        const std::optional<QRect> screen = screenRect(desktop_);
        if (!outer || !screen) return false;
        const QPoint off = outer->center() - screen->center();
        if (qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2) return true;
        qWarning("box at %d,%d %dx%d, not centred on the screen", outer->x(), outer->y(), outer->width(),
                 outer->height());
        return false;
    }

    const Desktop& desktop_;
    QString folder_;
    QProcess process_;
    QString window_;
};

// The temporary program folder of a run, made before the run that works in it and removed after
// the run has ended.
struct OwnFolder {
    QTemporaryDir folder;
};

// One run of lumo in a temporary program folder of its own.
class OwnRun : private OwnFolder, public Lumo {
public:
    explicit OwnRun(const Desktop& desktop) : Lumo(desktop, folder.path()) {}
};

// Empty when the table as written holds as many rows as `starts`, each beginning with its start;
// otherwise what differs.
inline QString rowsDiffer(const std::optional<QStringList>& written, const QStringList& starts)
{
    if (!written) return QStringLiteral("the table was not written");
    if (written->size() != starts.size())
        return QStringLiteral("%1 rows instead of %2: %3")
            .arg(written->size())
            .arg(starts.size())
            .arg(written->join(QStringLiteral(" | ")));
    for (qsizetype i = 0; i < starts.size(); ++i)
        if (!written->at(i).startsWith(starts[i])) return written->at(i) + QStringLiteral(" / ") + starts[i];
    return {};
}

// The program runs under Wine (LUMO_WINDOW_FRAME names the tool that measures Windows' frames):
// Windows draws the frames, and its style sets the controls a little closer than elsewhere.
inline bool underWine()
{
    return !qEnvironmentVariableIsEmpty("LUMO_WINDOW_FRAME");
}

// Why the desktop tests cannot run on this machine (the tools missing, or no built program);
// empty when they can.
inline QString desktopUnavailable()
{
    const QStringList missing = Desktop::missingTools();
    if (!missing.isEmpty())
        return QStringLiteral("missing %1: run scripts/install-deps.sh test").arg(missing.join(QStringLiteral(", ")));
    if (!QFileInfo::exists(Lumo::executable())) return QStringLiteral("no program ") + Lumo::executable();
    return {};
}

// Starts the test desktop for the program, on a screen of that size or the usual: why it cannot, or empty once it runs.
// Under Wine the frame is Windows' own, drawn inside the X window, its resize borders too, which Windows 10 shows
// invisible: LUMO_WINDOW_FRAME names the command that tells their widths for a window title
// (tests/window_frame.cpp, run under Wine), without which every click would miss by the title bar.
inline QString startDesktop(Desktop& desktop, const std::optional<QSize>& screen = std::nullopt)
{
    const QString unavailable = desktopUnavailable();
    if (!unavailable.isEmpty()) return unavailable;
    QString error;
    if (!(screen ? desktop.start(error, *screen) : desktop.start(error))) return error;
    const QStringList frameCommand =
        qEnvironmentVariable("LUMO_WINDOW_FRAME").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!frameCommand.isEmpty())
        desktop.setInnerFrame([&desktop, frameCommand](const QString& window) -> std::optional<Desktop::InnerFrame> {
            const QString title = desktop.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window});
            int code = -1;
            const QStringList widths =
                desktop
                    .run(frameCommand.front(), frameCommand.mid(1) << title.chopped(title.endsWith(QLatin1Char('\n'))),
                         &code)
                    .simplified()
                    .split(QLatin1Char(' '));
            if (code != 0 || widths.size() != 8) return std::nullopt;
            auto margins = [&widths](int at) {
                return QMargins(widths[at].toInt(), widths[at + 1].toInt(), widths[at + 2].toInt(),
                                widths[at + 3].toInt());
            };
            return Desktop::InnerFrame{margins(0), margins(4)};
        });
    return {};
}

// A test program whose cases run on one test desktop, started before the first case and stopped
// after the last.
class DesktopTest : public QObject {
    Q_OBJECT

protected Q_SLOTS:
    void initTestCase()
    {
        const QString error = startDesktop(desktop_);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase() { desktop_.stop(); }

protected:
    Desktop desktop_;
};

} // namespace lumorun
