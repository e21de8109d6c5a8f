/*
 * Checks the reading and writing of the settings file and the placing of stored window frames
 * against fixed bytes, numbers and rectangles. A file test usually puts an ini file into a
 * temporary folder, hands it to readSettings together with the values the controls have now, and
 * compares the result; writeSettings then puts the settings back and the raw bytes are compared.
 * What the file does not give comes from the values passed in, so controlsAtStart() is the
 * reference that the file tests share. The placement table needs no file: its frames and screens
 * go straight to placeOnScreens.
 */
#include "app/settings.h"
#include "window/outergeometry.h"

#include "file_fixtures.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace lumo;

// Lets the type travel through a column of the placement table, which stores its values by meta
// type. The macro specialises a Qt template, so it has to stand at global scope and cannot move
// into the unnamed namespace below.
Q_DECLARE_METATYPE(StoredOuterBounds)

using namespace Qt::StringLiterals;

namespace {

using Ticks = std::array<bool, 16>;

// The controls as the window has them before the read: the design ticks and separator, the
// positions the system's default placement chose.
Settings controlsAtStart()
{
    Settings s;
    // The bounds are given as top, left, width, height, the order of the keys in the file: {100,
    // 200, 558, 735} is written as Top=100, Left=200, Width=558, Height=735. StoredOuterBounds in
    // the placement table starts with the left edge instead, so the two lists must not be mixed
    // up.
    s.form = {100, 200, 558, 735};
    s.formHilfe = {50, 300, 724, 829};
    return s;
}

// Builds the expected ticks from field numbers, which count from 1, while the array counts from 0:
// ticked({16}) sets t[15]. The numbers are not checked, so they have to lie between 1 and 16. An
// empty list gives no tick at all.
Ticks ticked(std::initializer_list<int> fields)
{
    Ticks t{};
    for (int field : fields)
        t[field - 1] = true;
    return t;
}

// The file the first normal end writes, every key in the order of the format.
const QByteArray FirstFile = "[InListe]\r\n"
                             "wert1=1\r\nwert2=0\r\nwert3=0\r\nwert5=1\r\nwert6=0\r\nwert7=0\r\nwert8=0\r\nwert9=0\r\n"
                             "wert10=0\r\nwert11=0\r\nwert12=0\r\nwert13=0\r\nwert14=0\r\nwert15=0\r\nwert16=0\r\n"
                             "wert17=0\r\ntrenner=0\r\n"
                             "[Form]\r\nTop=100\r\nLeft=200\r\nWidth=558\r\nHeight=735\r\n"
                             "[Formhilfe]\r\nTop=50\r\nLeft=300\r\nWidth=724\r\nHeight=829\r\n";

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data only fills the table
// for the slot of the same name without that ending. The tests that use files make their own
// temporary folder, so none depends on what another left behind or on their order.
class TestSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The file does not exist yet, which is no error: the read returns the values passed in and
    // leaves the message empty, and the write then creates the file with these values.
    void firstStartWritesEveryKey()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LUMO_.ini"));
        QString error;
        const Settings read = readSettings(path, controlsAtStart(), error);
        QCOMPARE(read, controlsAtStart());
        QVERIFY(error.isEmpty());
        QVERIFY(writeSettings(path, read, error));
        QCOMPARE(readFile(path), FirstFile);
        // 16 ticks, one separator and four bounds for each of the two windows make 16 + 1 + 8 = 25
        // keys. The tick keys run up to wert17 because wert4 is left out.
        QCOMPARE(QByteArray(readFile(path)).count('='), 25);
        // The fallback is now a Settings{} without the start positions, so the bounds can only
        // match if they really came from the file.
        QCOMPARE(readSettings(path, Settings{}, error), controlsAtStart());
    }

    // Key numbers and field numbers differ: wert5 is field 4, wert10 is field 12, wert16 is field
    // 8. Fields 1 and 4 are ticked by design and stay so when their keys are absent, so a row that
    // expects other ticks alone has to set wert1=0 and wert5=0 first.
    void readsValues_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Ticks>("ticks");
        QTest::addColumn<int>("separator");
        const auto design = ticked({1, 4});
        QTest::newRow("2 ticks the personnel number")
            << QByteArray("[InListe]\r\nwert2=2\r\n") << ticked({1, 2, 4}) << 0;
        // A value that is no integer is treated like an absent key: field 2 stays unticked as in
        // the start values. The row after it shows that a hexadecimal number is an integer, 0x10 =
        // 16, and ticks because it is not zero.
        QTest::newRow("yes leaves the default") << QByteArray("[InListe]\r\nwert2=yes\r\n") << design << 0;
        QTest::newRow("0x10 ticks") << QByteArray("[InListe]\r\nwert2=0x10\r\n") << ticked({1, 2, 4}) << 0;
        QTest::newRow("0 unticks a design tick")
            << QByteArray("[InListe]\r\nwert1=0\r\nwert5=0\r\n") << ticked({}) << 0;
        QTest::newRow("wert17 is the U+Z Wert, field 16")
            << QByteArray("[InListe]\r\nwert1=0\r\nwert5=0\r\nwert17=1\r\n") << ticked({16}) << 0;
        QTest::newRow("wert15 is ELV Time Master, field 15")
            << QByteArray("[InListe]\r\nwert1=0\r\nwert5=0\r\nwert15=1\r\n") << ticked({15}) << 0;
        // Section and key names match without regard to case: [inliste] and WERT1 are found as
        // well. If WERT1 were missed, field 1 would stay ticked and the row would fail.
        QTest::newRow("wert16 is IK2-13, field 8; wert10 is X-Wert, field 12")
            << QByteArray("[inliste]\r\nWERT1=0\r\nwert5=0\r\nwert16=1\r\nwert10=1\r\n") << ticked({8, 12}) << 0;
        // The lines end in LF alone here. Field 4 is expected although no key in the file sets it:
        // wert5 is absent, so its design tick remains beside the eight fields that the file ticks.
        QTest::newRow("wert5 to wert9 and wert11 to wert14")
            << QByteArray("[InListe]\nwert1=0\nwert6=1\nwert7=1\nwert8=1\nwert9=1\nwert11=1\nwert12=1\n"
                          "wert13=1\nwert14=1\n")
            << ticked({4, 5, 6, 7, 9, 10, 11, 13, 14}) << 0;
        QTest::newRow("wert4 by hand has no effect") << QByteArray("[InListe]\r\nwert4=1\r\n") << design << 0;
        // The separator is kept within -1 to 3, so 7 becomes 3 and, in the next row, -5 becomes
        // -1. A number out of range is moved to the nearest end, whereas text that is no number
        // gives 0.
        QTest::newRow("trenner 7 is clamped to blank") << QByteArray("[InListe]\r\ntrenner=7\r\n") << design << 3;
        QTest::newRow("trenner -5 is clamped to none") << QByteArray("[InListe]\r\ntrenner=-5\r\n") << design << -1;
        QTest::newRow("trenner tab") << QByteArray("[InListe]\r\ntrenner=1\r\n") << design << 1;
        QTest::newRow("trenner not a number is semicolon")
            << QByteArray("[InListe]\r\ntrenner=Komma\r\n") << design << 0;
        QTest::newRow("keys in another section do not count") << QByteArray("[Form]\r\nwert2=1\r\n") << design << 0;
    }

    void readsValues()
    {
        QFETCH(QByteArray, file);
        QFETCH(Ticks, ticks);
        QFETCH(int, separator);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LUMO_.ini"));
        writeFile(path, file);
        QString error;
        const Settings read = readSettings(path, controlsAtStart(), error);
        QCOMPARE(read.ticked, ticks);
        QCOMPARE(read.separator, separator);
        // The message has to stay empty for the rows with broken values too: a value that cannot
        // be used falls back silently, and only a file that cannot be read is reported.
        QVERIFY(error.isEmpty());
    }

    // Window bounds are read as stored, off the screen too (placing them on a screen is the
    // window's part); an absent or broken key leaves the window's own value.
    void readsWindowBounds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LUMO_.ini"));
        // $20 is hexadecimal, 2 * 16 = 32, and becomes the left edge. Width=x is no number, so 558
        // stays. In the second section, found despite its capitals, Height=300 replaces 829 and
        // the other three bounds keep their start values.
        writeFile(path, "[Form]\r\nTop=-4000\r\nLeft=$20\r\nWidth=x\r\n[FORMHILFE]\r\nHeight=300\r\n");
        QString error;
        const Settings read = readSettings(path, controlsAtStart(), error);
        // Equality of bounds looks at the four numbers and not at the read flags: form has its
        // position flag set and formHilfe its height flag, yet both equal freshly built bounds.
        // The flags therefore need their own checks below.
        QCOMPARE(read.form, (WindowBounds{-4000, 32, 558, 735}));
        QCOMPARE(read.formHilfe, (WindowBounds{50, 300, 724, 300}));
        // What the file gave is applied; what it did not give stays with the system's placement.
        QVERIFY(read.form.positionRead && !read.form.widthRead && !read.form.heightRead);
        QVERIFY(!read.formHilfe.positionRead && !read.formHilfe.widthRead && read.formHilfe.heightRead);
    }

    // Each row holds a stored frame as left, top, width, height, the available areas of the
    // screens, the index of the primary one and the frame expected. With the title bar of 25 used
    // by the test, the rows lie on both sides of the limits at which a frame is moved.
    void placementOnScreens_data()
    {
        QTest::addColumn<StoredOuterBounds>("stored");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<int>("primary");
        QTest::addColumn<QRect>("placed");
        constexpr int Min = std::numeric_limits<int>::min();
        constexpr int Max = std::numeric_limits<int>::max();
        const QList<QRect> one{QRect(0, 0, 1600, 1200)};
        // A second screen right of the first, larger and lower, with a task bar along its bottom.
        const QList<QRect> two{QRect(0, 0, 1600, 1200), QRect(1600, 100, 1920, 1040)};
        using B = StoredOuterBounds;

        QTest::newRow("inside: as stored") << B{100, 220, 560, 760} << one << 0 << QRect(100, 220, 560, 760);
        QTest::newRow("top left corner: as stored") << B{0, 0, 600, 700} << one << 0 << QRect(0, 0, 600, 700);
        QTest::newRow("as large as the screen: as stored")
            << B{0, 0, 1600, 1200} << one << 0 << QRect(0, 0, 1600, 1200);
        QTest::newRow("partly off the right and bottom, title bar in reach: as stored")
            << B{1300, 900, 560, 760} << one << 0 << QRect(1300, 900, 560, 760);
        QTest::newRow("partly off the left, title bar in reach: as stored")
            << B{-400, 10, 560, 760} << one << 0 << QRect(-400, 10, 560, 760);
        // The frame fits the screen but cannot be reached, so it keeps its size and is moved in by
        // the shortest way: left becomes 1600 - 560 = 1040 and top becomes 0.
        QTest::newRow("title bar above the screen, right of it")
            << B{5000, -500, 560, 760} << one << 0 << QRect(1040, 0, 560, 760);
        QTest::newRow("title bar one pixel above the screen")
            << B{100, -1, 560, 760} << one << 0 << QRect(100, 0, 560, 760);
        // The title bar would end at 1180 + 25 = 1205, below the screen's 1200, so the frame moves
        // up to 1200 - 760 = 440. In the next row it ends at 1175 + 25 = 1200 exactly, which still
        // counts as reachable.
        QTest::newRow("title bar partly below the screen")
            << B{100, 1180, 560, 760} << one << 0 << QRect(100, 440, 560, 760);
        QTest::newRow("title bar just on the screen's bottom edge: as stored")
            << B{100, 1175, 560, 760} << one << 0 << QRect(100, 1175, 560, 760);
        // Only 1600 - 1544 = 56 pixels of the title bar are visible, too few to keep the frame
        // there. The next row shows fewer, 40, but that is the whole width of its window, so it
        // stays: the width needed is never more than the window has.
        QTest::newRow("only a strip on the screen, too narrow to grab")
            << B{1544, 100, 560, 760} << one << 0 << QRect(1040, 100, 560, 760);
        QTest::newRow("narrow window wholly on the screen: as stored")
            << B{1560, 100, 40, 760} << one << 0 << QRect(1560, 100, 40, 760);
        // The right edge is Min + Max = -1, so the frame lies wholly left of the screen. It goes
        // to the primary one, where the width is cut to 1600. In the next row Max + Max does not
        // fit into an int, so edges must not be added up in 32 bits.
        QTest::newRow("lowest left edge, widest width")
            << B{Min, 100, Max, 760} << one << 0 << QRect(0, 100, 1600, 760);
        QTest::newRow("edges beyond the 32-bit range") << B{Max, Max, Max, Max} << one << 0 << QRect(0, 0, 1600, 1200);
        QTest::newRow("lowest edges, widest size") << B{Min, Min, Max, Max} << one << 0 << QRect(0, 0, 1600, 1200);
        QTest::newRow("far larger than the screen") << B{0, 0, 99999, 99999} << one << 0 << QRect(0, 0, 1600, 1200);
        QTest::newRow("wider than the screen, ordinary height")
            << B{30, 40, 40000, 760} << one << 0 << QRect(0, 40, 1600, 760);
        // The title bar could be reached at 900, but a height of 1300 does not fit into 1200.
        // Limited to the full height, the frame can only start at 0, while its left edge of 30 is
        // kept.
        QTest::newRow("higher than the screen, low on it")
            << B{30, 900, 560, 1300} << one << 0 << QRect(30, 0, 560, 1200);
        QTest::newRow("across two screens, title bar in reach: as stored")
            << B{1400, 200, 600, 500} << two << 0 << QRect(1400, 200, 600, 500);
        // The frame covers 100 by 1190 pixels of the first screen but all 1920 by 1040 of the
        // second, so the second one is used although the top left corner is on neither.
        QTest::newRow("mostly on the second screen, larger than it: limited to it, above its task bar")
            << B{1500, 10, 2500, 1500} << two << 0 << QRect(1600, 100, 1920, 1040);
        QTest::newRow("on no screen: onto the primary one")
            << B{-5000, -5000, 400, 300} << two << 1 << QRect(1600, 100, 400, 300);
        // The frame ends at y = 90 and the second screen begins at y = 100, so it touches no
        // screen although its left edge of 2000 is within the second one's width. On the primary
        // one it is pushed to 1600 - 400 = 1200.
        QTest::newRow("in the gap above the lower screen: onto the primary one")
            << B{2000, 0, 400, 90} << two << 0 << QRect(1200, 0, 400, 90);
        // A left edge of Max - 10 and a width of 100 would pass the largest int, so the right edge
        // stops at Max. QRect counts its last pixel as inside, which makes the bottom 5 + 50 - 1 =
        // 54.
        QTest::newRow("no screen known: as stored, its far edges within the 32-bit range")
            << B{Max - 10, 5, 100, 50} << QList<QRect>() << 0 << QRect(QPoint(Max - 10, 5), QPoint(Max, 54));
    }

    // A stored frame is kept where its title bar can be reached and it fits the screen; else it
    // is limited to the available area of the screen that holds most of it and moved into it.
    void placementOnScreens()
    {
        QFETCH(StoredOuterBounds, stored);
        QFETCH(QList<QRect>, areas);
        QFETCH(int, primary);
        QFETCH(QRect, placed);
        constexpr int TitleBar = 25;
        QCOMPARE(placeOnScreens(stored, TitleBar, areas, primary), placed);
    }

    // Top=0 and Left=0 equal what a window reports before it is first shown; they are applied all
    // the same, instead of leaving the window where the window manager would put it.
    void zeroPositionIsRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LUMO_.ini"));
        writeFile(path, "[Form]\r\nTop=0\r\nLeft=0\r\nWidth=558\r\nHeight=735\r\n");
        Settings current = controlsAtStart();
        // The current position equals the stored one on purpose: the numbers alone cannot tell
        // whether the file was used, so only the read flags below can show it.
        current.form = {0, 0, 558, 735};
        QString error;
        const Settings read = readSettings(path, current, error);
        QCOMPARE(read.form, current.form);
        QVERIFY(read.form.positionRead && read.form.widthRead && read.form.heightRead);
        QVERIFY(!read.formHilfe.positionRead && !read.formHilfe.widthRead && !read.formHilfe.heightRead);
    }

    // A clamped separator goes back as -1; a hand-written wert4, comments, blank lines, unknown
    // keys and sections stay byte for byte, and only the lines of changed values change.
    void writeKeepsWhatItDoesNotOwn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LUMO_.ini"));
        const QByteArray before = "; von Hand angelegt\r\n"
                                  "[InListe]\r\n"
                                  "wert4=1\r\n"
                                  "Wert1 = 1 ; Lfd.-Nr.\r\n"
                                  "trenner=-5\r\n"
                                  "farbe=blau\r\n"
                                  "\r\n"
                                  "[Extra]\r\n"
                                  "x=1\r\n"
                                  "\r\n"
                                  "[Form]\r\n"
                                  "Top=10\r\n";
        writeFile(path, before);
        QString error;
        Settings settings = readSettings(path, controlsAtStart(), error);
        QCOMPARE(settings.separator, -1);
        QVERIFY(settings.ticked[0]); // "1 ; Lfd.-Nr." is no integer: the default stays
        QVERIFY(writeSettings(path, settings, error));
        const QByteArray after = readFile(path);
        // The key keeps its spelling, Wert1, but its line is rewritten, because "1 ; Lfd.-Nr." is
        // not the text of the value 1. Missing keys go after the last filled line of their
        // section, before the blank line, and a missing section goes to the end of the file.
        QCOMPARE(after, QByteArray("; von Hand angelegt\r\n"
                                   "[InListe]\r\n"
                                   "wert4=1\r\n"
                                   "Wert1=1\r\n"
                                   "trenner=-1\r\n"
                                   "farbe=blau\r\n"
                                   "wert2=0\r\nwert3=0\r\nwert5=1\r\nwert6=0\r\nwert7=0\r\nwert8=0\r\nwert9=0\r\n"
                                   "wert10=0\r\nwert11=0\r\nwert12=0\r\nwert13=0\r\nwert14=0\r\nwert15=0\r\n"
                                   "wert16=0\r\nwert17=0\r\n"
                                   "\r\n"
                                   "[Extra]\r\n"
                                   "x=1\r\n"
                                   "\r\n"
                                   "[Form]\r\n"
                                   "Top=10\r\nLeft=200\r\nWidth=558\r\nHeight=735\r\n"
                                   "[Formhilfe]\r\nTop=50\r\nLeft=300\r\nWidth=724\r\nHeight=829\r\n"));
        // A second end of the program with the same state changes nothing at all.
        QVERIFY(writeSettings(path, readSettings(path, controlsAtStart(), error), error));
        QCOMPARE(readFile(path), after);
    }

    // Notepad's "Unicode" (UTF-16 LE) and its big-endian twin, with their marks: read as the
    // ANSI file, written back in the same encoding, every line lumo does not own as it was.
    // Without a mark the file is reported at the start and at the end and left as it is.
    void settingsInUtf16_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("marked");
        QTest::newRow("UTF-16 LE with mark") << int(QStringConverter::Utf16LE) << true;
        QTest::newRow("UTF-16 BE with mark") << int(QStringConverter::Utf16BE) << true;
        QTest::newRow("UTF-16 LE without mark") << int(QStringConverter::Utf16LE) << false;
        QTest::newRow("UTF-16 BE without mark") << int(QStringConverter::Utf16BE) << false;
    }

    void settingsInUtf16()
    {
        QFETCH(int, encoding);
        QFETCH(bool, marked);
        // Encodes a text as the row asks. The mark is written by the encoder only with WriteBom;
        // without it the bytes start directly with the first character.
        const auto inEncoding = [&](const QString& text) {
            QStringEncoder encoder(QStringConverter::Encoding(encoding),
                                   marked ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
            return QByteArray(encoder(text));
        };
        // Ł and ź do not exist in Windows-1252, so a way through the ANSI page would damage this
        // comment line and show in the byte comparison.
        const QString handKept = u"; Zutritt Łódź\r\n[InListe]\r\nwert2=1\r\ntrenner=2\r\n[Form]\r\nTop=7\r\n"_s;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LUMO_.ini"));
        writeFile(path, inEncoding(handKept));
        QString error;
        Settings settings = readSettings(path, controlsAtStart(), error);
        if (!marked) {
            QCOMPARE(settings, controlsAtStart());
            QVERIFY2(error.startsWith(cannotReadMessage(path, QString())), qPrintable(error));
            // Emptied so that the message checked next can only come from the write and not from
            // the failed read before it.
            error.clear();
            QVERIFY(!writeSettings(path, controlsAtStart(), error));
            QVERIFY2(error.contains(u"ohne Byte-Order-Mark"_s), qPrintable(error));
            QCOMPARE(readFile(path), inEncoding(handKept));
            return;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(settings.ticked[1]);
        QCOMPARE(settings.separator, 2);
        QCOMPARE(settings.form.top, 7);
        // Changes one value that the file already holds, so its line must be altered in place,
        // while the absent keys are added behind trenner=2.
        settings.ticked[1] = false;
        QVERIFY(writeSettings(path, settings, error));
        QCOMPARE(readFile(path),
                 inEncoding(u"; Zutritt Łódź\r\n[InListe]\r\nwert2=0\r\ntrenner=2\r\n"
                            "wert1=1\r\nwert3=0\r\nwert5=1\r\nwert6=0\r\nwert7=0\r\nwert8=0\r\nwert9=0\r\n"
                            "wert10=0\r\nwert11=0\r\nwert12=0\r\nwert13=0\r\nwert14=0\r\nwert15=0\r\nwert16=0\r\n"
                            "wert17=0\r\n"
                            "[Form]\r\nTop=7\r\nLeft=200\r\nWidth=558\r\nHeight=735\r\n"
                            "[Formhilfe]\r\nTop=50\r\nLeft=300\r\nWidth=724\r\nHeight=829\r\n"_s));
        QCOMPARE(readSettings(path, controlsAtStart(), error), settings);
    }

    void roundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LUMO_.ini"));
        Settings settings;
        // Ticks fields 1, 4, 7, 10, 13 and 16. The separator and the eight bounds below all differ
        // from the start values, so a key lost on the way would bring back a start value and fail
        // the comparison.
        for (int i = 0; i < 16; ++i)
            settings.ticked[i] = i % 3 == 0;
        settings.separator = 2;
        settings.form = {-10, 20, 800, 900};
        settings.formHilfe = {5000, -3000, 100, 120};
        QString error;
        QVERIFY(writeSettings(path, settings, error));
        QCOMPARE(readSettings(path, controlsAtStart(), error), settings);
    }

    // A settings file that is there but cannot be read is reported and not overwritten; a
    // folder without write access is reported and leaves the old file as it was.
    void unreadableOrUnwritable()
    {
        QTemporaryDir dir;
        QString error;

        const QString folderInTheWay = dir.filePath(QStringLiteral("a/LUMO_.ini"));
        // Makes a folder with the name of the settings file. The path exists but cannot be opened
        // as a file, so both read and write have to fail and the folder has to remain.
        QDir().mkpath(folderInTheWay);
        QCOMPARE(readSettings(folderInTheWay, controlsAtStart(), error), controlsAtStart());
        QVERIFY2(error.contains(QDir::toNativeSeparators(folderInTheWay)), qPrintable(error));
        error.clear();
        QVERIFY(!writeSettings(folderInTheWay, controlsAtStart(), error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(folderInTheWay)), qPrintable(error));
        QVERIFY(QFileInfo(folderInTheWay).isDir());

        QDir().mkpath(dir.filePath(QStringLiteral("b")));
        const QString readOnly = dir.filePath(QStringLiteral("b/LUMO_.ini"));
        writeFile(readOnly, "[InListe]\r\nwert2=1\r\n");
        error.clear();
        {
            // Holds the folder without write access only until the end of this block. Reading
            // still works there, so the failure that follows belongs to the write alone.
            const Refused folder(QFileInfo(readOnly).path(), Refused::ReadOnlyFolder);
            Settings settings = readSettings(readOnly, controlsAtStart(), error);
            QCOMPARE(error, QString());
            QCOMPARE(settings.ticked[1], true);
            settings.separator = 3;
            QVERIFY(!writeSettings(readOnly, settings, error));
            QVERIFY2(error.contains(QDir::toNativeSeparators(readOnly)), qPrintable(error));
        }
        QCOMPARE(readFile(readOnly), QByteArray("[InListe]\r\nwert2=1\r\n"));
        // Hidden files are listed too, so that a temporary file left behind by the failed write
        // would be noticed.
        QCOMPARE(QDir(QFileInfo(readOnly).path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"LUMO_.ini"_s});
    }

    // A hand-kept file that is there but cannot be read, in a folder that may be written: the
    // write is refused with the reason, instead of replacing the file with the values alone.
    void unreadableFileIsNotReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LUMO_.ini"));
        const QByteArray handKept = "; kept by hand\r\n[InListe]\r\nwert2=1\r\n[Eigenes]\r\nSchluessel=Wert\r\n";
        writeFile(path, handKept);
        QString error;
        {
            // The block ends this state before the file is read back below, which would otherwise
            // be refused as well.
            const Refused unreadable(path, Refused::UnreadableFile);
            QVERIFY(!writeSettings(path, controlsAtStart(), error));
        }
        QVERIFY2(error.startsWith(cannotReadMessage(path, QString())), qPrintable(error));
        QCOMPARE(readFile(path), handKept);
    }
};

// Runs the tests with a core application and without a display; the placement is tested with plain
// rectangles and needs no real screen.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
