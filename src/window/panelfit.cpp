#include "window/panelfit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace lumo {

namespace {
// However small the window is made, this much of the panel stays in view to scroll it by.
constexpr int LeastPanelShown = 48;
} // namespace

PanelFit::PanelFit(QWidget* area, QScrollArea* scroller, QTableView* table, LayOut layOut)
    : QObject(area), area_(area), scroller_(scroller), table_(table), layOut_(std::move(layOut))
{
    area_->installEventFilter(this);
    area_->setMinimumHeight(tableMinimumHeight() + LeastPanelShown);
}

int PanelFit::tableMinimumHeight() const
{
    const int frame = 2 * table_->frameWidth();
    return table_->horizontalHeader()->sizeHint().height() +
           TableRows * table_->verticalHeader()->defaultSectionSize() + frame +
           table_->horizontalScrollBar()->sizeHint().height();
}

void PanelFit::arrange(bool layOutAgain)
{
    QWidget* panel = scroller_->widget();
    // Zero means not measured yet; this call has just laid the panel out, so a requested repeat is
    // dropped.
    if (designHeight_ == 0) {
        designHeight_ = layOut_(false);
        panelHeight_ = designHeight_;
        close_ = false;
        layOutAgain = false;
    }
    // With a design height of 300 and a table minimum of 150, an area of 450 keeps the design and
    // 449 turns close.
    const int room = area_->height() - tableMinimumHeight();
    const bool close = room < designHeight_;
    if (close != close_ || layOutAgain) {
        close_ = close;
        panelHeight_ = layOut_(close);
    }
    panel->setFixedHeight(panelHeight_);

    // A window narrower than the panel scrolls it sideways, and the scroll bar takes room too.
    const int frame = 2 * scroller_->frameWidth();
    const bool sideways = area_->width() - frame < panel->minimumWidth();
    const int full = panelHeight_ + frame + (sideways ? scroller_->horizontalScrollBar()->sizeHint().height() : 0);
    // Height beyond the full panel goes to the table; an area below the table's minimum makes room
    // negative, which counts as 0.
    const int shown = std::clamp(room, 0, full);
    scroller_->setGeometry(0, 0, area_->width(), shown);
    table_->setGeometry(0, shown, area_->width(), area_->height() - shown);
}

bool PanelFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area_ && event->type() == QEvent::Resize) arrange();
    return QObject::eventFilter(watched, event);
}

} // namespace lumo
