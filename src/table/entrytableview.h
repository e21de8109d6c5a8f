#pragma once

#include <QTableView>

namespace lumo {

class EntryTableModel;
class RunningNumberColumn;

// The entry table as the operator sees it: a header row of captions, the running number
// column drawn like a header, every other cell edited in place, rows 24 pixels high, and
// column widths that only AutoSizeGridColumns sets.
class EntryTableView : public QTableView {
    Q_OBJECT
public:
    static constexpr int RowHeight = 24;
    // Where a cell's text starts inside its column; the column margin leaves room for it.
    static constexpr int TextInset = 2;

    // Shows `model`, which must outlive the view.
    explicit EntryTableView(EntryTableModel& model, QWidget* parent = nullptr);

    EntryTableModel* entryModel() const { return model_; }

    // Scrolls the table up or down so that the row (0 for the first entry) is in view; the
    // columns stay where the operator scrolled them.
    void showRow(int row);

    // Tab, Shift+Tab and Ctrl+Tab leave the table for the next or previous control, from a
    // cell's editor too; the arrow keys move between the cells.
    void leaveByTab(bool forward);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void placeFixedColumn();
    // Scrolls sideways so that a cell of another column does not lie under the fixed one.
    void uncoverFromFixedColumn(const QModelIndex& index);

    EntryTableModel* model_;
    // The running number column, which stays at the left edge while the others scroll sideways.
    RunningNumberColumn* fixedColumn_ = nullptr;
};

// The running number column laid over the table's left edge: the caption drawn as the header
// row draws its captions and, for each row in view, the running number drawn like a header cell
// with the table's grid line. It keeps no rows of its own: it draws them at the table's vertical
// offset, to the pixel, so it cannot drift from the rows beside it. It takes no focus, and
// nothing in it is selected or edited; the wheel over it scrolls the table.
class RunningNumberColumn : public QWidget {
public:
    explicit RunningNumberColumn(EntryTableView* table);

    // Where the rows are drawn, below the caption.
    QRect rowsArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // A click stays here, as on a header: it neither selects nor opens a cell.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paintRows(QPainter& painter) const;

    EntryTableView* table_;
};

} // namespace lumo
