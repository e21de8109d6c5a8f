#include "window/outergeometry.h"

#include <QEvent>
#include <QWidget>

OuterGeometry::OuterGeometry(QWidget* window) : QObject(window), window_(window)
{
    window_->installEventFilter(this);
}

QRect OuterGeometry::outerGeometry() const
{
    QRect outer = window_->frameGeometry();
    // Not framed yet, and not resized since: what was asked for is what the window will get.
    if (requested_ && window_->size() == applied_) outer.setSize(*requested_);
    return outer;
}

void OuterGeometry::setOuterGeometry(const QRect& outer, bool position, bool size)
{
    if (position) window_->move(outer.topLeft()); // a window's position is that of its frame
    if (!size) return;
    requested_ = outer.size();
    window_->resize(outer.size() - (window_->frameGeometry().size() - window_->size()));
    applied_ = window_->size();
    fitRequestedSize();
}

bool OuterGeometry::eventFilter(QObject* watched, QEvent* event)
{
    // Some window systems add the frame only after the window is shown; it then moves.
    if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::Move)) fitRequestedSize();
    return QObject::eventFilter(watched, event);
}

void OuterGeometry::fitRequestedSize()
{
    if (!requested_) return;
    if (window_->size() != applied_) { // the operator sized the window since
        requested_.reset();
        return;
    }
    const QSize frame = window_->frameGeometry().size() - window_->size();
    if (frame.isNull()) return; // not framed yet
    window_->resize(*requested_ - frame);
    applied_ = window_->size();
    requested_.reset();
}
