// The real lumo program on a real X desktop with a window manager that draws frames: where its
// windows appear and what it stores of them over several starts, and the operator's keyboard,
// mouse and card-reader flows, with the table read back through "Als Datei sichern". Windows
// are closed as the window manager closes them. The program is the built lumo, or the one
// named by LUMO_EXECUTABLE; LUMO_LAUNCHER names a program to start it with (such as wine).
#include "transponder_examples.h"
#include "x11_desktop.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

#ifndef LUMO_EXECUTABLE
#error "LUMO_EXECUTABLE must name the built lumo program"
#endif

using desktop::Desktop;

namespace {

const QString FormTitle = QStringLiteral("EM41xx RFID Lumo V 4 by Moravek");

// Where the controls lie in the converter window's client area, as laid out by its design.
constexpr QPoint UebernehmenButton{50, 404};
constexpr QPoint AlsDateiSichernButton{156, 404};
constexpr QPoint HilfeButton{403, 404};
// The personnel number cell of the table's first row, under the header row.
constexpr QPoint FirstRowSecondColumn{80, 553 + 1 + 24 + 12};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A settings file with every "in Datei" box ticked but the personnel number's and the name's,
// unless `byButton`: then the personnel number's too, so that entries wait for "Übernehmen".
QByteArray settingsFile(bool byButton, const QByteArray& windows = {})
{
    QByteArray text = "[InListe]\r\n";
    for (int key = 1; key <= 17; ++key) {
        if (key == 4) continue;
        const bool ticked = key == 2 ? byButton : key != 3;
        text += "wert" + QByteArray::number(key) + '=' + (ticked ? '1' : '0') + "\r\n";
    }
    return text + "trenner=0\r\n" + windows;
}

QByteArray boundsSection(const char* section, const QRect& outer)
{
    return QByteArray("[") + section + "]\r\nTop=" + QByteArray::number(outer.top()) +
           "\r\nLeft=" + QByteArray::number(outer.left()) + "\r\nWidth=" + QByteArray::number(outer.width()) +
           "\r\nHeight=" + QByteArray::number(outer.height()) + "\r\n";
}

// The bounds the settings file holds for a window.
QRect storedBounds(const QByteArray& file, const char* section)
{
    const QList<QByteArray> lines = file.split('\n');
    const QByteArray header = QByteArray("[") + section + "]";
    QMap<QByteArray, int> values;
    bool inside = false;
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('['))
            inside = line == header;
        else if (inside && line.contains('='))
            values[line.left(line.indexOf('='))] = line.mid(line.indexOf('=') + 1).toInt();
    }
    return QRect(values.value("Left"), values.value("Top"), values.value("Width"), values.value("Height"));
}

// The icons a window gives the window manager for its title bar and the taskbar, by width
// (_NET_WM_ICON: width, height, then ARGB pixels, for each size).
QMap<int, QImage> windowIcons(const Desktop& desktop, const QString& window)
{
    const QString text = desktop.run(QStringLiteral("xprop"),
                                     {QStringLiteral("-id"), window, QStringLiteral("-notype"), QStringLiteral("-f"),
                                      QStringLiteral("_NET_WM_ICON"), QStringLiteral("32c"), QStringLiteral(" = $0+\n"),
                                      QStringLiteral("_NET_WM_ICON")});
    const QStringList values = text.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QMap<int, QImage> icons;
    qsizetype at = 0;
    while (at + 2 <= values.size()) {
        const int width = values[at].trimmed().toInt();
        const int height = values[at + 1].trimmed().toInt();
        at += 2;
        if (width <= 0 || height <= 0 || at + qsizetype(width) * height > values.size()) break;
        QImage icon(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                icon.setPixel(x, y, values[at++].trimmed().toUInt());
        icons.insert(width, icon);
    }
    return icons;
}

// Whether a shown icon is the drawn one: equal pixels after the window system's conversions,
// compared as premultiplied colours, where a nearly transparent pixel's colour does not count.
bool sameIcon(const QImage& shown, const QImage& drawn)
{
    if (shown.size() != drawn.size()) return false;
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int shift : {0, 8, 16, 24})
                if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > 2) return false;
        }
    return true;
}

// The text in the top `height` rows of a client area on the screen: the bounds of its dark pixels,
// from a screenshot (ImageMagick's import).
QRect darkPixels(const Desktop& desktop, const QRect& client, int height, const QString& file)
{
    int code = -1;
    desktop.run(QStringLiteral("import"),
                {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
                 QStringLiteral("%1x%2+%3+%4").arg(client.width()).arg(height).arg(client.x()).arg(client.y()), file},
                &code);
    const QImage shot(file);
    QRect dark;
    for (int y = 0; code == 0 && y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 96) dark |= QRect(x, y, 1, 1);
    return dark;
}

QRect scaled(const QRect& r, double scale)
{
    return QRect(qRound(r.x() * scale), qRound(r.y() * scale), qRound(r.width() * scale), qRound(r.height() * scale));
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

    // Starts the program beside its files and waits until its window is on the screen, framed
    // and has the keyboard.
    bool start()
    {
        const QString program = path(QFileInfo(executable()).fileName());
        if (!QFileInfo::exists(program) && !QFile::copy(executable(), program)) return false;
        QStringList command = qEnvironmentVariable("LUMO_LAUNCHER").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        command << program;
        process_.setProcessEnvironment(desktop_.environment());
        process_.setWorkingDirectory(folder_);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(command.takeFirst(), command);
        if (!process_.waitForStarted(desktop::WaitMs)) return false;
        const std::optional<QString> window = desktop_.waitForWindow(FormTitle);
        if (!window) return false;
        window_ = *window;
        return desktop_.activate(window_) && desktop_.settledOuterRect(window_).has_value();
    }

    // Closes the window as the window manager does and waits for the program to end.
    bool close()
    {
        return desktop_.closeAsWindowManager(window_) && process_.waitForFinished(desktop::WaitMs) &&
               process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }

    QString window() const { return window_; }

    QPoint onScreen(const QPoint& client) const
    {
        return desktop_.clientRect(window_).value_or(QRect()).topLeft() + client;
    }

    bool click(const QPoint& client) const { return desktop_.click(onScreen(client)); }

    // Waits for a message box, checks its title and closes it with Return.
    bool dismissBox(const QString& title) const
    {
        const std::optional<QString> box = desktop_.waitForWindow(title);
        return box && desktop_.activate(*box) && desktop_.key(QStringLiteral("Return")) &&
               desktop_.waitUntilGone(title) && desktop_.activate(window_);
    }

    // The table as "Als Datei sichern" writes it, through the save dialog and the box that
    // reports the count. `name` is a file name new to the program folder.
    std::optional<QStringList> exportedRows(const QString& name) const
    {
        if (!click(AlsDateiSichernButton)) return std::nullopt;
        // The save dialog is the dialog that the click opened: found as the window's dialog, not by
        // its title "Speichern unter", which Wine leaves out of the system's save dialog.
        const std::optional<QString> dialog = desktop_.waitForDialogOf(window_);
        if (!dialog || !desktop_.activate(*dialog)) return std::nullopt;
        // The proposed name replaced: Home and Shift+End select it in every file name field (the
        // system's under Wine takes no Ctrl+A).
        if (!desktop_.key(QStringLiteral("Home shift+End")) || !desktop_.type(name) ||
            !desktop_.key(QStringLiteral("Return")))
            return std::nullopt;
        if (!desktop_.waitUntilWindowGone(*dialog)) return std::nullopt;
        if (!dismissBox(QStringLiteral("Informationen"))) return std::nullopt;
        return QString::fromLatin1(readFile(path(name))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

private:
    const Desktop& desktop_;
    QString folder_;
    QProcess process_;
    QString window_;
};

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void placementSurvivesRestarts_data();
    void placementSurvivesRestarts();
    void movedAndResizedWindowIsStoredAsItStands();
    void operatorFlows_data();
    void operatorFlows();
    void bothWindowsShowTheProgramIcon();
    void scaledScreenChangesNothing();

private:
    Desktop desktop_;
};

void TestDesktop::initTestCase()
{
    const QStringList missing = Desktop::missingTools();
    QVERIFY2(
        missing.isEmpty(),
        qPrintable(
            QStringLiteral("missing %1: run scripts/install-deps.sh test").arg(missing.join(QStringLiteral(", ")))));
    QVERIFY2(QFileInfo::exists(Lumo::executable()), qPrintable(Lumo::executable()));
    QString error;
    QVERIFY2(desktop_.start(error), qPrintable(error));

    // Under Wine the frame is Windows' own, drawn inside the X window, its resize borders too,
    // which Windows 10 shows invisible: LUMO_WINDOW_FRAME names the command that tells their
    // widths for a window title (tests/window_frame.cpp, run under Wine).
    const QStringList frameCommand =
        qEnvironmentVariable("LUMO_WINDOW_FRAME").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!frameCommand.isEmpty())
        desktop_.setInnerFrame([this, frameCommand](const QString& window) -> std::optional<Desktop::InnerFrame> {
            const QString title = desktop_.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window});
            int code = -1;
            const QStringList widths =
                desktop_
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
}

void TestDesktop::cleanupTestCase()
{
    desktop_.stop();
}

void TestDesktop::placementSurvivesRestarts_data()
{
    QTest::addColumn<QRect>("form");
    QTest::addColumn<QRect>("help");
    QTest::newRow("inside the screen") << QRect(100, 220, 560, 760) << QRect(500, 40, 600, 500);
    QTest::newRow("top left corner of the screen") << QRect(0, 0, 600, 700) << QRect(0, 0, 640, 480);
}

void TestDesktop::placementSurvivesRestarts()
{
    QFETCH(QRect, form);
    QFETCH(QRect, help);
    // Wine marks every window's position as chosen by the program, and the window manager keeps
    // such a window wholly on the screen when it maps it: the resize border that Windows 10 leaves
    // invisible left of the screen's edge, and Wine draws, is pushed onto the screen.
    if (form.left() == 0 && !qEnvironmentVariableIsEmpty("LUMO_WINDOW_FRAME"))
        QSKIP("Wine: the window manager pushes the drawn resize border at the left edge onto the screen");
    QTemporaryDir folder;
    const QString settings = folder.filePath(QStringLiteral("LUMO_.ini"));
    QVERIFY(writeFile(settings, settingsFile(false, boundsSection("Form", form) + boundsSection("Formhilfe", help))));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("hilfe.txt")), "Hilfe\r\n"));

    QByteArray afterFirstRun;
    for (int run = 1; run <= 3; ++run) {
        Lumo lumo(desktop_, folder.path());
        QVERIFY(lumo.start());
        QCOMPARE(desktop_.settledOuterRect(lumo.window()), std::optional(form));
        if (run == 2) {
            QVERIFY(lumo.click(HilfeButton));
            const std::optional<QString> helpWindow = desktop_.waitForWindow(QStringLiteral("Hilfe"));
            QVERIFY(helpWindow);
            QCOMPARE(desktop_.settledOuterRect(*helpWindow), std::optional(help));
            QVERIFY(desktop_.closeAsWindowManager(*helpWindow));
            QVERIFY(desktop_.waitUntilGone(QStringLiteral("Hilfe")));
        }
        QVERIFY(lumo.close());
        const QByteArray file = readFile(settings);
        QCOMPARE(storedBounds(file, "Form"), form);
        QCOMPARE(storedBounds(file, "Formhilfe"), help);
        if (run == 1)
            afterFirstRun = file;
        else
            QCOMPARE(file, afterFirstRun);
    }
}

void TestDesktop::movedAndResizedWindowIsStoredAsItStands()
{
    QTemporaryDir folder;
    const QString settings = folder.filePath(QStringLiteral("LUMO_.ini"));
    QVERIFY(writeFile(settings, settingsFile(false, boundsSection("Form", QRect(100, 100, 560, 760)))));
    QRect moved;
    {
        Lumo lumo(desktop_, folder.path());
        QVERIFY(lumo.start());
        // By the title bar, then by the lower right corner of the frame.
        const QRect before = desktop_.settledOuterRect(lumo.window()).value_or(QRect());
        QVERIFY(desktop_.drag(before.topLeft() + QPoint(200, 8), before.topLeft() + QPoint(263, 49)));
        QVERIFY(desktop::waitFor([&] { return desktop_.outerRect(lumo.window()) != before; }));
        const QRect shifted = desktop_.settledOuterRect(lumo.window()).value_or(QRect());
        const QPoint corner = desktop_.drawnRect(lumo.window()).value_or(QRect()).bottomRight();
        QVERIFY(desktop_.drag(corner, corner + QPoint(-37, -51)));
        QVERIFY(desktop::waitFor([&] { return desktop_.outerRect(lumo.window())->size() != shifted.size(); }));
        moved = desktop_.settledOuterRect(lumo.window()).value_or(QRect());
        QVERIFY(moved.topLeft() != before.topLeft() && moved.size() != before.size());
        QVERIFY(lumo.close());
    }
    QCOMPARE(storedBounds(readFile(settings), "Form"), moved);
    Lumo again(desktop_, folder.path());
    QVERIFY(again.start());
    QCOMPARE(desktop_.settledOuterRect(again.window()), std::optional(moved));
    QVERIFY(again.close());
}

// What the operator does, step by step:
//   "type TEXT"  types the text, "\n" for Return, with no delay between the keys (as a card
//                reader does);
//   "key KEYS"   presses keys (xdotool names: Tab, Down, ctrl+z);
//   "take"       clicks "Übernehmen";
//   "cell"       clicks the table's first row beside the running number;
//   "error"      waits for the error box and closes it with Return.
// Afterwards the table is written with "Als Datei sichern" and its rows compared.
void TestDesktop::operatorFlows_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("rows");
    const QString full = QStringLiteral("1;") + Transponder0123456789.join(QLatin1Char(';')) + QLatin1Char(';');
    const QString zk20 = Transponder0123456789[2];
    const QString ik213 = Transponder0123456789[4];
    using L = QStringList;

    QTest::newRow("card reader: three numbers with Return, no delay")
        << false << L{QStringLiteral("type 0123456789\n00ffa1b2c3\n0000000001\n")}
        << L{full, QStringLiteral("2;00FFA1B2C3;"), QStringLiteral("3;0000000001;")};
    QTest::newRow("Tab in the table's cell editor goes on to the running number")
        << false << L{QStringLiteral("cell"),           QStringLiteral("type abc"), QStringLiteral("key Tab"),
                      QStringLiteral("key ctrl+a"),     QStringLiteral("type 5"),   QStringLiteral("key Tab Tab Tab"),
                      QStringLiteral("type 0123456789")}
        << L{QStringLiteral("5;0123456789;")};
    QTest::newRow("arrow key in the input modes puts the focus into the ZK-20 field")
        << false << L{QStringLiteral("key Tab Down"), QStringLiteral("type ") + zk20} << L{full};
    QTest::newRow("arrow keys twice, to IK2-13")
        << false << L{QStringLiteral("key Tab Down Tab Down"), QStringLiteral("type ") + ik213} << L{full};
    QTest::newRow("Ctrl+Z after a take-over brings nothing back")
        << false << L{QStringLiteral("type 0123456789"), QStringLiteral("key ctrl+z ctrl+z")} << L{full};
    QTest::newRow("Übernehmen after an automatic take-over in ZK-20 mode")
        << false << L{QStringLiteral("key Tab Down"), QStringLiteral("type ") + zk20, QStringLiteral("take")}
        << L{full};
    QTest::newRow("Übernehmen after the box for an invalid ZK-20 pair")
        << false
        << L{QStringLiteral("key Tab Down"), QStringLiteral("type ") + zk20,
             QStringLiteral("type 08001204100214060916"), QStringLiteral("error"), QStringLiteral("take")}
        << L{full};
    QTest::newRow("Übernehmen after the box for an IK2-13 number without UID")
        << false
        << L{QStringLiteral("key Tab Down Tab Down"), QStringLiteral("type ") + ik213,
             QStringLiteral("type 9999999999999"), QStringLiteral("error"), QStringLiteral("take")}
        << L{full};
    QTest::newRow("Übernehmen with a blank in the UID, after an entry by the button")
        << true
        << L{QStringLiteral("type 0123456789"), QStringLiteral("take"), QStringLiteral("type 01234 5678"),
             QStringLiteral("take")}
        << L{QStringLiteral("1;;0123456789;")};
    QTest::newRow("Übernehmen twice by the button")
        << true << L{QStringLiteral("type 0123456789"), QStringLiteral("take"), QStringLiteral("take")}
        << L{QStringLiteral("1;;0123456789;")};
}

void TestDesktop::operatorFlows()
{
    QFETCH(bool, byButton);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rows);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("LUMO_.ini")),
                      settingsFile(byButton, boundsSection("Form", QRect(40, 30, 600, 800)))));
    Lumo lumo(desktop_, folder.path());
    QVERIFY(lumo.start());

    for (const QString& step : steps) {
        const QString argument = step.section(QLatin1Char(' '), 1);
        bool done = false;
        if (step.startsWith(QStringLiteral("type ")))
            done = desktop_.type(argument);
        else if (step.startsWith(QStringLiteral("key ")))
            done = desktop_.key(argument);
        else if (step == QStringLiteral("take"))
            done = lumo.click(UebernehmenButton);
        else if (step == QStringLiteral("cell"))
            done = lumo.click(FirstRowSecondColumn);
        else if (step == QStringLiteral("error"))
            done = lumo.dismissBox(QStringLiteral("Fehler"));
        QVERIFY2(done, qPrintable(step));
    }

    const std::optional<QStringList> exported = lumo.exportedRows(QStringLiteral("export.txt"));
    QVERIFY(exported);
    QCOMPARE(exported->size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        QVERIFY2(exported->at(i).startsWith(rows[i]), qPrintable(exported->at(i) + QStringLiteral(" / ") + rows[i]));
    QVERIFY(lumo.close());
}

// Both windows show the program's icon in the title bar and the taskbar: the icons they give the
// window manager are the drawn ones (at least 16 and 32 pixels, what Windows' title bar and
// taskbar take; Qt on X gives every size).
void TestDesktop::bothWindowsShowTheProgramIcon()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("LUMO_.ini")),
                      settingsFile(false, boundsSection("Form", QRect(40, 30, 600, 800)))));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("hilfe.txt")), "Hilfe\r\n"));
    Lumo lumo(desktop_, folder.path());
    QVERIFY(lumo.start());
    QString mismatch;
    auto showsProgramIcon = [&](const QString& window) {
        const QMap<int, QImage> icons = windowIcons(desktop_, window);
        for (const int size : {16, 32}) {
            const QImage drawn(QStringLiteral(LUMO_ICONS "/lumo-%1.png").arg(size));
            if (drawn.isNull() || !sameIcon(icons.value(size), drawn)) {
                mismatch = QStringLiteral("window %1: its icon of %2 pixels is not the program's (%3 sizes given)")
                               .arg(window)
                               .arg(size)
                               .arg(icons.size());
                return false;
            }
        }
        return true;
    };
    QVERIFY2(desktop::waitFor([&] { return showsProgramIcon(lumo.window()); }), qPrintable(mismatch));
    QVERIFY(lumo.click(HilfeButton));
    const std::optional<QString> helpWindow = desktop_.waitForWindow(QStringLiteral("Hilfe"));
    QVERIFY(helpWindow);
    QVERIFY2(desktop::waitFor([&] { return showsProgramIcon(*helpWindow); }), qPrintable(mismatch));
    QVERIFY(desktop_.closeAsWindowManager(*helpWindow));
    QVERIFY(desktop_.waitUntilGone(QStringLiteral("Hilfe")));
    QVERIFY(lumo.close());
}

// On a screen scaled by 150 % (Windows' display scaling at 144 dots per inch): both windows are
// laid out as at 100 %, only larger, where the settings file places them in 100 % units; the help
// text's font grows with them; and a start and close that touch nothing leave LUMO_.ini and
// hilfe.fnt as a run at 100 % left them. LUMO_HIGH_DPI gives the scale and the variables that
// set it for the program ("1.5 LUMO_WINE_DPI=144" under Wine).
void TestDesktop::scaledScreenChangesNothing()
{
    QStringList scaling = qEnvironmentVariable("LUMO_HIGH_DPI").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (scaling.isEmpty()) QSKIP("LUMO_HIGH_DPI not set (make test-windows sets it for lumo.exe under Wine)");
    const double scale = scaling.takeFirst().toDouble();
    QVERIFY(scale > 1);
    const QRect form(40, 10, 560, 660);
    const QRect help(380, 40, 400, 400);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("LUMO_.ini")),
                      settingsFile(false, boundsSection("Form", form) + boundsSection("Formhilfe", help))));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("hilfe.txt")), QByteArray(30, 'H') + "\r\n"));

    struct Seen {
        QRect formClient;
        QRect text;
    };
    auto run = [&](double factor, Seen& seen) {
        Lumo lumo(desktop_, folder.path());
        QVERIFY(lumo.start());
        QCOMPARE(desktop_.settledOuterRect(lumo.window()), std::optional(scaled(form, factor)));
        seen.formClient = desktop_.clientRect(lumo.window()).value_or(QRect());
        QVERIFY(lumo.click(HilfeButton * factor));
        const std::optional<QString> helpWindow = desktop_.waitForWindow(QStringLiteral("Hilfe"));
        QVERIFY(helpWindow);
        QCOMPARE(desktop_.settledOuterRect(*helpWindow), std::optional(scaled(help, factor)));
        const QRect helpClient = desktop_.clientRect(*helpWindow).value_or(QRect());
        seen.text = darkPixels(desktop_, helpClient, qRound(40 * factor), folder.filePath(QStringLiteral("shot.png")));
        QVERIFY(desktop_.closeAsWindowManager(*helpWindow));
        QVERIFY(desktop_.waitUntilGone(QStringLiteral("Hilfe")));
        QVERIFY(lumo.close());
    };
    Seen normal;
    run(1, normal);
    if (QTest::currentTestFailed()) return;
    const QByteArray settings = readFile(folder.filePath(QStringLiteral("LUMO_.ini")));
    const QByteArray font = readFile(folder.filePath(QStringLiteral("hilfe.fnt")));
    QVERIFY(!normal.text.isEmpty());

    desktop_.setExtraEnvironment(scaling);
    Seen large;
    run(scale, large);
    desktop_.setExtraEnvironment({});
    if (QTest::currentTestFailed()) return;
    // Laid out as at 100 %: the client area in proportion, so nothing is cut off at its edges.
    QVERIFY2(std::abs(large.formClient.width() - normal.formClient.width() * scale) <= 2 &&
                 std::abs(large.formClient.height() - normal.formClient.height() * scale) <= 2,
             qPrintable(QStringLiteral("client %1x%2 at 100 %, %3x%4 scaled")
                            .arg(normal.formClient.width())
                            .arg(normal.formClient.height())
                            .arg(large.formClient.width())
                            .arg(large.formClient.height())));
    // The help text's line of thirty letters, wider and taller by the scale.
    const double wider = double(large.text.width()) / normal.text.width();
    const double taller = double(large.text.height()) / normal.text.height();
    QVERIFY2(std::abs(wider - scale) < 0.1 && std::abs(taller - scale) < 0.25,
             qPrintable(QStringLiteral("help text %1x%2 at 100 %, %3x%4 scaled")
                            .arg(normal.text.width())
                            .arg(normal.text.height())
                            .arg(large.text.width())
                            .arg(large.text.height())));
    QCOMPARE(readFile(folder.filePath(QStringLiteral("LUMO_.ini"))), settings);
    QCOMPARE(readFile(folder.filePath(QStringLiteral("hilfe.fnt"))), font);
}

QTEST_GUILESS_MAIN(TestDesktop)
#include "test_desktop.moc"
