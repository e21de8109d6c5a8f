#include "window/outergeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumo {

QMargins frameOf(const QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

namespace {

// How much of the line from `from` with `length` lies on the line from `areaFrom` with `areaLength`.
qint64 overlap(qint64 from, qint64 length, int areaFrom, int areaLength)
{
    const qint64 areaTo = qint64(areaFrom) + areaLength;
    return std::max<qint64>(0, std::min(from + length, areaTo) - std::max(from, qint64(areaFrom)));
}

// A rectangle by its corners, reckoned in 64 bits: QRect's own constructors add position and size
// in 32 bits, which overflows for a window whose far edge is the largest coordinate.
QRect rectOf(qint64 x, qint64 y, qint64 width, qint64 height)
{
    return QRect(QPoint(int(x), int(y)), QPoint(int(x + width - 1), int(y + height - 1)));
}

// A title bar can be grabbed with the mouse where this much of it, beside its buttons, is on a screen.
constexpr qint64 GrabWidth = 100;

} // namespace

OuterGeometry::OuterGeometry(QWidget* window) : QObject(window), window_(window)
{
    window_->installEventFilter(this);
}

QMargins OuterGeometry::frame() const
{
    const QMargins own = frameOf(*window_);
    if (own.isNull() && frameSource_) return frameOf(*frameSource_);
    return own;
}

QRect OuterGeometry::outerGeometry() const
{
    QRect outer = window_->frameGeometry();
    outer.setSize(window_->size().grownBy(frame()));
    // Not framed yet, and not resized since: what was asked for is what the window will get.
    if (window_->size() == applied_) {
        if (requestedWidth_) outer.setWidth(*requestedWidth_);
        if (requestedHeight_) outer.setHeight(*requestedHeight_);
    }
    return outer;
}

void OuterGeometry::setOuterGeometry(const QRect& outer, bool position, Qt::Orientations size)
{
    if (position) window_->move(outer.topLeft()); // a window's position is that of its frame
    if (!size) return;
    const QMargins margins = frame();
    QSize client = window_->size();
    if (size & Qt::Horizontal) {
        requestedWidth_ = outer.width();
        client.setWidth(outer.width() - margins.left() - margins.right());
    }
    if (size & Qt::Vertical) {
        requestedHeight_ = outer.height();
        client.setHeight(outer.height() - margins.top() - margins.bottom());
    }
    window_->resize(client);
    applied_ = window_->size();
    fitRequestedSize();
}

void OuterGeometry::assumeFrameOf(const QWidget* other)
{
    frameSource_ = other;
}

bool OuterGeometry::eventFilter(QObject* watched, QEvent* event)
{
    // Some window systems add the frame only after the window is shown; it then moves.
    if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::Move)) {
        fitRequestedSize();
        fitAvailableArea();
    }
    return QObject::eventFilter(watched, event);
}

void OuterGeometry::fitAvailableArea()
{
    // Once, when the window is first framed: before that its outer size was reckoned without the
    // frame, which may then take it beyond the screen.
    if (fittedToScreen_ || !window_->isVisible() || window_->isMaximized() || window_->isFullScreen()) return;
    const QMargins margins = frameOf(*window_);
    if (margins.isNull()) return;
    fittedToScreen_ = true;
    const QScreen* screen = window_->screen();
    if (screen == nullptr) return;
    // At a fractional scale the frame's pixels can round up beyond its units: a unit of room for it.
    const qreal scale = window_->devicePixelRatioF();
    const int slack = scale == std::floor(scale) ? 0 : 1;
    const QRect area = screen->availableGeometry().adjusted(0, 0, -slack, -slack);
    const QRect outer = window_->frameGeometry();
    if (outer.width() <= area.width() && outer.height() <= area.height()) return;
    const QSize client = window_->size().boundedTo(area.size().shrunkBy(margins));
    window_->resize(client);
    applied_ = window_->size();
    const QSize framed = client.grownBy(margins);
    window_->move(std::clamp(outer.x(), area.x(), area.x() + area.width() - framed.width()),
                  std::clamp(outer.y(), area.y(), area.y() + area.height() - framed.height()));
}

void OuterGeometry::fitRequestedSize()
{
    if (!requestedWidth_ && !requestedHeight_) return;
    if (window_->size() != applied_) { // the operator sized the window since
        requestedWidth_.reset();
        requestedHeight_.reset();
        return;
    }
    const QMargins margins = frameOf(*window_);
    if (margins.isNull()) return; // not framed yet
    QSize client = window_->size();
    if (requestedWidth_) client.setWidth(*requestedWidth_ - margins.left() - margins.right());
    if (requestedHeight_) client.setHeight(*requestedHeight_ - margins.top() - margins.bottom());
    window_->resize(client);
    applied_ = window_->size();
    requestedWidth_.reset();
    requestedHeight_.reset();
}

QRect placeOnScreens(const StoredOuterBounds& stored, int titleBarHeight, const QList<QRect>& availableAreas,
                     qsizetype primary)
{
    // In 64 bits: the stored edges may add up beyond the 32-bit range.
    const qint64 left = stored.left;
    const qint64 top = stored.top;
    if (availableAreas.isEmpty()) // nothing to place it on: as stored, its far edges within the range
        return rectOf(left, top, std::min<qint64>(stored.width, qint64(std::numeric_limits<int>::max()) - left + 1),
                      std::min<qint64>(stored.height, qint64(std::numeric_limits<int>::max()) - top + 1));

    qsizetype chosen = primary >= 0 && primary < availableAreas.size() ? primary : 0;
    qint64 most = 0;
    for (qsizetype i = 0; i < availableAreas.size(); ++i) {
        const QRect& area = availableAreas[i];
        const qint64 held =
            overlap(left, stored.width, area.x(), area.width()) * overlap(top, stored.height, area.y(), area.height());
        if (held > most) {
            most = held;
            chosen = i;
        }
    }
    const QRect& area = availableAreas[chosen];
    const qint64 width = std::min<qint64>(stored.width, area.width());
    const qint64 height = std::min<qint64>(stored.height, area.height());
    const bool limited = width < stored.width || height < stored.height;

    const bool reachable = std::any_of(availableAreas.begin(), availableAreas.end(), [&](const QRect& screen) {
        return top >= screen.y() && top + titleBarHeight <= qint64(screen.y()) + screen.height() &&
               overlap(left, width, screen.x(), screen.width()) >= std::max<qint64>(1, std::min(width, GrabWidth));
    });
    if (reachable && !limited) return rectOf(left, top, width, height);

    const qint64 x = std::clamp(left, qint64(area.x()), std::max(qint64(area.x()), area.x() + area.width() - width));
    const qint64 y = std::clamp(top, qint64(area.y()), std::max(qint64(area.y()), area.y() + area.height() - height));
    return rectOf(x, y, width, height);
}

QRect placeOnScreens(const StoredOuterBounds& stored, const QWidget& window)
{
    const int framedTitleBar = frameOf(window).top();
    const int titleBar =
        framedTitleBar > 0 ? framedTitleBar : window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    QList<QRect> areas;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        areas.append(screen->availableGeometry());
    return placeOnScreens(stored, titleBar, areas, screens.indexOf(QGuiApplication::primaryScreen()));
}

} // namespace lumo
