#include "window/radiogroup.h"

#include "window/panellayout.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumo {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->installEventFilter(this);
        buttons_->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
    setClose(false);
    setItemIndex(0);
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) {
        updateTabStop();
        if (id == index_) return;
        index_ = id;
        Q_EMIT itemChosen(id);
    });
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
    const int margin = close ? panel::CloseRadioMargin : panel::RadioMargin;
    layout()->setContentsMargins(panel::RadioSideMargin, margin, panel::RadioSideMargin, margin);
    layout()->setSpacing(close ? 0 : panel::RadioSpacing);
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
