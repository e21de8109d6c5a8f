#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace lumo {

// The frame the window system drew around a window; none before it is shown.
QMargins frameOf(const QWidget& window);

// Places a top-level window by its outer bounds, frame included, as the settings file keeps
// them. The window system frames a window only once it is shown, so an outer size asked for
// before that is kept and applied when the frame is known; until then it is also what
// outerGeometry() reports, so the window does not grow by its frame from one run to the next.
class OuterGeometry : public QObject {
public:
    explicit OuterGeometry(QWidget* window);

    QRect outerGeometry() const;
    // Only the position, or only the width or height, where the rest stays as it is: a dimension
    // not asked for keeps the window's own outer value, its frame included.
    void setOuterGeometry(const QRect& outer, bool position = true,
                          Qt::Orientations size = Qt::Horizontal | Qt::Vertical);

    // Until it is framed itself, the window counts on the frame of `other`, a window of the same
    // kind that is framed already, so that one never shown still reports its outer size.
    void assumeFrameOf(const QWidget* other);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMargins frame() const;
    void fitRequestedSize();
    // A window larger than the available area of its screen, once framed, is made to fit it.
    void fitAvailableArea();

    QWidget* window_;
    QPointer<const QWidget> frameSource_;
    std::optional<int> requestedWidth_;
    std::optional<int> requestedHeight_;
    QSize applied_;
    bool fittedToScreen_ = false;
};

// Outer bounds as the settings file holds them: any 32-bit values, so that the right and bottom
// edges may lie beyond the 32-bit range.
struct StoredOuterBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Where a window stored at `stored` comes up among screens with the given available areas, as the
// window system restores a placement: it stays where it is while its title bar can be reached on
// a screen; otherwise, or when it is larger than the available area of the screen that holds most
// of it (the primary one when none does), it is limited to that area and moved into it.
QRect placeOnScreens(const StoredOuterBounds& stored, int titleBarHeight, const QList<QRect>& availableAreas,
                     qsizetype primary);

// The same on the screens of this desktop, for `window`, with its title bar as framed or, before
// that, as the style draws one.
QRect placeOnScreens(const StoredOuterBounds& stored, const QWidget& window);

} // namespace lumo
