#include "table/entrytableview.h"

#include "table/entrytablemodel.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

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

class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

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
};

class HeaderRow : public QHeaderView {
public:
    explicit HeaderRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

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

} // namespace

EntryTableView::EntryTableView(QWidget* parent) : QTableView(parent), model_(new EntryTableModel(this))
{
    setHorizontalHeader(new HeaderRow(this));
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);

    QHeaderView* header = horizontalHeader();
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setFixedHeight(RowHeight);
    header->setStretchLastSection(false);
}
