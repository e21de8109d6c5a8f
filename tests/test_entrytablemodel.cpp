// The entry table's model on its own, watched by Qt's model checker: every change the window
// makes (rows added and dropped, an entry written or cleared, a cell edited by the operator,
// a caption) keeps the model consistent and tells the view what changed.
#include "table/entrytablemodel.h"
#include "transponder_examples.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace lumo;

namespace {

// An entry with a running number and texts of its own in the UID column and the last one.
TableEntry entry(int number, const QString& uid)
{
    TableEntry row;
    row.runningNumber = number;
    row.shownOtherwise = {{3, uid}, {15, QStringLiteral("X") + uid}};
    return row;
}

// The cells of a column, top to bottom.
QStringList column(const EntryTableModel& model, int c)
{
    QStringList cells;
    for (int row = 0; row < model.rowCount(); ++row)
        cells << model.index(row, c).data().toString();
    return cells;
}

} // namespace

class TestEntryTableModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsComeAndGo();
    void entriesWrittenAndCleared();
    void operatorEditsEveryCellButTheRunningNumber();
    void entryShowsItsFormsAndEditedCellsTheirText();
    void captionsAreTheHeader();
};

// Rows are added empty at the bottom and dropped from the bottom; one row always stays.
void TestEntryTableModel::rowsComeAndGo()
{
    EntryTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 16);

    model.setDataRowCount(3);
    model.setEntry(0, entry(1, QStringLiteral("0123456789")));
    model.setEntry(2, entry(3, QStringLiteral("00FFA1B2C3")));
    QCOMPARE(column(model, 3), (QStringList{QStringLiteral("0123456789"), QString(), QStringLiteral("00FFA1B2C3")}));

    model.setDataRowCount(5);
    QCOMPARE(column(model, 3), (QStringList{QStringLiteral("0123456789"), QString(), QStringLiteral("00FFA1B2C3"),
                                            QString(), QString()}));

    model.setDataRowCount(2);
    QCOMPARE(column(model, 3), (QStringList{QStringLiteral("0123456789"), QString()}));
    // Grown again, the dropped row comes back empty.
    model.setDataRowCount(3);
    QCOMPARE(model.cell(2, 3), QString());

    model.setDataRowCount(0);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.cell(0, 3), QStringLiteral("0123456789"));
    model.setDataRowCount(-4);
    QCOMPARE(model.rowCount(), 1);
}

void TestEntryTableModel::entriesWrittenAndCleared()
{
    EntryTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDataRowCount(2);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.setEntry(1, entry(2, QStringLiteral("0123456789")));
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("2"));
    QCOMPARE(model.index(1, 15).data(Qt::EditRole).toString(), QStringLiteral("X0123456789"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].value<QModelIndex>(), model.index(1, 0));
    QCOMPARE(changed[0][1].value<QModelIndex>(), model.index(1, 15));

    model.clearRow(1);
    for (int c = 0; c < model.columnCount(); ++c)
        QCOMPARE(model.cell(1, c), QString());
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed[1][0].value<QModelIndex>(), model.index(1, 0));
    QCOMPARE(changed[1][1].value<QModelIndex>(), model.index(1, 15));
}

void TestEntryTableModel::operatorEditsEveryCellButTheRunningNumber()
{
    EntryTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setEntry(0, entry(1, QStringLiteral("0123456789")));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    const QModelIndex running = model.index(0, 0);
    QVERIFY(!(model.flags(running) & Qt::ItemIsEditable));
    QVERIFY(!(model.flags(running) & Qt::ItemIsSelectable));
    QVERIFY(!model.setData(running, QStringLiteral("7")));
    QCOMPARE(model.cell(0, 0), QStringLiteral("1"));
    QVERIFY(changed.isEmpty());

    for (int c = 1; c < model.columnCount(); ++c) {
        const QModelIndex cell = model.index(0, c);
        QVERIFY(model.flags(cell) & Qt::ItemIsEditable);
        QVERIFY(model.flags(cell) & Qt::ItemIsSelectable);
        const QString typed = QStringLiteral("geändert %1").arg(c);
        QVERIFY(model.setData(cell, typed));
        QCOMPARE(cell.data().toString(), typed);
        QCOMPARE(changed.size(), c);
        QCOMPARE(changed.last()[0].value<QModelIndex>(), cell);
    }
    // Only an edit is taken, not a change of another role.
    QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("anders"), Qt::ToolTipRole));
    QCOMPARE(model.cell(0, 1), QStringLiteral("geändert 1"));
}

// A row keeps the number, not its texts: every form column shows the number's form, a cell shown
// otherwise at the take-over or edited since keeps its own text, and the measured widths follow.
void TestEntryTableModel::entryShowsItsFormsAndEditedCellsTheirText()
{
    EntryTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDataRowCount(2);
    const QFont font;
    QCOMPARE(model.widestText(3, font), 0);

    TableEntry entry;
    entry.runningNumber = 7;
    entry.personnelNumber = QStringLiteral("4711");
    entry.name = QStringLiteral("Probe");
    entry.uid = 0x0123456789;
    entry.shownOtherwise = {{6, QStringLiteral("X")}};
    model.setEntry(1, entry);
    QCOMPARE(model.cell(1, 0), QStringLiteral("7"));
    QCOMPARE(model.cell(1, 1), QStringLiteral("4711"));
    QCOMPARE(model.cell(1, 2), QStringLiteral("Probe"));
    for (int n = 4; n <= 16; ++n)
        QCOMPARE(model.cell(1, n - 1), n == 7 ? QStringLiteral("X") : Transponder0123456789[n - 4]);
    QCOMPARE(model.cell(0, 3), QString());
    const QFontMetrics metrics(font);
    QCOMPARE(model.widestText(3, font), ColumnWidthIndex::measure(metrics, Transponder0123456789[0]));

    QVERIFY(model.setData(model.index(1, 3), QStringLiteral("von Hand")));
    QCOMPARE(model.cell(1, 3), QStringLiteral("von Hand"));
    QCOMPARE(model.cell(1, 4), Transponder0123456789[1]);
    QCOMPARE(model.widestText(3, font), ColumnWidthIndex::measure(metrics, QStringLiteral("von Hand")));

    // Cleared, nothing of the entry or of its edits is left, and no width either.
    model.clearRow(1);
    for (int c = 0; c < model.columnCount(); ++c)
        QCOMPARE(model.cell(1, c), QString());
    QCOMPARE(model.widestText(3, font), 0);
    QCOMPARE(model.widestText(6, font), 0);

    // Without a number the form columns hold only what was shown otherwise.
    entry.uid.reset();
    model.setEntry(0, entry);
    QCOMPARE(model.cell(0, 3), QString());
    QCOMPARE(model.cell(0, 6), QStringLiteral("X"));
    QCOMPARE(model.cell(0, 0), QStringLiteral("7"));
}

void TestEntryTableModel::captionsAreTheHeader()
{
    EntryTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::headerDataChanged);

    // The whole row at once is one change over every column, and the measured widths follow it.
    const QFont font;
    QCOMPARE(model.widestText(5, font), 0);
    EntryTableModel::RowTexts captions;
    captions[3] = QStringLiteral("Hex");
    captions[5] = QStringLiteral("ZK 2.0 lang");
    model.setCaptions(captions);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][1].toInt(), 0);
    QCOMPARE(changed[0][2].toInt(), EntryTableModel::ColumnCount - 1);
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Hex"));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString());
    QCOMPARE(model.widestText(5, font), ColumnWidthIndex::measure(QFontMetrics(font), captions[5]));
    // The captions are no data row.
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.cell(0, 3), QString());
}

QTEST_MAIN(TestEntryTableModel)
#include "test_entrytablemodel.moc"
