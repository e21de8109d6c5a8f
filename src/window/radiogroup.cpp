#include "window/radiogroup.h"

#include "window/panellayout.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// The heights that a column layout gives `count` items of `hint` pixels with `spacing` between
// them and a stretch below, in `space` pixels: each its hint where they fit; where they do not,
// the layout takes the deficit evenly from every item, and its remainder a pixel each from the
// first ones, as Qt's box layout does.
QList<int> columnHeights(int count, int hint, int spacing, int space)
{
    QList<int> heights(count, hint);
    const int spacings = spacing * (count - 1);
    if (space >= count * hint + spacings) return heights;
    // The layout's chain: the items, then the stretch, which needs nothing.
    const int chain = count + 1;
    QList<int> minimums(count, hint);
    minimums.prepend(0); // in ascending order
    const int left = space - spacings;
    int sum = 0;
    int index = 0;
    int used = 0;
    int current = 0;
    while (index < chain && used < left) {
        current = minimums[index];
        used = sum + current * (chain - index);
        sum += current;
        ++index;
    }
    --index;
    const int shrunk = chain - index;
    const int deficit = used - left;
    const int largest = current - deficit / shrunk;
    int rest = 0;
    for (int i = 0; i < count; ++i) {
        int most = largest;
        rest += deficit % shrunk;
        if (rest >= shrunk) {
            --most;
            rest -= shrunk;
        }
        heights[i] = std::min(hint, most);
    }
    return heights;
}

// How far an item reaches beyond the room a layout gives it, as the style has it for a radio
// button (a pixel of the focus frame in some styles).
QMargins outsideMargins(const QWidget& item)
{
    QStyleOption option;
    option.initFrom(&item);
    option.rect.setRect(0, 0, 32768, 32768);
    const QRect inside = item.style()->subElementRect(QStyle::SE_RadioButtonLayoutItem, &option, &item);
    if (!inside.isValid()) return {};
    return {option.rect.left() - inside.left(), option.rect.top() - inside.top(), inside.right() - option.rect.right(),
            inside.bottom() - option.rect.bottom()};
}

} // namespace

namespace lumo {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->installEventFilter(this);
        buttons_->addButton(button, i);
    }
    setItemIndex(0);
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) {
        updateTabStop();
        if (id == index_) return;
        index_ = id;
        Q_EMIT itemChosen(id);
    });
}

bool RadioGroup::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutRequest: // an item's size hint changed
        updateGeometry();
        placeItems();
        break;
    case QEvent::Show: // as a layout, which a hidden widget's changes do not reach
    case QEvent::Resize:
    case QEvent::ContentsRectChange: // the frame's title or margins
        placeItems();
        break;
    default:
        break;
    }
    return QGroupBox::event(event);
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    // The arrow keys select the next or previous item, round the group, and report it like a
    // click. The item takes the focus before it is reported, so that a receiver that moves the
    // focus on (into an input field) keeps it there.
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (event->type() != QEvent::KeyPress || button == nullptr || buttons_->id(button) < 0)
        return QGroupBox::eventFilter(watched, event);
    int step = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
    const int count = static_cast<int>(buttons_->buttons().size());
    QAbstractButton* next = buttons_->button((buttons_->id(button) + step + count) % count);
    next->setFocus(Qt::TabFocusReason);
    next->click();
    return true;
}

int RadioGroup::itemIndex() const
{
    return index_;
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* button = buttons_->button(index)) {
        index_ = index;
        button->setChecked(true);
    } else if (QAbstractButton* checked = buttons_->checkedButton()) {
        // An exclusive group never lets its last ticked button go by itself.
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
        index_ = -1;
    } else {
        index_ = -1;
    }
    updateTabStop();
}

void RadioGroup::setClose(bool close)
{
    if (close == close_) return;
    close_ = close;
    updateGeometry();
    placeItems();
}

QMargins RadioGroup::columnMargins() const
{
    const int margin = close_ ? panel::CloseRadioMargin : panel::RadioMargin;
    return {panel::RadioSideMargin, margin, panel::RadioSideMargin, margin};
}

int RadioGroup::itemSpacing() const
{
    return close_ ? 0 : panel::RadioSpacing;
}

int RadioGroup::itemHeight() const
{
    // One item measured for all: every item is one line of text beside the same indicator. The
    // item keeps its size hint until its font or style changes.
    const QList<QAbstractButton*> items = buttons_->buttons();
    return items.isEmpty() ? 0 : items.front()->sizeHint().height();
}

void RadioGroup::placeItems()
{
    const QList<QAbstractButton*> items = buttons_->buttons();
    if (items.isEmpty()) return;
    const QRect room = contentsRect().marginsRemoved(columnMargins());
    const QMargins outside = outsideMargins(*items.front());
    const int count = static_cast<int>(items.size());
    const QList<int> heights =
        columnHeights(count, itemHeight() - outside.top() - outside.bottom(), itemSpacing(), room.height());
    int top = room.top();
    for (int i = 0; i < count; ++i) {
        items[i]->setGeometry(QRect(room.left(), top, room.width(), heights[i]).marginsAdded(outside));
        top += heights[i] + itemSpacing();
    }
}

QSize RadioGroup::itemsSize() const
{
    const QList<QAbstractButton*> items = buttons_->buttons();
    const QMargins outside = items.isEmpty() ? QMargins() : outsideMargins(*items.front());
    int width = 0;
    for (const QAbstractButton* item : items)
        width = std::max(width, item->sizeHint().width() - outside.left() - outside.right());
    const auto count = static_cast<int>(items.size());
    const int height = itemHeight() - outside.top() - outside.bottom();
    const QSize column(width, count * height + std::max(count - 1, 0) * itemSpacing());
    return column.grownBy(columnMargins()).grownBy(contentsMargins());
}

QSize RadioGroup::sizeHint() const
{
    return itemsSize();
}

QSize RadioGroup::minimumSizeHint() const
{
    return QGroupBox::minimumSizeHint().expandedTo(itemsSize());
}

QList<QAbstractButton*> RadioGroup::buttons() const
{
    return buttons_->buttons();
}

void RadioGroup::updateTabStop()
{
    QAbstractButton* stop = buttons_->checkedButton();
    if (stop == nullptr) stop = buttons_->button(0);
    // A click chooses without taking the keyboard from the input field, so that the next card
    // read still goes there; Tab reaches the chosen item, the arrow keys the others.
    for (QAbstractButton* button : buttons_->buttons())
        button->setFocusPolicy(button == stop ? Qt::TabFocus : Qt::NoFocus);
}

} // namespace lumo
