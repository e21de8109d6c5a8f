// The entry table of the converter window: take-over, deletion, running number, column widths.
#include "test_window_fixture.h"

#include "table/autosizegridcolumns.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>

using namespace lumo;

namespace {

// The widths a full re-measure gives, compared with what the grid shows.
void compareWithFullMeasure(const ShownWindow& w)
{
    const std::vector<int> expected = measuredAgain(*w.grid());
    for (int c = 0; c < 16; ++c)
        QCOMPARE(w.grid()->columnWidth(c), expected[static_cast<std::size_t>(c)]);
}

int textWidth(const ShownWindow& w, const QString& text)
{
    return QFontMetrics(w.grid()->font()).horizontalAdvance(text);
}

// A complete UID typed with the automatic take-over, after a click into the UID field.
void takeOver(ShownWindow& w, const QString& uid)
{
    w.uid()->setFocus();
    ShownWindow::type(w.uid(), uid);
}

// The running number column laid over the table's left edge.
RunningNumberColumn* runningNumbers(const EntryTableView& grid)
{
    return grid.findChild<RunningNumberColumn*>(QStringLiteral("StringGrid1FixedColumn"));
}

// Empty when the running number column draws its rows as the table draws its own first column
// beside them: each number at the height of its row, with the grid line under it; otherwise
// where the two drawings part. The table is looked at scrolled to its left edge, where its first
// column lies under the running numbers, and is put back as it was.
QString runningNumberOutOfStep(EntryTableView& grid)
{
    RunningNumberColumn* fixed = runningNumbers(grid);
    const QRect rows = fixed->rowsArea();
    if (rows.height() != grid.viewport()->height())
        return QStringLiteral("rows %1 px high beside %2").arg(rows.height()).arg(grid.viewport()->height());
    QScrollBar* sideways = grid.horizontalScrollBar();
    const int scrolled = sideways->value();
    sideways->setValue(0);
    const QImage table = grid.viewport()->grab(QRect(QPoint(), rows.size())).toImage();
    sideways->setValue(scrolled);
    const QImage drawn = fixed->grab(rows).toImage();
    if (drawn.size() != table.size())
        return QStringLiteral("%1 x %2 px beside %3 x %4")
            .arg(drawn.width())
            .arg(drawn.height())
            .arg(table.width())
            .arg(table.height());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != table.pixel(x, y))
                return QStringLiteral("drawn otherwise than the table from pixel row %1 on (the table's row %2)")
                    .arg(y)
                    .arg(grid.rowAt(y));
    return {};
}

// Empty when the row lies whole in the viewport as the operator sees it: with the scroll bars
// that the table needs shown, not still to be laid out over the rows.
QString rowHidden(const EntryTableView& grid, int row)
{
    for (const QScrollBar* bar : {grid.horizontalScrollBar(), grid.verticalScrollBar()})
        if ((bar->maximum() > 0) != bar->isVisible()) return QStringLiteral("a scroll bar still to be laid out");
    const int y = grid.rowViewportPosition(row);
    if (y < 0 || y + grid.rowHeight(row) > grid.viewport()->height())
        return QStringLiteral("row %1 at %2 in a viewport %3 px high").arg(row).arg(y).arg(grid.viewport()->height());
    return {};
}

} // namespace

class TestWindowTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void takeOverByButton();
    void takeOverNeedsTenCharacters();
    void typedUidGoesInUpperCase();
    void runningNumberNotANumber();
    void runningNumberStopsAtTheLargest();
    void rowsGrowAndShrink();
    void tableIsLaidOutAsAGrid();
    void columnWidths();
    void operatorEditsCountFromTheNextChange();
    void runningNumberEmptiedByTheOperator();
    void newRowComesIntoView();
    void runningNumberColumnStaysWhenScrolledSideways();
    void runningNumberColumnInStep_data();
    void runningNumberColumnInStep();
    void runningNumberColumnLooksLikeTheFirstColumn_data();
    void runningNumberColumnLooksLikeTheFirstColumn();
};

void TestWindowTable::takeOverByButton()
{
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    control<QCheckBox>(form, "CheckBoxPersnr")->setChecked(true);
    control<QSpinBox>(form, "SpinEdit1")->setValue(7);
    control<QLineEdit>(form, "MaskEditPersonalnummer")->setText(QStringLiteral("4711"));
    control<QLineEdit>(form, "MaskEditName")->setText(QStringLiteral("Probe"));
    ShownWindow::type(w.uid(), QStringLiteral("0123456789"));
    // Waiting for the button: nothing taken over yet, the UID stays.
    QCOMPARE(w.entries(), 0);
    QCOMPARE(w.uid()->text(), QStringLiteral("0123456789"));

    QTest::mouseClick(w.takeOverButton(), Qt::LeftButton);
    QCOMPARE(w.entries(), 1);
    QCOMPARE(w.gridRows(), 2);
    QCOMPARE(w.cell(1, 0), QStringLiteral("7"));
    QCOMPARE(w.cell(1, 1), QStringLiteral("4711"));
    QCOMPARE(w.cell(1, 2), QStringLiteral("Probe"));
    QCOMPARE(w.cell(1, 3), QStringLiteral("0123456789"));
    QCOMPARE(w.cell(1, 5), QStringLiteral("08001204100214060901"));
    QCOMPARE(w.cell(1, 15), QStringLiteral("C4A2E691"));
    QVERIFY(w.uid()->text().isEmpty());
    QVERIFY(w.uid()->hasFocus());
    QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), 8);
    // Personnel number, name and the derived fields stay for the next entry.
    QCOMPARE(control<QLineEdit>(form, "MaskEditPersonalnummer")->text(), QStringLiteral("4711"));
    QCOMPARE(control<QLineEdit>(form, "MaskEditName")->text(), QStringLiteral("Probe"));
    QCOMPARE(control<QLineEdit>(form, "MaskEditZK20")->text(), QStringLiteral("08001204100214060901"));
    QVERIFY(w.dialogs->messages.isEmpty());
}

// Short of ten characters there is no number: "Übernehmen" stays off and a click on it takes nothing.
void TestWindowTable::takeOverNeedsTenCharacters()
{
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    w.nameTicked()->setChecked(true);
    ShownWindow::type(w.uid(), QStringLiteral("012345678"));
    QVERIFY(!w.takeOverButton()->isEnabled());
    QTest::mouseClick(w.takeOverButton(), Qt::LeftButton);
    QVERIFY(w.dialogs->messages.isEmpty());
    QCOMPARE(w.entries(), 0);
    QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), 1);
    QCOMPARE(w.uid()->text(), QStringLiteral("012345678"));
    QVERIFY(w.cell(1, 3).isEmpty());
}

// A UID typed in lower case goes into the table in upper case, with every form of it.
void TestWindowTable::typedUidGoesInUpperCase()
{
    ShownWindow w;
    QVERIFY(w.show());
    w.nameTicked()->setChecked(true);
    ShownWindow::type(w.uid(), QStringLiteral("00ffa1b2c3"));
    QCOMPARE(w.uid()->text(), QStringLiteral("00ffa1b2c3"));
    QTest::mouseClick(w.takeOverButton(), Qt::LeftButton);
    QCOMPARE(w.cell(1, 3), QStringLiteral("00FFA1B2C3"));
    QCOMPARE(w.cell(1, 4), QStringLiteral("FFA1B2C3"));
    QCOMPARE(w.cell(1, 1), QString());
    QCOMPARE(w.cell(1, 2), QString());
}

void TestWindowTable::runningNumberNotANumber()
{
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    QLineEdit* number = control<QSpinBox>(form, "SpinEdit1")->findChild<QLineEdit*>();
    QVERIFY(number);
    number->clear();
    takeOver(w, QStringLiteral("0123456789"));
    QCOMPARE(w.cell(1, 0), QStringLiteral("0"));
    QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->text(), QStringLiteral("1"));
    takeOver(w, QStringLiteral("0123456789"));
    QCOMPARE(w.cell(2, 0), QStringLiteral("1"));
}

// The running number counts up to the largest the field holds and stays there, instead of
// turning negative.
void TestWindowTable::runningNumberStopsAtTheLargest()
{
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    control<QSpinBox>(form, "SpinEdit1")->setValue(2147483646);
    takeOver(w, QStringLiteral("0123456789"));
    QCOMPARE(w.cell(1, 0), QStringLiteral("2147483646"));
    QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), 2147483647);
    takeOver(w, QStringLiteral("00FFA1B2C3"));
    QCOMPARE(w.cell(2, 0), QStringLiteral("2147483647"));
    QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), 2147483647);
    takeOver(w, QStringLiteral("0123456789"));
    QCOMPARE(w.cell(3, 0), QStringLiteral("2147483647"));
    QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), 2147483647);
}

void TestWindowTable::rowsGrowAndShrink()
{
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    takeOver(w, QStringLiteral("0000000001"));
    QCOMPARE(w.gridRows(), 2); // the first entry fills the empty row
    takeOver(w, QStringLiteral("0000000002"));
    takeOver(w, QStringLiteral("0000000003"));
    QCOMPARE(w.entries(), 3);
    QCOMPARE(w.gridRows(), 4);
    QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), 4);

    // Deletion takes the last entry whichever cell is current, and leaves the fields alone.
    w.grid()->setCurrentIndex(w.grid()->entryModel()->index(0, 2));
    const QString uidShown = fieldEdit(form, 5)->text();
    QTest::mouseClick(w.deleteLastButton(), Qt::LeftButton);
    QCOMPARE(w.entries(), 2);
    QCOMPARE(w.gridRows(), 3);
    QCOMPARE(w.cell(2, 3), QStringLiteral("0000000002"));
    QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), 4);
    QCOMPARE(fieldEdit(form, 5)->text(), uidShown);
    takeOver(w, QStringLiteral("0000000004"));
    QCOMPARE(w.cell(3, 0), QStringLiteral("4")); // the numbering keeps its gap

    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w.deleteLastButton(), Qt::LeftButton);
    QCOMPARE(w.entries(), 0);
    QCOMPARE(w.gridRows(), 2);
    for (int c = 0; c < 16; ++c)
        QVERIFY(w.cell(1, c).isEmpty());
    QTest::mouseClick(w.deleteLastButton(), Qt::LeftButton);
    QCOMPARE(w.entries(), 0);
    QCOMPARE(w.gridRows(), 2);
    QVERIFY(w.dialogs->messages.isEmpty());
}

void TestWindowTable::tableIsLaidOutAsAGrid()
{
    ShownWindow w;
    QVERIFY(w.show());
    EntryTableView* grid = w.grid();
    EntryTableModel& model = w.table();
    takeOver(w, QStringLiteral("0123456789"));
    QCOMPARE(grid->rowHeight(0), 24);
    QCOMPARE(grid->horizontalHeader()->height(), 24);
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(3), QHeaderView::Fixed);
    // The running number column is fixed; every other cell is edited in place.
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("9")));
    QVERIFY(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    QVERIFY(model.setData(model.index(0, 2), QStringLiteral("Neu")));
    QCOMPARE(w.cell(1, 2), QStringLiteral("Neu"));
}

void TestWindowTable::columnWidths()
{
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    // Before the first entry the captions decide.
    for (int c = 0; c < 16; ++c)
        QCOMPARE(w.grid()->columnWidth(c), textWidth(w, w.cell(0, c)) + ColumnMargin);

    const QString longName = QStringLiteral("Maximiliane Annabell von Hohenstein-Waldburg-Zeil");
    const int captionWidth = w.grid()->columnWidth(2);
    w.nameTicked()->setChecked(true);
    control<QLineEdit>(form, "MaskEditName")->setText(longName + QStringLiteral("      "));
    ShownWindow::type(w.uid(), QStringLiteral("0123456789"));
    w.takeOverButton()->click();
    // Trailing blanks do not widen the column.
    QCOMPARE(w.grid()->columnWidth(2), textWidth(w, longName) + ColumnMargin);
    compareWithFullMeasure(w);

    control<QLineEdit>(form, "MaskEditName")->setText(QStringLiteral("Kurz"));
    ShownWindow::type(w.uid(), QStringLiteral("0123456789"));
    w.takeOverButton()->click();
    QCOMPARE(w.grid()->columnWidth(2), textWidth(w, longName) + ColumnMargin);
    w.deleteLastButton()->click();
    w.deleteLastButton()->click();
    QCOMPARE(w.grid()->columnWidth(2), captionWidth);
    compareWithFullMeasure(w);
}

void TestWindowTable::operatorEditsCountFromTheNextChange()
{
    ShownWindow w;
    QVERIFY(w.show());
    EntryTableModel& model = w.table();
    takeOver(w, QStringLiteral("0123456789"));
    takeOver(w, QStringLiteral("00FFA1B2C3"));
    const int before = w.grid()->columnWidth(3);

    // Only the first 255 characters of a cell count.
    const QString wide = QString(255, QLatin1Char('W'));
    QVERIFY(model.setData(model.index(0, 3), wide + QString(100, QLatin1Char('W'))));
    QVERIFY(model.setData(model.index(1, 1), QStringLiteral("   ")));
    QCOMPARE(w.grid()->columnWidth(3), before);
    takeOver(w, QStringLiteral("0000000003"));
    QCOMPARE(w.grid()->columnWidth(3), textWidth(w, wide) + ColumnMargin);
    compareWithFullMeasure(w);

    // The edited cell goes back; the next deletion narrows the column again.
    QVERIFY(model.setData(model.index(0, 3), QStringLiteral("0123456789")));
    w.deleteLastButton()->click();
    QCOMPARE(w.grid()->columnWidth(3), before);
    compareWithFullMeasure(w);

    // A column with nothing but blank cells and a blank caption has width 0.
    EntryTableModel::RowTexts captions;
    for (int c = 0; c < model.columnCount(); ++c)
        captions[static_cast<std::size_t>(c)] = model.headerData(c, Qt::Horizontal).toString();
    captions[15] = QString();
    model.setCaptions(captions);
    for (int r = 0; r < model.rowCount(); ++r)
        QVERIFY(model.setData(model.index(r, 15), QStringLiteral("  ")));
    w.deleteLastButton()->click();
    QCOMPARE(w.grid()->columnWidth(15), 0);
    compareWithFullMeasure(w);
}

void TestWindowTable::runningNumberEmptiedByTheOperator()
{
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    control<QSpinBox>(form, "SpinEdit1")->setValue(7);
    control<QSpinBox>(form, "SpinEdit1")->setFocus();
    QLineEdit* number = control<QSpinBox>(form, "SpinEdit1")->findChild<QLineEdit*>();
    QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(number, Qt::Key_Backspace);
    QVERIFY(control<QSpinBox>(form, "SpinEdit1")->text().isEmpty());
    // Leaving the empty box, with the next number read, takes it as 0.
    takeOver(w, QStringLiteral("0123456789"));
    QCOMPARE(w.cell(1, 0), QStringLiteral("0"));
    QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->text(), QStringLiteral("1"));
}

void TestWindowTable::newRowComesIntoView()
{
    ShownWindow w;
    QVERIFY(w.show());
    EntryTableView* grid = w.grid();
    for (int i = 1; i <= 12; ++i) {
        takeOver(w, QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')));
        const QRect row = grid->visualRect(w.table().index(i - 1, 3));
        QVERIFY2(grid->viewport()->rect().contains(row), qPrintable(QString::number(i)));
    }
}

void TestWindowTable::runningNumberColumnStaysWhenScrolledSideways()
{
    ShownWindow w;
    QVERIFY(w.show());
    EntryTableView* grid = w.grid();
    takeOver(w, QStringLiteral("0123456789"));
    QScrollBar* sideways = grid->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    sideways->setValue(sideways->maximum());
    QVERIFY(grid->columnViewportPosition(0) < 0); // the table itself has scrolled it away

    // At the left edge the operator still sees the running number and its caption.
    const QPoint firstRow(4, grid->horizontalHeader()->height() + EntryTableView::RowHeight / 2);
    RunningNumberColumn* shown = runningNumbers(*grid);
    QCOMPARE(grid->childAt(firstRow), static_cast<QWidget*>(shown));
    QVERIFY(runningNumberOutOfStep(*grid).isEmpty());
    QCOMPARE(w.table().index(0, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(shown->width(), grid->columnWidth(0));
    QCOMPARE(shown->mapTo(grid, QPoint()), QPoint(grid->frameWidth(), grid->frameWidth()));
    // A cell right of it is not hidden under it when it becomes the current one.
    grid->setCurrentIndex(w.table().index(0, 1));
    QVERIFY(grid->visualRect(w.table().index(0, 1)).left() >= grid->columnWidth(0));
}

// What the operator does to the table, step by step:
//   "take N"        a number taken over, the new row must then be seen whole;
//   "delete N"      "letzten Eintrag löschen";
//   "wheel N"       one notch of the wheel over the table, down (up for a negative N);
//   "fixedwheel N"  the same over the running number column;
//   "key K N"       key K in the table (Up, PageUp, Home, End with Ctrl);
//   "bar V"         the vertical scroll bar moved to V, or to its end for "max";
//   "height N"      the window made N pixels taller (shorter for a negative N);
//   "width N"       the window made N pixels wider;
//   "name TEXT"     the name for the next entries;
//   "rows N"        N entries already in the table, as after a long session.
// After every step, at once and again once the window has laid itself out, the running number
// column must be in step with the rows.
void TestWindowTable::runningNumberColumnInStep_data()
{
    QTest::addColumn<QStringList>("steps");
    using L = QStringList;
    QTest::newRow("the first twelve take-overs") << L{QStringLiteral("take 12")};
    QTest::newRow("deletions back to the first row") << L{QStringLiteral("take 9"), QStringLiteral("delete 9")};
    QTest::newRow("wheel over the table and over the running numbers")
        << L{QStringLiteral("take 12"),       QStringLiteral("wheel -1"), QStringLiteral("wheel 1"),
             QStringLiteral("fixedwheel -1"), QStringLiteral("wheel -9"), QStringLiteral("fixedwheel 2")};
    QTest::newRow("keys in the table") << L{QStringLiteral("take 12"),      QStringLiteral("key Up 7"),
                                            QStringLiteral("key PageUp 1"), QStringLiteral("key End 1"),
                                            QStringLiteral("key PageUp 2"), QStringLiteral("key Home 1")};
    QTest::newRow("vertical scroll bar") << L{QStringLiteral("take 12"), QStringLiteral("bar 0"),
                                              QStringLiteral("bar 3"), QStringLiteral("bar max"),
                                              QStringLiteral("take 1")};
    QTest::newRow("window resized") << L{QStringLiteral("take 12"),    QStringLiteral("height 37"),
                                         QStringLiteral("height -50"), QStringLiteral("bar 0"),
                                         QStringLiteral("height 13"),  QStringLiteral("take 1")};
    QTest::newRow("window as wide as the captions: the sideways scroll bar comes with the entries")
        << L{QStringLiteral("width 1000"), QStringLiteral("take 8"),
             QStringLiteral("name Maximiliane Annabell von Hohenstein-Waldburg-Zeil"), QStringLiteral("take 2")};
    QTest::newRow("row 5,001") << L{QStringLiteral("rows 5000"), QStringLiteral("take 1"), QStringLiteral("delete 1")};
}

void TestWindowTable::runningNumberColumnInStep()
{
    QFETCH(QStringList, steps);
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    EntryTableView* grid = w.grid();
    int taken = 0;
    for (const QString& step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString what = words[0];
        const int n = words[1].toInt();
        const int times = what == QStringLiteral("key")                                        ? words[2].toInt()
                          : what == QStringLiteral("take") || what == QStringLiteral("delete") ? n
                                                                                               : 1;
        for (int i = 0; i < times; ++i) {
            if (what == QStringLiteral("take")) {
                ++taken;
                takeOver(w, QStringLiteral("%1").arg(taken, 10, 10, QLatin1Char('0')));
            } else if (what == QStringLiteral("delete")) {
                QTest::mouseClick(w.deleteLastButton(), Qt::LeftButton);
            } else if (what.endsWith(QStringLiteral("wheel"))) {
                QWidget* over = what == QStringLiteral("wheel") ? grid->viewport() : runningNumbers(*grid);
                const QPointF at(over->width() / 2, over->height() / 2);
                QWheelEvent wheel(at, over->mapToGlobal(at), {}, QPoint(0, -120 * n), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(over, &wheel);
            } else if (what == QStringLiteral("key")) {
                grid->setFocus();
                const QString key = words[1];
                const Qt::Key code = key == QStringLiteral("Up")       ? Qt::Key_Up
                                     : key == QStringLiteral("PageUp") ? Qt::Key_PageUp
                                     : key == QStringLiteral("Home")   ? Qt::Key_Home
                                                                       : Qt::Key_End;
                QTest::keyClick(grid, code,
                                (code == Qt::Key_Home || code == Qt::Key_End) ? Qt::ControlModifier : Qt::NoModifier);
            } else if (what == QStringLiteral("bar")) {
                QScrollBar* bar = grid->verticalScrollBar();
                bar->setValue(words[1] == QStringLiteral("max") ? bar->maximum() : n);
            } else if (what == QStringLiteral("height")) {
                form.resize(form.width(), form.height() + n);
            } else if (what == QStringLiteral("width")) {
                form.resize(form.width() + n, form.height());
            } else if (what == QStringLiteral("name")) {
                control<QLineEdit>(form, "MaskEditName")->setText(step.section(QLatin1Char(' '), 1));
            } else if (what == QStringLiteral("rows")) {
                // Taken over as a card reader types them, each number at once.
                QLineEdit* uid = w.uid();
                uid->setFocus();
                for (int k = 0; k < n; ++k)
                    uid->setText(QStringLiteral("%1").arg(++taken, 10, 10, QLatin1Char('0')));
                QCOMPARE(w.entries(), taken);
            }
            const QString where = step + QStringLiteral(", time ") + QString::number(i + 1);
            QVERIFY2(runningNumberOutOfStep(*grid).isEmpty(),
                     qPrintable(where + QStringLiteral(": ") + runningNumberOutOfStep(*grid)));
            QCoreApplication::processEvents();
            QVERIFY2(runningNumberOutOfStep(*grid).isEmpty(),
                     qPrintable(where + QStringLiteral(", laid out: ") + runningNumberOutOfStep(*grid)));
            if (what == QStringLiteral("take"))
                QVERIFY2(rowHidden(*grid, w.entries() - 1).isEmpty(),
                         qPrintable(where + QStringLiteral(": ") + rowHidden(*grid, w.entries() - 1)));
        }
    }
}

QTEST_MAIN(TestWindowTable)
// Laid over the table's own first column, the running number column must look just like it
// where the table has not scrolled sideways: the caption, each number with its grid lines, and
// the background below the last row.
void TestWindowTable::runningNumberColumnLooksLikeTheFirstColumn_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("scrolledTo"); // the vertical scroll bar's value, -1 for its end
    QTest::newRow("no rows") << 0 << 0 << 0;
    QTest::newRow("three rows") << 3 << 0 << 0;
    QTest::newRow("twelve rows, at the end") << 12 << 0 << -1;
    QTest::newRow("twelve rows, two rows down") << 12 << 0 << 2;
    QTest::newRow("a row deleted") << 9 << 1 << 0;
    QTest::newRow("scrolled rows deleted") << 14 << 3 << -1;
}

void TestWindowTable::runningNumberColumnLooksLikeTheFirstColumn()
{
    QFETCH(int, rows);
    QFETCH(int, deleted);
    QFETCH(int, scrolledTo);
    ShownWindow w;
    QVERIFY(w.show());
    EntryTableView* grid = w.grid();
    for (int i = 1; i <= rows; ++i)
        takeOver(w, QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')));
    for (int i = 0; i < deleted; ++i)
        QTest::mouseClick(w.deleteLastButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(scrolledTo < 0 ? bar->maximum() : scrolledTo);
    QCoreApplication::processEvents();

    RunningNumberColumn* column = runningNumbers(*grid);
    const QRect area = column->rowsArea();
    QCOMPARE(column->grab(QRect(0, 0, column->width(), area.top())).toImage(),
             grid->horizontalHeader()->viewport()->grab(QRect(0, 0, column->width(), area.top())).toImage());
    QCOMPARE(column->grab(area).toImage(), grid->viewport()->grab(QRect(0, 0, area.width(), area.height())).toImage());
}

#include "test_window_table.moc"
