// The real lumo program on a real X desktop with a window manager that draws frames: where its
// windows appear and what it stores of them over several starts, and the operator's keyboard,
// mouse and card-reader flows, with the table read back through "Als Datei sichern". Windows
// are closed as the window manager closes them. The program is the built lumo, or the one
// named by LUMO_EXECUTABLE; LUMO_LAUNCHER names a program to start it with (such as wine).
#include "atspi_tree.h"
#include "lumo_run.h"
#include "screen_reader.h"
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
using namespace lumorun;

namespace {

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
    void tableOnScreen_data();
    void tableOnScreen();

    // Where the windows come back: odd stored placements, absent keys, the unopened help window.
    void oddPlacementComesOnScreen_data();
    void oddPlacementComesOnScreen();
    void absentKeysKeepTheWindowsOwnSize_data();
    void absentKeysKeepTheWindowsOwnSize();
    void unopenedHelpWindowKeepsItsSize();
    void bothWindowsShowTheProgramIcon();
    void scaledScreenChangesNothing();
    void screenReaderNamesTheControls();

private:
    Desktop desktop_;
};

void TestDesktop::initTestCase()
{
    const QString error = lumorun::startDesktop(desktop_);
    QVERIFY2(error.isEmpty(), qPrintable(error));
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
    // High enough for the design layout, whose "Hilfe" the test clicks; lower, the rows move closer.
    QTest::newRow("top left corner of the screen") << QRect(0, 0, 600, 720) << QRect(0, 0, 640, 480);
}

void TestDesktop::placementSurvivesRestarts()
{
    QFETCH(QRect, form);
    QFETCH(QRect, help);
    // Wine marks every window's position as chosen by the program, and the window manager keeps
    // such a window wholly on the screen when it maps it: the resize border that Windows 10 leaves
    // invisible left of the screen's edge, and Wine draws, is pushed onto the screen.
    if (form.left() == 0 && underWine())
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
//   "error"      waits for the error box and closes it with Return;
//   "paste TEXT" copies the text to the clipboard and pastes it with Ctrl+V;
//   "account"    waits for the information box about a pasted list and closes it with Return;
//   "click BUTTON" clicks the button of that caption;
//   "close TITLE" waits for the window of that title and closes it as the window manager does
//                ("close dialog": the dialog the converter window opened, whatever its title);
//   "save NAME"  writes the table with "Als Datei sichern" as the file NAME.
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
    // A "key" step of n Tabs.
    const auto tabs = [](int n) { return QStringLiteral("key") + QStringLiteral(" Tab").repeated(n); };

    QTest::newRow("card reader: three numbers with Return, no delay")
        << false << L{QStringLiteral("type 0123456789\n00ffa1b2c3\n0000000001\n")}
        << L{full, QStringLiteral("2;00FFA1B2C3;"), QStringLiteral("3;0000000001;")};
    QTest::newRow("Tab in the table's cell editor goes on to the \"in Datei\" boxes and round to the running number")
        << false << L{QStringLiteral("cell"),           QStringLiteral("type abc"), tabs(17),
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

    // A paste of several lines stays one entry of the file, each line break a blank; the name's
    // box is ticked by keyboard, from the name field round past the table.
    QTest::newRow("lines pasted into the name field")
        << true
        << L{QStringLiteral("type 0123456789"), QStringLiteral("key shift+Tab"),
             QStringLiteral("paste Anna\nBerta\r\nCaesar\tDora Müller"), tabs(12) + QStringLiteral(" space"),
             QStringLiteral("take")}
        << L{QStringLiteral("1;;Anna Berta Caesar Dora Müller;0123456789;")};
    QTest::newRow("lines pasted into a table cell")
        << true
        << L{QStringLiteral("type 0123456789"), QStringLiteral("take"), QStringLiteral("cell"),
             QStringLiteral("paste 12\n34\r\n56\t78"), QStringLiteral("key Return")}
        << L{QStringLiteral("1;12 34 56 78;0123456789;")};
    // Several lines pasted into the input field are numbers taken over one after another, the
    // bad ones named in one box; a card read afterwards goes into the input field again.
    QTest::newRow("list pasted into the UID field, one box for its bad line, then a card read")
        << false
        << L{QStringLiteral("paste 0123456789\r\n 00ffa1b2c3 \n\n123\r"), QStringLiteral("account"),
             QStringLiteral("type 0000000001")}
        << L{full, QStringLiteral("2;00FFA1B2C3;"), QStringLiteral("3;0000000001;")};
    QTest::newRow("list refused while the personnel number goes into the file")
        << true
        << L{QStringLiteral("paste 0000000001\n0000000002\n"), QStringLiteral("account"),
             QStringLiteral("type 0123456789"), QStringLiteral("take")}
        << L{QStringLiteral("1;;0123456789;")};
    QTest::newRow("\"in Datei\" box by Tab and Space, after the table")
        << false << L{QStringLiteral("type 0123456789"), tabs(10) + QStringLiteral(" space")}
        << L{QStringLiteral("1;;0123456789;")};
    QTest::newRow("\"in Datei\" box by Shift+Tab, from the running number back to the last box")
        << true
        << L{QStringLiteral("type 0123456789"),
             QStringLiteral("key ") + QStringLiteral("shift+Tab ").repeated(17) + QStringLiteral("space"),
             QStringLiteral("take")}
        << L{QStringLiteral("1;;;0123456789;")};

    // After a button the next card read goes into the input field again.
    QTest::newRow("focus back after Als Datei sichern")
        << false
        << L{QStringLiteral("type 0123456789"), QStringLiteral("save erste.txt"), QStringLiteral("type 00ffa1b2c3")}
        << L{full, QStringLiteral("2;00FFA1B2C3;")};
    QTest::newRow("focus back after the save dialog is cancelled")
        << false
        << L{QStringLiteral("click Als Datei sichern"), QStringLiteral("close dialog"),
             QStringLiteral("type 0123456789")}
        << L{full};
    QTest::newRow("focus back after the save dialog is cancelled by Escape")
        << false
        << L{QStringLiteral("click Als Datei sichern"), QStringLiteral("escape dialog"),
             QStringLiteral("type 0123456789")}
        << L{full};
    QTest::newRow("focus back after letzten Eintrag löschen")
        << false
        << L{QStringLiteral("type 0123456789\n0000000001\n"), QStringLiteral("click letzten Eintrag löschen"),
             QStringLiteral("type 00ffa1b2c3")}
        << L{full, QStringLiteral("3;00FFA1B2C3;")};
    QTest::newRow("focus back after the help window is closed")
        << false << L{QStringLiteral("click Hilfe"), QStringLiteral("close Hilfe"), QStringLiteral("type 0123456789")}
        << L{full};
    QTest::newRow("focus back after Spenden")
        << false << L{QStringLiteral("click Spenden"), QStringLiteral("type 0123456789")} << L{full};

    // Return presses the focused button.
    QTest::newRow("Return on letzten Eintrag löschen")
        << false
        << L{QStringLiteral("type 0123456789\n0000000001\n"), QStringLiteral("key Tab Tab Tab Tab Return"),
             QStringLiteral("type 00ffa1b2c3")}
        << L{full, QStringLiteral("3;00FFA1B2C3;")};
    QTest::newRow("Return on Übernehmen")
        << true
        << L{QStringLiteral("type 0123456789"), QStringLiteral("pause"), QStringLiteral("key Tab Tab Tab Return"),
             QStringLiteral("type 00ffa1b2c3"), QStringLiteral("take")}
        << L{QStringLiteral("1;;0123456789;"), QStringLiteral("2;;00FFA1B2C3;")};
}

void TestDesktop::operatorFlows()
{
    QFETCH(bool, byButton);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rows);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("LUMO_.ini")),
                      settingsFile(byButton, boundsSection("Form", QRect(40, 30, 600, 800)))));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("hilfe.txt")), "Hilfe\r\n")); // "Hilfe" enabled
    Lumo lumo(desktop_, folder.path());
    QVERIFY(lumo.start());

    const QMap<QString, QPoint> buttons{{QStringLiteral("Übernehmen"), UebernehmenButton},
                                        {QStringLiteral("Als Datei sichern"), AlsDateiSichernButton},
                                        {QStringLiteral("letzten Eintrag löschen"), LetztenEintragLoeschenButton},
                                        {QStringLiteral("Hilfe"), HilfeButton},
                                        {QStringLiteral("Spenden"), SpendenButton}};
    for (const QString& step : steps) {
        const QString argument = step.section(QLatin1Char(' '), 1);
        bool done = false;
        if (step == QStringLiteral("take"))
            done = lumo.click(UebernehmenButton);
        else if (step == QStringLiteral("cell"))
            done = lumo.clickCell(0, 1);
        else if (step == QStringLiteral("error"))
            done = lumo.dismissBox(QStringLiteral("Fehler"));
        else if (step == QStringLiteral("account"))
            done = lumo.dismissBox(QStringLiteral("Informationen"));
        else if (step.startsWith(QStringLiteral("paste ")))
            done = desktop_.setClipboard(argument) && desktop_.key(QStringLiteral("ctrl+v"));
        else if (step.startsWith(QStringLiteral("click ")))
            done = buttons.contains(argument) && lumo.click(buttons.value(argument));
        else if (step == QStringLiteral("close dialog"))
            done = lumo.closeDialog();
        else if (step == QStringLiteral("escape dialog"))
            done = lumo.closeDialog(true);
        else if (step.startsWith(QStringLiteral("save ")))
            done = lumo.exportedRows(argument).has_value();
        else
            done = lumo.sharedStep(step).value_or(false);
        QVERIFY2(done, qPrintable(step));
    }

    const QString differ = rowsDiffer(lumo.exportedRows(QStringLiteral("export.txt")), rows);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    QVERIFY(lumo.close());
}

// ---- Where the windows come back: odd stored placements, absent keys, the unopened help window ----

namespace {

// The resident memory of the program that owns the window, in KiB, where the system shows it
// (/proc); nothing where it does not.
std::optional<qint64> residentKiB(const Desktop& desktop, const QString& window)
{
    const QString pid = desktop.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), window}).trimmed();
    QFile status(QStringLiteral("/proc/") + pid + QStringLiteral("/status"));
    if (pid.isEmpty() || !status.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).simplified().split(' ').front().toLongLong();
    return std::nullopt;
}

// Far more than the program needs for its windows, far less than a window of 32767 x 32767.
constexpr qint64 SaneResidentKiB = 512 * 1024;

// The window of `section`: the converter window, or the help window opened by "Hilfe".
std::optional<QString> sectionWindow(const Desktop& desktop, const Lumo& lumo, const QByteArray& section)
{
    if (section == "Form") return lumo.window();
    if (!lumo.click(HilfeButton)) return std::nullopt;
    return desktop.waitForWindow(QStringLiteral("Hilfe"));
}

bool closeSectionWindow(const Desktop& desktop, const QString& window, const QByteArray& section)
{
    return section == "Form" ||
           (desktop.closeAsWindowManager(window) && desktop.waitUntilGone(QStringLiteral("Hilfe")));
}

// One start of the program in `folder` with the window of `section` open: where that window
// came up, how much memory the program held then, and the settings file after the end.
struct PlacementRun {
    QRect placed;
    std::optional<qint64> residentKiB;
    QByteArray file;
};

std::optional<PlacementRun> runWithWindowOpen(const Desktop& desktop, const QString& folder, const QByteArray& section)
{
    Lumo lumo(desktop, folder);
    if (!lumo.start()) return std::nullopt;
    const std::optional<QString> window = sectionWindow(desktop, lumo, section);
    if (!window) return std::nullopt;
    PlacementRun run;
    run.placed = desktop.settledOuterRect(*window).value_or(QRect());
    run.residentKiB = residentKiB(desktop, *window);
    if (!closeSectionWindow(desktop, *window, section) || !lumo.close()) return std::nullopt;
    run.file = readFile(lumo.path(QStringLiteral("LUMO_.ini")));
    return run;
}

// A program folder with a help text and a settings file that holds `keys` in `section`.
bool prepareFolder(const QTemporaryDir& folder, const QByteArray& section, const QByteArray& keys)
{
    return writeFile(folder.filePath(QStringLiteral("LUMO_.ini")),
                     settingsFile(false, '[' + section + "]\r\n" + keys)) &&
           writeFile(folder.filePath(QStringLiteral("hilfe.txt")), "Hilfe\r\n");
}

// The outer sizes of the two windows as the design and the window manager give them.
struct DesignSizes {
    QSize form;
    QSize help;
};

std::optional<DesignSizes> designOuterSizes(const Desktop& desktop)
{
    static std::optional<DesignSizes> measured;
    if (measured) return measured;
    QTemporaryDir folder;
    if (!writeFile(folder.filePath(QStringLiteral("hilfe.txt")), "Hilfe\r\n")) return std::nullopt;
    const std::optional<PlacementRun> form = runWithWindowOpen(desktop, folder.path(), "Form");
    QFile::remove(folder.filePath(QStringLiteral("LUMO_.ini")));
    const std::optional<PlacementRun> help = runWithWindowOpen(desktop, folder.path(), "Formhilfe");
    if (!form || !help) return std::nullopt;
    measured = DesignSizes{form->placed.size(), help->placed.size()};
    return measured;
}

} // namespace

void TestDesktop::oddPlacementComesOnScreen_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("keys");
    QTest::newRow("title bar above the screen, left edge right of it")
        << QByteArray("Form") << QByteArray("Top=-500\r\nLeft=5000\r\nWidth=560\r\nHeight=760\r\n");
    QTest::newRow("lowest left edge, widest width")
        << QByteArray("Form") << QByteArray("Top=100\r\nLeft=-2147483648\r\nWidth=2147483647\r\nHeight=760\r\n");
    QTest::newRow("edges beyond the 32-bit range")
        << QByteArray("Form")
        << QByteArray("Top=2147483647\r\nLeft=2147483647\r\nWidth=2147483647\r\nHeight=2147483647\r\n");
    QTest::newRow("far larger than the screen")
        << QByteArray("Form") << QByteArray("Top=0\r\nLeft=0\r\nWidth=99999\r\nHeight=99999\r\n");
    QTest::newRow("wider than the screen, ordinary height")
        << QByteArray("Form") << QByteArray("Top=40\r\nLeft=30\r\nWidth=40000\r\nHeight=760\r\n");
    QTest::newRow("help window larger than the screen, beyond its corner")
        << QByteArray("Formhilfe") << QByteArray("Top=-3000\r\nLeft=-3000\r\nWidth=99999\r\nHeight=99999\r\n");
    QTest::newRow("help window's title bar above the screen")
        << QByteArray("Formhilfe") << QByteArray("Top=-300\r\nLeft=200\r\nWidth=600\r\nHeight=500\r\n");
}

// The window comes up within the screen, the program keeps to a sane amount of memory, the file
// then holds the placement on the screen, and the next start brings it back as it is.
void TestDesktop::oddPlacementComesOnScreen()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, keys);
    const QRect screen = screenRect(desktop_).value_or(QRect());
    QVERIFY(!screen.isEmpty());
    QTemporaryDir folder;
    QVERIFY(prepareFolder(folder, section, keys));

    std::optional<PlacementRun> first;
    for (int run = 1; run <= 2; ++run) {
        const std::optional<PlacementRun> now = runWithWindowOpen(desktop_, folder.path(), section);
        QVERIFY(now);
        const QRect& placed = now->placed;
        QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("run %1: %2,%3 %4x%5")
                                                         .arg(run)
                                                         .arg(placed.left())
                                                         .arg(placed.top())
                                                         .arg(placed.width())
                                                         .arg(placed.height())));
        if (now->residentKiB)
            QVERIFY2(*now->residentKiB < SaneResidentKiB, qPrintable(QString::number(*now->residentKiB)));
        QCOMPARE(storedBounds(now->file, section.constData()), placed);
        if (!first) {
            first = now;
            continue;
        }
        QCOMPARE(placed, first->placed);
        QCOMPARE(now->file, first->file);
    }
}

void TestDesktop::absentKeysKeepTheWindowsOwnSize_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("keys");
    // Width and height as stored; 0 for the window's own outer value.
    QTest::addColumn<QSize>("size");
    QTest::newRow("converter window, only Width") << QByteArray("Form") << QByteArray("Width=800\r\n") << QSize(800, 0);
    QTest::newRow("converter window, only Height and Top")
        << QByteArray("Form") << QByteArray("Top=20\r\nHeight=700\r\n") << QSize(0, 700);
    QTest::newRow("help window, only Width") << QByteArray("Formhilfe") << QByteArray("Width=650\r\n") << QSize(650, 0);
}

// A key the file lacks leaves the window's own outer value, so the window neither shrinks to its
// client size nor changes from one start to the next.
void TestDesktop::absentKeysKeepTheWindowsOwnSize()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, keys);
    QFETCH(QSize, size);
    const std::optional<DesignSizes> design = designOuterSizes(desktop_);
    QVERIFY(design);
    const QSize own = section == "Form" ? design->form : design->help;
    const QSize expected(size.width() ? size.width() : own.width(), size.height() ? size.height() : own.height());
    QTemporaryDir folder;
    QVERIFY(prepareFolder(folder, section, keys));

    QByteArray afterFirstRun;
    for (int run = 1; run <= 2; ++run) {
        const std::optional<PlacementRun> now = runWithWindowOpen(desktop_, folder.path(), section);
        QVERIFY(now);
        QCOMPARE(now->placed.size(), expected);
        QCOMPARE(storedBounds(now->file, section.constData()).size(), expected);
        if (run == 1)
            afterFirstRun = now->file;
        else
            QCOMPARE(now->file, afterFirstRun);
    }
}

// A help window that is never opened writes its outer size, the converter window's frame around
// its design client area, and opened at a later start it shows that client area.
void TestDesktop::unopenedHelpWindowKeepsItsSize()
{
    constexpr QSize DesignClient(708, 790);
    QTemporaryDir folder;
    const QString settings = folder.filePath(QStringLiteral("LUMO_.ini"));
    QVERIFY(writeFile(settings, settingsFile(false)));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("hilfe.txt")), "Hilfe\r\n"));

    QByteArray afterFirstRun;
    for (int run = 1; run <= 3; ++run) {
        Lumo lumo(desktop_, folder.path());
        QVERIFY(lumo.start());
        // The converter window's frame as the operator sees it: the window manager's, or the one
        // Wine draws inside its X window.
        const std::optional<QRect> formOuter = desktop_.settledOuterRect(lumo.window());
        const std::optional<QRect> formClient = desktop_.clientRect(lumo.window());
        QVERIFY(formOuter && formClient);
        const QSize outer = DesignClient + (formOuter->size() - formClient->size());
        if (run == 3) {
            const std::optional<QString> help = sectionWindow(desktop_, lumo, "Formhilfe");
            QVERIFY(help);
            QCOMPARE(desktop_.settledOuterRect(*help).value_or(QRect()).size(), outer);
            QCOMPARE(desktop_.clientRect(*help).value_or(QRect()).size(), DesignClient);
            QVERIFY(closeSectionWindow(desktop_, *help, "Formhilfe"));
        }
        QVERIFY(lumo.close());
        const QByteArray file = readFile(settings);
        QCOMPARE(storedBounds(file, "Formhilfe").size(), outer);
        if (run == 1)
            afterFirstRun = file;
        else
            QCOMPARE(file, afterFirstRun);
    }
}

// ---- end of where the windows come back ----
// ---- The table on the screen: the running number column beside its rows, the newest row whole ----

// In a namespace of their own, so that the names of this part stay apart from the others'.
namespace {
namespace tablescreen {

// The table's rows in the converter window's client area (lumo_run.h).
constexpr int RowsTop = TableRowsTop;
constexpr int RowHeight = EntryTableView::RowHeight;

// A picture of a window's client area as the X server shows it.
class Shot {
public:
    // Grabs the window's client area with ImageMagick's import, as 8-bit PPM; where Wine draws the
    // frame inside the X window, that frame is cut off.
    static std::optional<Shot> grab(const Desktop& desktop, const QString& window)
    {
        const std::optional<QRect> x = desktop.xWindowRect(window);
        const std::optional<QRect> client = desktop.clientRect(window);
        if (!x || !client) return std::nullopt;
        const QString crop = QStringLiteral("%1x%2+%3+%4")
                                 .arg(client->width())
                                 .arg(client->height())
                                 .arg(client->x() - x->x())
                                 .arg(client->y() - x->y());
        QProcess import;
        import.setProcessEnvironment(desktop.environment());
        import.start(QStringLiteral("import"),
                     {QStringLiteral("-window"), window, QStringLiteral("-crop"), crop, QStringLiteral("+repage"),
                      QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("ppm:-")});
        if (!import.waitForFinished(desktop::WaitMs) || import.exitCode() != 0) return std::nullopt;
        const QByteArray ppm = import.readAllStandardOutput();
        // "P6", width, height, maximum, each followed by one blank, then the pixels.
        QList<int> header;
        qsizetype at = 2;
        while (header.size() < 3 && at < ppm.size()) {
            while (at < ppm.size() && QByteArrayView(" \t\r\n").contains(ppm[at]))
                ++at;
            const qsizetype start = at;
            while (at < ppm.size() && ppm[at] >= '0' && ppm[at] <= '9')
                ++at;
            header << ppm.mid(start, at - start).toInt();
        }
        Shot shot;
        shot.width_ = header.value(0);
        shot.height_ = header.value(1);
        shot.rgb_ = ppm.mid(at + 1);
        if (!ppm.startsWith("P6") || header.value(2) != 255 || shot.rgb_.size() != 3LL * shot.width_ * shot.height_)
            return std::nullopt;
        return shot;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    // The same table, whatever the rest of the window shows (such as a blinking text cursor).
    bool sameTable(const Shot& other) const
    {
        const qsizetype from = 3LL * TableTop * width_;
        return width_ == other.width_ && rgb_.mid(from) == other.rgb_.mid(from);
    }

    // The colour at a point as 0xRRGGBB; -1 outside.
    int pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
        const auto* p = reinterpret_cast<const unsigned char*>(rgb_.constData()) + 3LL * (y * width_ + x);
        return p[0] << 16 | p[1] << 8 | p[2];
    }

    // Whether every pixel of the row from x `from` to `to` has this colour.
    bool rowIs(int y, int from, int to, int colour) const
    {
        for (int x = from; x <= to; ++x)
            if (pixel(x, y) != colour) return false;
        return true;
    }

private:
    int width_ = 0;
    int height_ = 0;
    QByteArray rgb_;
};

// What the operator sees of the table's rows: the grid lines under each row in the running
// number column and in the empty personnel number column beside it, down to the horizontal
// scroll bar.
struct TableOnScreen {
    QList<int> numberLines;
    QList<int> rowLines;
    int rowsBottom = 0; // the last pixel row above the horizontal scroll bar
    int nameColumn = 0; // a point inside the name column
    QString error;

    static TableOnScreen read(const Shot& shot)
    {
        constexpr int White = 0xffffff;
        TableOnScreen table;
        // The rows start white right of the running number column, whose right grid line has
        // the colour of every grid line.
        int firstWhite = shot.width();
        for (int y = RowsTop; y < RowsTop + RowHeight; ++y)
            for (int x = 1; x < firstWhite; ++x)
                if (shot.pixel(x, y) == White) {
                    firstWhite = x;
                    break;
                }
        if (firstWhite < 8 || firstWhite >= shot.width() - 40) {
            table.error = QStringLiteral("no running number column");
            return table;
        }
        const int grid = shot.pixel(firstWhite - 1, RowsTop + 2);
        const int numbersFrom = 2;
        const int numbersTo = firstWhite - 3;
        const int rowsFrom = firstWhite + 1;
        const int rowsTo = firstWhite + 30;
        int y = RowsTop;
        for (; y < shot.height(); ++y) {
            const bool line = shot.rowIs(y, rowsFrom, rowsTo, grid);
            if (!line && !shot.rowIs(y, rowsFrom, rowsTo, White)) break;
            if (line) table.rowLines << y;
            if (shot.rowIs(y, numbersFrom, numbersTo, grid)) table.numberLines << y;
        }
        table.rowsBottom = y - 1;
        for (int x = rowsFrom; x < shot.width(); ++x)
            if (shot.pixel(x, RowsTop + 2) == grid) {
                table.nameColumn = x + 30;
                break;
            }
        return table;
    }

    // How the running number column stands beside the rows: empty when in step.
    QString outOfStep() const
    {
        if (numberLines == rowLines) return {};
        const int shift = numberLines.isEmpty() || rowLines.isEmpty() ? 0 : numberLines.front() - rowLines.front();
        return QStringLiteral("running numbers shifted by %1 px: grid lines at %2 beside %3")
            .arg(shift)
            .arg(lines(numberLines), lines(rowLines));
    }

    // Empty when the last of `rows` rows is seen whole above the horizontal scroll bar.
    QString lastRowHidden(int rows) const
    {
        const int height = rowsBottom - RowsTop + 1;
        const int expectedLast = rows * RowHeight <= height ? RowsTop + rows * RowHeight - 1 : rowsBottom;
        if (!rowLines.isEmpty() && rowLines.back() == expectedLast) return {};
        return QStringLiteral("last of %1 rows not whole: its grid line expected at %2, rows end at %3, lines %4")
            .arg(rows)
            .arg(expectedLast)
            .arg(rowsBottom)
            .arg(lines(rowLines));
    }

    static QString lines(const QList<int>& ys)
    {
        QStringList texts;
        for (int y : ys)
            texts << QString::number(y);
        return texts.join(QLatin1Char(' '));
    }
};

// The window once it has taken in what was done: its table changed since `before` (unless nothing
// changes within a few seconds) and then the same on two grabs in a row.
std::optional<Shot> settledShot(const Desktop& desktop, const QString& window, const std::optional<Shot>& before)
{
    std::optional<Shot> last;
    desktop::waitFor(
        [&] {
            last = Shot::grab(desktop, window);
            return last && !(before && last->sameTable(*before));
        },
        10000);
    int same = 0;
    desktop::waitFor([&] {
        QThread::msleep(100);
        const std::optional<Shot> now = Shot::grab(desktop, window);
        same = now && last && now->sameTable(*last) ? same + 1 : 0;
        last = now;
        return same >= 2;
    });
    return last;
}

// Clicks a button (1 left, 4 wheel up, 5 wheel down) at a point of the client area, `times` times.
bool clickAt(const Desktop& desktop, const Lumo& lumo, const QPoint& client, int button, int times = 1)
{
    return desktop.click(lumo.onScreen(client), button, times);
}

} // namespace tablescreen
} // namespace

// What the operator does, step by step, each checked on the screen afterwards:
//   "take N"               takes N numbers over, one by one, with Return, each checked;
//   "delete N"             clicks "letzten Eintrag löschen" N times, each checked;
//   "wheel up|down N"      turns the wheel N notches over the rows, "numberwheel" over the
//                          running numbers;
//   "cell"                 clicks the name in the first row seen whole;
//   "key KEYS"             presses keys (xdotool names);
//   "bar up|down N"        clicks the arrow of the vertical scroll bar N times;
//   "height D"             makes the window D pixels taller (shorter for a negative D).
// Every step changes what the table shows. After it the running number column must be in step
// with the rows; after a take-over or a deletion the last row must be seen whole, above the
// horizontal scroll bar.
void TestDesktop::tableOnScreen_data()
{
    QTest::addColumn<QRect>("form"); // the window's bounds, none for its design size
    QTest::addColumn<QStringList>("steps");
    using L = QStringList;
    const QRect tall(40, 30, 600, 800);
    QTest::newRow("the first twelve take-overs, window of the design size") << QRect() << L{QStringLiteral("take 12")};
    QTest::newRow("the first twelve take-overs, taller window") << tall << L{QStringLiteral("take 12")};
    QTest::newRow("deletions") << tall << L{QStringLiteral("take 9"), QStringLiteral("delete 5")};
    QTest::newRow("wheel over the rows and over the running numbers")
        << tall << L{QStringLiteral("take 12"),          QStringLiteral("wheel up 1"),
                     QStringLiteral("wheel down 1"),     QStringLiteral("numberwheel up 1"),
                     QStringLiteral("numberwheel up 1"), QStringLiteral("numberwheel down 2")};
    QTest::newRow("keys in the table") << tall << L{QStringLiteral("take 12"),      QStringLiteral("cell"),
                                                    QStringLiteral("key Up Up Up"), QStringLiteral("key Page_Up"),
                                                    QStringLiteral("key ctrl+End"), QStringLiteral("key ctrl+Home"),
                                                    QStringLiteral("key Page_Down")};
    QTest::newRow("vertical scroll bar") << tall
                                         << L{QStringLiteral("take 12"), QStringLiteral("bar up 2"),
                                              QStringLiteral("bar down 1"), QStringLiteral("bar up 5")};
    QTest::newRow("window resized") << tall
                                    << L{QStringLiteral("take 12"), QStringLiteral("height 37"),
                                         QStringLiteral("height -50"), QStringLiteral("bar up 3"),
                                         QStringLiteral("height 11")};
}

void TestDesktop::tableOnScreen()
{
    using namespace tablescreen;
    QFETCH(QRect, form);
    QFETCH(QStringList, steps);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty(),
             "missing import: run scripts/install-deps.sh test");
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("LUMO_.ini")),
                      settingsFile(false, form.isNull() ? QByteArray() : boundsSection("Form", form))));
    Lumo lumo(desktop_, folder.path());
    QVERIFY(lumo.start());
    const QString window = lumo.window();

    int taken = 0;
    int rows = 1; // an empty table shows one empty row
    std::optional<Shot> shot = settledShot(desktop_, window, std::nullopt);
    QVERIFY(shot);
    for (const QString& step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString what = words[0];
        const int times = what == QStringLiteral("take") || what == QStringLiteral("delete") ? words[1].toInt() : 1;
        for (int i = 1; i <= times; ++i) {
            const TableOnScreen before = TableOnScreen::read(*shot);
            bool done = false;
            if (what == QStringLiteral("take")) {
                ++taken;
                rows = taken;
                done = desktop_.type(QStringLiteral("%1\n").arg(taken, 10, 10, QLatin1Char('0')));
            } else if (what == QStringLiteral("delete")) {
                --taken;
                rows = std::max(taken, 1);
                done = clickAt(desktop_, lumo, LetztenEintragLoeschenButton, 1);
            } else if (what.endsWith(QStringLiteral("wheel"))) {
                const int x = what == QStringLiteral("wheel") ? before.nameColumn : 10;
                done = clickAt(desktop_, lumo, QPoint(x, RowsTop + 2 * RowHeight),
                               words[1] == QStringLiteral("up") ? 4 : 5, words[2].toInt());
            } else if (what == QStringLiteral("cell")) {
                const int firstLine = before.rowLines.value(0, RowsTop);
                done = clickAt(desktop_, lumo, QPoint(before.nameColumn, firstLine + RowHeight / 2), 1);
            } else if (what == QStringLiteral("key")) {
                done = desktop_.key(step.section(QLatin1Char(' '), 1));
            } else if (what == QStringLiteral("bar")) {
                const int y = words[1] == QStringLiteral("up") ? TableTop + 8 : before.rowsBottom - 7;
                done = clickAt(desktop_, lumo, QPoint(shot->width() - 9, y), 1, words[2].toInt());
            } else if (what == QStringLiteral("height")) {
                const QSize size = desktop_.clientRect(window).value_or(QRect()).size();
                done = desktop_.xdotool({QStringLiteral("windowsize"), window, QString::number(size.width()),
                                         QString::number(size.height() + words[1].toInt())});
            }
            QVERIFY2(done, qPrintable(step));
            const std::optional<Shot> previous = shot;
            // A click into an empty cell shows its editor, which differs from the cell only by a
            // caret that blinks: the table may look as before.
            const bool changes = what != QStringLiteral("cell");
            shot = settledShot(desktop_, window, changes ? previous : std::nullopt);
            QVERIFY(shot);
            if (changes)
                QVERIFY2(!shot->sameTable(*previous), qPrintable(step + QStringLiteral(": the table did not change")));

            const TableOnScreen table = TableOnScreen::read(*shot);
            const QString where = step + QStringLiteral(" (") + QString::number(i) + QStringLiteral("): ");
            QVERIFY2(table.error.isEmpty(), qPrintable(where + table.error));
            QVERIFY2(table.outOfStep().isEmpty(), qPrintable(where + table.outOfStep()));
            if (what == QStringLiteral("take") || what == QStringLiteral("delete"))
                QVERIFY2(table.lastRowHidden(rows).isEmpty(), qPrintable(where + table.lastRowHidden(rows)));
        }
    }
    QVERIFY(lumo.close(taken > 0));
}

// ---- end of the table on the screen ----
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
        // F1: in a window lower than the design the buttons stand higher than the design's places.
        QVERIFY(desktop_.key(QStringLiteral("F1")));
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

// What a screen reader on the Linux desktop (AT-SPI) finds in the converter window: the fields by
// their captions, a derived field read-only, the "in Datei" boxes by their fields and ticks, and
// the table by its name. The test brings its own session bus, on which the accessibility bus
// and its registry start as they do in a desktop session.
void TestDesktop::screenReaderNamesTheControls()
{
    atspi::Bus bus;
    const QString unavailable = startScreenReader(desktop_, bus);
    if (!unavailable.isEmpty()) QSKIP(qPrintable(unavailable));
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("LUMO_.ini")), settingsFile(false)));
    Lumo lumo(desktop_, folder.path());
    QVERIFY(startHeard(desktop_, bus, [&] { return lumo.start(); }));

    const std::optional<QList<atspi::Control>> controls = bus.controlsOfWindow(FormTitle);
    QVERIFY2(controls, "the converter window did not come into the accessibility registry");
    using S = QSet<int>;
    const struct {
        QString name;
        const char* role;
        S states;  // that the control has
        S without; // that it must not have
    } expected[] = {
        {QStringLiteral("UID"), "text", S{atspi::Enabled, atspi::Editable, atspi::Focusable}, S{atspi::ReadOnly}},
        {QStringLiteral("Telenot X-Wert - 9"), "text", S{atspi::ReadOnly}, S{atspi::Enabled, atspi::Sensitive}},
        {QStringLiteral("Lfdnr. in Datei"), "check box", S{atspi::Checked, atspi::Enabled}, S{}},
        {QStringLiteral("Personalnummer in Datei"), "check box", S{atspi::Enabled}, S{atspi::Checked}},
        {QStringLiteral("Einträge"), "table", S{atspi::Enabled}, S{}},
    };
    for (const auto& e : expected) {
        const auto found = std::find_if(controls->cbegin(), controls->cend(), [&](const atspi::Control& c) {
            return c.name == e.name && c.role == QLatin1String(e.role);
        });
        QVERIFY2(found != controls->cend(), qPrintable(e.name + QStringLiteral(" (") + QLatin1String(e.role) + u')'));
        QVERIFY2(found->states.contains(e.states) && !found->states.intersects(e.without), qPrintable(e.name));
    }
    QVERIFY(lumo.close());
}

QTEST_GUILESS_MAIN(TestDesktop)
#include "test_desktop.moc"
