#include "table/entrytableview.h"

#include "platform/singleline.h"
#include "table/entrytablemodel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <optional>

namespace {

// Texts are drawn as measured, a fixed inset from the left and never elided, so a column
// as wide as its widest text plus the margin shows that text whole.
void drawCellText(QPainter* painter, const QRect& rect, const QString& text, const QPalette::ColorRole role,
                  const QPalette& palette)
{
    painter->save();
    painter->setClipRect(rect);
    painter->setPen(palette.color(role));
    painter->drawText(rect.adjusted(EntryTableView::TextInset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

// Tab with or without Ctrl goes forward, with Shift backward; no value for other keys.
std::optional<bool> tabDirection(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return std::nullopt;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->modifiers() & Qt::AltModifier) return std::nullopt;
    if (key->key() == Qt::Key_Backtab) return false;
    if (key->key() == Qt::Key_Tab) return !(key->modifiers() & Qt::ShiftModifier);
    return std::nullopt;
}

class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(EntryTableView* table, QObject* parent) : QStyledItemDelegate(parent), table_(table) {}

    // A cell holds one line, as the edits of the window do.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setValidator(new lumo::SingleLineValidator(line));
        return editor;
    }

    // The editor keeps what was typed and closes, and the Tab key leaves the table instead of
    // opening the next cell.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (const std::optional<bool> forward = tabDirection(event); forward && editor && table_) {
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            table_->leaveByTab(*forward);
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool fixed = index.column() == 0;
        const bool selected = !fixed && option.state.testFlag(QStyle::State_Selected);
        if (fixed)
            painter->fillRect(option.rect, option.palette.button());
        else if (selected)
            painter->fillRect(option.rect, option.palette.highlight());
        drawCellText(painter, option.rect, index.data(Qt::DisplayRole).toString(),
                     fixed      ? QPalette::ButtonText
                     : selected ? QPalette::HighlightedText
                                : QPalette::Text,
                     option.palette);
    }

private:
    EntryTableView* table_;
};

class HeaderRow : public QHeaderView {
public:
    explicit HeaderRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    // The row is one table row high whatever its captions. The header's own hint measures every
    // caption in bold each time a caption or the column count changes, for a height that the
    // fixed height overrides anyway.
    QSize sizeHint() const override { return {length(), EntryTableView::RowHeight}; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid()) return;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        drawCellText(painter, rect, model()->headerData(logicalIndex, Qt::Horizontal).toString(), QPalette::ButtonText,
                     palette());
    }
};

// The rows' header, hidden. Rows go only from the end and none is ever hidden, so after a
// removal the header only drops its last sections; the header's own handling of removed rows
// looks at every remaining row for hidden ones, which made deleting the last entry grow with
// the table.
class RowHeader : public QHeaderView {
public:
    explicit RowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

    void setModel(QAbstractItemModel* model) override
    {
        QHeaderView::setModel(model);
        if (model == nullptr) return;
        disconnect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, nullptr);
        disconnect(model, &QAbstractItemModel::rowsRemoved, this, nullptr);
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this, model] {
            const int rows = model->rowCount();
            if (rows > 0 && rows < count())
                initializeSections(rows - 1, rows - 1); // the sections from `rows` on go
            else
                initializeSections();
        });
    }
};

} // namespace

// The running number column never scrolls by itself: it takes the table's vertical offset, to
// the pixel, whenever the table scrolls or lays itself out, its own scroll range brought up to
// date first. Two scroll bars kept equal by their values drift apart: each view updates its
// range for rows added or removed at its own time, a value beyond the range is cut back (and
// was passed back to the table, which then hid half of its newest row), and the table, which
// scrolls by rows, puts its last row at the bottom edge only at the very end of its range.
class FixedColumnView : public QTableView {
public:
    explicit FixedColumnView(EntryTableView* table) : QTableView(table), table_(table)
    {
        setVerticalScrollMode(ScrollPerPixel);
        setAutoScroll(false);
    }

    void follow() { updateGeometries(); }

protected:
    void updateGeometries() override
    {
        QTableView::updateGeometries();
        verticalScrollBar()->setValue(table_->verticalHeader()->offset());
    }

    // The wheel over the running numbers scrolls the table, which this column then follows.
    void wheelEvent(QWheelEvent* event) override { QCoreApplication::sendEvent(table_->viewport(), event); }

private:
    EntryTableView* table_;
};

namespace {

void setUpHeaders(QTableView& view)
{
    view.setVerticalHeader(new RowHeader(&view));
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setMinimumSectionSize(EntryTableView::RowHeight);
    view.verticalHeader()->setDefaultSectionSize(EntryTableView::RowHeight);

    QHeaderView* header = view.horizontalHeader();
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setFixedHeight(EntryTableView::RowHeight);
    header->setStretchLastSection(false);
}

} // namespace

EntryTableView::EntryTableView(QWidget* parent) : QTableView(parent), model_(new EntryTableModel(this))
{
    // The headers before the model, so that no default header measures the rows' captions.
    setHorizontalHeader(new HeaderRow(this));
    setUpHeaders(*this);
    setModel(model_);
    setItemDelegate(new CellDelegate(this, this));
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    // Sideways by pixels, so that a cell next to the fixed column can be scrolled out from under it.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // The running number column: a second view of the same model showing only column 0, laid
    // over the left edge of this one and scrolled up and down with it.
    fixedColumn_ = new FixedColumnView(this);
    fixedColumn_->setObjectName(QStringLiteral("StringGrid1FixedColumn"));
    fixedColumn_->setHorizontalHeader(new HeaderRow(fixedColumn_));
    setUpHeaders(*fixedColumn_);
    fixedColumn_->setModel(model_);
    fixedColumn_->setItemDelegate(new CellDelegate(nullptr, fixedColumn_));
    fixedColumn_->setFocusPolicy(Qt::NoFocus);
    fixedColumn_->setSelectionMode(QAbstractItemView::NoSelection);
    fixedColumn_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixedColumn_->setWordWrap(false);
    fixedColumn_->setTextElideMode(Qt::ElideNone);
    fixedColumn_->setFrameShape(QFrame::NoFrame);
    fixedColumn_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedColumn_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedColumn_->setToolTip(toolTip());
    for (int column = 1; column < model_->columnCount(); ++column)
        fixedColumn_->setColumnHidden(column, true);
    viewport()->stackUnder(fixedColumn_);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (column != 0) return;
        fixedColumn_->setColumnWidth(0, width);
        placeFixedColumn();
    });
    placeFixedColumn();
}

void EntryTableView::placeFixedColumn()
{
    if (fixedColumn_ == nullptr) return; // while the table itself is set up
    fixedColumn_->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                              viewport()->height() + horizontalHeader()->height());
    fixedColumn_->setVisible(columnWidth(0) > 0);
    fixedColumn_->follow();
}

void EntryTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFixedColumn();
}

void EntryTableView::updateGeometries()
{
    QTableView::updateGeometries();
    placeFixedColumn();
}

void EntryTableView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0 && fixedColumn_ != nullptr) fixedColumn_->follow();
}

void EntryTableView::uncoverFromFixedColumn(const QModelIndex& index)
{
    if (!index.isValid() || index.column() == 0) return;
    const int hidden = columnWidth(0) - visualRect(index).left();
    if (hidden > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

QModelIndex EntryTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    uncoverFromFixedColumn(current);
    return current;
}

void EntryTableView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() == 0)
        horizontalScrollBar()->setValue(sideways); // always in view
    else
        uncoverFromFixedColumn(index);
}

void EntryTableView::showRow(int row)
{
    updateGeometries(); // the scroll range of a row just added
    scrollTo(model_->index(row, 0));
}

void EntryTableView::leaveByTab(bool forward)
{
    focusNextPrevChild(forward);
}

bool EntryTableView::event(QEvent* event)
{
    // Ctrl+Tab too, which the widget's own handling would pass to the table.
    if (const std::optional<bool> forward = tabDirection(event)) {
        leaveByTab(*forward);
        return true;
    }
    return QTableView::event(event);
}

QTableView* EntryTableView::fixedColumn() const
{
    return fixedColumn_;
}
