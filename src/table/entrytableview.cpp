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

#include <algorithm>
#include <optional>

namespace lumo {

namespace {

// Texts are drawn as measured, a fixed inset from the left and never elided, so a column
// as wide as its widest text plus the margin shows that text whole.
void drawCellText(QPainter* painter, const QRect& rect, const QString& text, const QPalette::ColorRole role,
                  const QPalette& palette)
{
    painter->save();
    // Within a clip of the caller's, such as the rows of the running number column below its caption.
    painter->setClipRect(rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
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
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setValidator(new SingleLineValidator(line));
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

    // A caption as this row draws it, also for the running number column laid over the row.
    void paintCaption(QPainter* painter, const QRect& rect, int logicalIndex) const
    {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        drawCellText(painter, rect, model()->headerData(logicalIndex, Qt::Horizontal).toString(), QPalette::ButtonText,
                     palette());
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (rect.isValid()) paintCaption(painter, rect, logicalIndex);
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

EntryTableView::EntryTableView(EntryTableModel& model, QWidget* parent) : QTableView(parent), model_(&model)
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

    fixedColumn_ = new RunningNumberColumn(this);
    viewport()->stackUnder(fixedColumn_);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column == 0) placeFixedColumn();
    });
    placeFixedColumn();
}

void EntryTableView::placeFixedColumn()
{
    if (fixedColumn_ == nullptr) return; // while the table itself is set up
    fixedColumn_->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                              viewport()->height() + horizontalHeader()->height());
    fixedColumn_->setVisible(columnWidth(0) > 0);
    fixedColumn_->update(); // the rows may have moved or changed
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
    if (dy != 0 && fixedColumn_ != nullptr) fixedColumn_->update(fixedColumn_->rowsArea());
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
    // Every row is RowHeight high and none is hidden, so where a row lies follows from its number.
    // QTableView::scrollTo asks the rows' header for the row's position, which adds up the heights of
    // every row before it once a row was added: a take-over would grow with the table. The scroll
    // bar is moved as scrollTo moves it, and the columns stay where the operator scrolled them.
    const int height = viewport()->height();
    const int top = row * RowHeight;
    const int offset = verticalHeader()->offset();
    const bool perItem = verticalScrollMode() == QAbstractItemView::ScrollPerItem;
    if (top < offset || RowHeight > height) {
        verticalScrollBar()->setValue(perItem ? row : top);
    } else if (top - offset + RowHeight > height) {
        // The row at the bottom edge, with as many rows above it as are seen whole.
        verticalScrollBar()->setValue(perItem ? row - height / RowHeight + 1 : top + RowHeight - height);
    }
    viewport()->update(0, top - verticalHeader()->offset(), viewport()->width(), RowHeight);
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

RunningNumberColumn::RunningNumberColumn(EntryTableView* table) : QWidget(table), table_(table)
{
    setObjectName(QStringLiteral("StringGrid1FixedColumn"));
    // Every pixel is drawn: the caption, the cells and the table's background below them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const EntryTableModel* model = table->entryModel();
    const auto rowsChanged = [this] { update(rowsArea()); };
    connect(model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, rowsChanged);
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
        if (topLeft.column() == 0) update(rowsArea());
    });
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation, int first) {
        if (first == 0) update(0, 0, width(), rowsArea().top());
    });
}

QRect RunningNumberColumn::rowsArea() const
{
    const int top = table_->horizontalHeader()->height();
    return {0, top, width(), height() - top};
}

void RunningNumberColumn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect rows = rowsArea();
    painter.save();
    painter.setFont(table_->horizontalHeader()->font());
    static_cast<const HeaderRow*>(table_->horizontalHeader())
        ->paintCaption(&painter, QRect(0, 0, width(), rows.top()), 0);
    painter.restore();
    painter.setClipRect(rows);
    painter.translate(rows.topLeft());
    paintRows(painter);
}

// The rows as a table view draws a column of its own: the background below the last row, each
// cell one pixel short of its row's height and width, and the grid line under each cell and at
// the right, down to the last row.
void RunningNumberColumn::paintRows(QPainter& painter) const
{
    const QRect area(QPoint(), rowsArea().size());
    painter.fillRect(area, palette().base());
    const EntryTableModel* model = table_->entryModel();
    const int rows = model->rowCount();
    const int offset = table_->verticalHeader()->offset();
    const int bottom = std::min(area.bottom(), rows * EntryTableView::RowHeight - offset - 1);
    if (rows == 0 || bottom < 0) return;
    const int first = std::max(0, offset / EntryTableView::RowHeight);
    const int last = std::min(rows - 1, (offset + bottom) / EntryTableView::RowHeight);

    QStyleOptionViewItem option;
    option.initFrom(this);
    // A cell of an enabled row is drawn in the normal colours whether or not the window is active.
    if (option.state.testFlag(QStyle::State_Enabled)) option.palette.setCurrentColorGroup(QPalette::Normal);
    const int cellWidth = area.width() - 1;
    for (int row = first; row <= last; ++row) {
        const QRect cell(0, row * EntryTableView::RowHeight - offset, cellWidth, EntryTableView::RowHeight - 1);
        painter.fillRect(cell, option.palette.button());
        drawCellText(&painter, cell, model->index(row, 0).data(Qt::DisplayRole).toString(), QPalette::ButtonText,
                     option.palette);
    }

    QStyleOptionViewItem gridOption;
    gridOption.initFrom(this);
    const int gridHint = style()->styleHint(QStyle::SH_Table_GridLineColor, &gridOption, table_);
    painter.setPen(QPen(QColor::fromRgba(static_cast<QRgb>(gridHint)), 1, Qt::SolidLine));
    for (int row = first; row <= last; ++row) {
        const int y = (row + 1) * EntryTableView::RowHeight - offset - 1;
        painter.drawLine(0, y, cellWidth, y);
    }
    painter.drawLine(cellWidth, 0, cellWidth, bottom);
}

void RunningNumberColumn::wheelEvent(QWheelEvent* event)
{
    QCoreApplication::sendEvent(table_->viewport(), event);
}

void RunningNumberColumn::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void RunningNumberColumn::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void RunningNumberColumn::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

} // namespace lumo
