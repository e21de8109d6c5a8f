// The real lumo program on a real X desktop with a window manager that draws frames: where its
// windows appear and what it stores of them over several starts, and the operator's keyboard,
// mouse and card-reader flows, with the table read back through "Als Datei sichern". Windows
// are closed as the window manager closes them. The program is the built lumo, or the one
// named by LUMO_EXECUTABLE; LUMO_LAUNCHER names a program to start it with (such as wine).
#include "transponder_examples.h"
#include "x11_desktop.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
        const std::optional<QString> dialog = desktop_.waitForWindow(QStringLiteral("Speichern unter"));
        if (!dialog || !desktop_.activate(*dialog)) return std::nullopt;
        if (!desktop_.key(QStringLiteral("ctrl+a")) || !desktop_.type(name) || !desktop_.key(QStringLiteral("Return")))
            return std::nullopt;
        if (!desktop_.waitUntilGone(QStringLiteral("Speichern unter"))) return std::nullopt;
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
    void tableOnScreen_data();
    void tableOnScreen();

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
        QVERIFY(desktop_.drag(shifted.bottomRight(), shifted.bottomRight() + QPoint(-37, -51)));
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

// ---- The table on the screen: the running number column beside its rows, the newest row whole ----

// In a namespace of their own, so that the names of this part stay apart from the others'.
namespace {
namespace tablescreen {

// The table's frame in the converter window's client area, as laid out by its design: rows start
// under the frame and the header row.
constexpr int TableTop = 553;
constexpr int RowsTop = TableTop + 1 + 24;
constexpr int RowHeight = 24;
constexpr QPoint LetztenEintragLoeschenButton{288, 404};

// A picture of a window's client area as the X server shows it.
class Shot {
public:
    // Grabs the window with ImageMagick's import, as 8-bit PPM.
    static std::optional<Shot> grab(const Desktop& desktop, const QString& window)
    {
        QProcess import;
        import.setProcessEnvironment(desktop.environment());
        import.start(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("-depth"),
                                                QStringLiteral("8"), QStringLiteral("ppm:-")});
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
        3000);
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
// The pointer is moved without waiting for it to arrive, which never comes when it is there already.
bool clickAt(const Desktop& desktop, const Lumo& lumo, const QPoint& client, int button, int times = 1)
{
    const QPoint at = lumo.onScreen(client);
    return desktop.xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                            QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
                            QString::number(button)});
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
            shot = settledShot(desktop_, window, previous);
            QVERIFY(shot);
            QVERIFY2(!shot->sameTable(*previous), qPrintable(step + QStringLiteral(": the table did not change")));

            const TableOnScreen table = TableOnScreen::read(*shot);
            const QString where = step + QStringLiteral(" (") + QString::number(i) + QStringLiteral("): ");
            QVERIFY2(table.error.isEmpty(), qPrintable(where + table.error));
            QVERIFY2(table.outOfStep().isEmpty(), qPrintable(where + table.outOfStep()));
            if (what == QStringLiteral("take") || what == QStringLiteral("delete"))
                QVERIFY2(table.lastRowHidden(rows).isEmpty(), qPrintable(where + table.lastRowHidden(rows)));
        }
    }
    QVERIFY(lumo.close());
}

// ---- end of the table on the screen ----

QTEST_GUILESS_MAIN(TestDesktop)
#include "test_desktop.moc"
