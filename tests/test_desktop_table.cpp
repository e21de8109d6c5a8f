// The real lumo program on a real X desktop: the table as the screen shows it while entries go in
// and out, the wheel, the keys and the scroll bar move it and the window is resized: the running
// number column in step with its rows, the newest row whole. The program is the built lumo, or the one named by
// LUMO_EXECUTABLE; LUMO_LAUNCHER names a program to start it with (such as wine).
#include "lumo_run.h"
#include "x11_desktop.h"

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using desktop::Desktop;
using namespace lumorun;

class TestDesktopTable : public lumorun::DesktopTest {
    Q_OBJECT

private Q_SLOTS:
    void tableOnScreen_data();
    void tableOnScreen();
};

namespace {

// The table's rows in the converter window's client area (lumo_run.h).
constexpr int RowsTop = TableRowsTop;
constexpr int RowHeight = lumo::EntryTableView::RowHeight;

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

} // namespace

// What the operator does, step by step, in the desktop tests' steps (lumo_run.h: StepWords): the
// cards N and the deletions each one by one, each checked on the screen afterwards.
// Every step changes what the table shows. After it the running number column must be in step
// with the rows; after a card read or a deletion the last row must be seen whole, above the
// horizontal scroll bar.
void TestDesktopTable::tableOnScreen_data()
{
    QTest::addColumn<QRect>("form"); // the window's bounds, none for its design size
    QTest::addColumn<QStringList>("steps");
    using L = QStringList;
    const QRect tall(40, 30, 600, 800);
    QTest::newRow("the first twelve cards read, window of the design size") << QRect() << L{QStringLiteral("cards 12")};
    QTest::newRow("the first twelve cards read, taller window") << tall << L{QStringLiteral("cards 12")};
    QTest::newRow("deletions") << tall << L{QStringLiteral("cards 9"), QStringLiteral("delete 5")};
    QTest::newRow("wheel over the rows and over the running numbers")
        << tall << L{QStringLiteral("cards 12"),         QStringLiteral("wheel up 1"),
                     QStringLiteral("wheel down 1"),     QStringLiteral("numberwheel up 1"),
                     QStringLiteral("numberwheel up 1"), QStringLiteral("numberwheel down 2")};
    QTest::newRow("keys in the table") << tall << L{QStringLiteral("cards 12"),     QStringLiteral("name cell"),
                                                    QStringLiteral("key Up Up Up"), QStringLiteral("key Page_Up"),
                                                    QStringLiteral("key ctrl+End"), QStringLiteral("key ctrl+Home"),
                                                    QStringLiteral("key Page_Down")};
    QTest::newRow("vertical scroll bar") << tall
                                         << L{QStringLiteral("cards 12"), QStringLiteral("bar up 2"),
                                              QStringLiteral("bar down 1"), QStringLiteral("bar up 5")};
    QTest::newRow("window resized") << tall
                                    << L{QStringLiteral("cards 12"), QStringLiteral("height 37"),
                                         QStringLiteral("height -50"), QStringLiteral("bar up 3"),
                                         QStringLiteral("height 11")};
}

void TestDesktopTable::tableOnScreen()
{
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
        const std::optional<Step> parsed = parseStep(step);
        QVERIFY2(parsed, qPrintable(step));
        const QString what = parsed->word;
        const QStringList words = parsed->argument.split(QLatin1Char(' '));
        const bool oneByOne = what == u"cards" || what == u"delete";
        const int times = oneByOne ? words[0].toInt() : 1;
        for (int i = 1; i <= times; ++i) {
            const TableOnScreen before = TableOnScreen::read(*shot);
            bool done = false;
            if (what == u"cards") {
                ++taken;
                rows = taken;
                done = desktop_.type(QStringLiteral("%1\n").arg(taken, 10, 10, QLatin1Char('0')));
            } else if (what == u"delete") {
                --taken;
                rows = std::max(taken, 1);
                done = clickAt(desktop_, lumo, LetztenEintragLoeschenButton, 1);
            } else if (what == u"wheel" || what == u"numberwheel") {
                const int x = what == u"wheel" ? before.nameColumn : 10;
                done = clickAt(desktop_, lumo, QPoint(x, RowsTop + 2 * RowHeight), words[0] == u"up" ? 4 : 5,
                               words[1].toInt());
            } else if (what == u"name cell") {
                const int firstLine = before.rowLines.value(0, RowsTop);
                done = clickAt(desktop_, lumo, QPoint(before.nameColumn, firstLine + RowHeight / 2), 1);
            } else if (what == u"bar") {
                const int y = words[0] == u"up" ? TableTop + 8 : before.rowsBottom - 7;
                done = clickAt(desktop_, lumo, QPoint(shot->width() - 9, y), 1, words[1].toInt());
            } else if (what == u"height") {
                const QSize size = desktop_.clientRect(window).value_or(QRect()).size();
                done = desktop_.xdotool({QStringLiteral("windowsize"), window, QString::number(size.width()),
                                         QString::number(size.height() + words[0].toInt())});
            } else {
                done = lumo.perform(*parsed).value_or(false);
            }
            QVERIFY2(done, qPrintable(step));
            const std::optional<Shot> previous = shot;
            // A click into an empty cell shows its editor, which differs from the cell only by a
            // caret that blinks: the table may look as before.
            const bool changes = what != u"name cell";
            shot = settledShot(desktop_, window, changes ? previous : std::nullopt);
            QVERIFY(shot);
            if (changes)
                QVERIFY2(!shot->sameTable(*previous), qPrintable(step + QStringLiteral(": the table did not change")));

            const TableOnScreen table = TableOnScreen::read(*shot);
            const QString where = step + QStringLiteral(" (") + QString::number(i) + QStringLiteral("): ");
            QVERIFY2(table.error.isEmpty(), qPrintable(where + table.error));
            QVERIFY2(table.outOfStep().isEmpty(), qPrintable(where + table.outOfStep()));
            if (oneByOne) QVERIFY2(table.lastRowHidden(rows).isEmpty(), qPrintable(where + table.lastRowHidden(rows)));
        }
    }
    QVERIFY(lumo.close(taken > 0));
}

QTEST_GUILESS_MAIN(TestDesktopTable)
#include "test_desktop_table.moc"
