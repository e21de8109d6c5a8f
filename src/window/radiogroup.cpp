#include "window/radiogroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
    setItemIndex(0);
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) {
        updateTabStop();
        if (id == index_) return;
        index_ = id;
        Q_EMIT itemChosen(id);
    });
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

QList<QAbstractButton*> RadioGroup::buttons() const
{
    return buttons_->buttons();
}

void RadioGroup::updateTabStop()
{
    QAbstractButton* stop = buttons_->checkedButton();
    if (stop == nullptr) stop = buttons_->button(0);
    for (QAbstractButton* button : buttons_->buttons())
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}
