// The real lumo program on a real X desktop with a window manager that draws frames: where its
// windows appear and what it stores of them over several starts, odd stored placements, absent
// keys and the help window never opened. Windows are closed as the window manager closes them.
// The program is the built lumo, or the one named by LUMO_EXECUTABLE;
// LUMO_LAUNCHER names a program to start it with (such as wine).
#include "lumo_run.h"
#include "x11_desktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
} // namespace

class TestDesktopPlacement : public lumorun::DesktopTest {
    Q_OBJECT

private Q_SLOTS:
    void placementSurvivesRestarts_data();
    void placementSurvivesRestarts();
    void movedAndResizedWindowIsStoredAsItStands();

    // Where the windows come back: odd stored placements, absent keys, the unopened help window.
    void oddPlacementComesOnScreen_data();
    void oddPlacementComesOnScreen();
    void absentKeysKeepTheWindowsOwnSize_data();
    void absentKeysKeepTheWindowsOwnSize();
    void unopenedHelpWindowKeepsItsSize();
};

void TestDesktopPlacement::placementSurvivesRestarts_data()
{
    QTest::addColumn<QRect>("form");
    QTest::addColumn<QRect>("help");
    QTest::newRow("inside the screen") << QRect(100, 220, 560, 760) << QRect(500, 40, 600, 500);
    // High enough for the design layout, whose "Hilfe" the test clicks; lower, the rows move closer.
    QTest::newRow("top left corner of the screen") << QRect(0, 0, 600, 720) << QRect(0, 0, 640, 480);
}

void TestDesktopPlacement::placementSurvivesRestarts()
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

void TestDesktopPlacement::movedAndResizedWindowIsStoredAsItStands()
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

void TestDesktopPlacement::oddPlacementComesOnScreen_data()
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
void TestDesktopPlacement::oddPlacementComesOnScreen()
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

void TestDesktopPlacement::absentKeysKeepTheWindowsOwnSize_data()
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
void TestDesktopPlacement::absentKeysKeepTheWindowsOwnSize()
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
void TestDesktopPlacement::unopenedHelpWindowKeepsItsSize()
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

QTEST_GUILESS_MAIN(TestDesktopPlacement)
#include "test_desktop_placement.moc"
