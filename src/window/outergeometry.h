#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// Places a top-level window by its outer bounds, frame included, as the settings file keeps
// them. The window system frames a window only once it is shown, so an outer size asked for
// before that is kept and applied when the frame is known; until then it is also what
// outerGeometry() reports, so the window does not grow by its frame from one run to the next.
class OuterGeometry : public QObject {
public:
    explicit OuterGeometry(QWidget* window);

    QRect outerGeometry() const;
    // Only the position, or only the size, where the other stays as it is.
    void setOuterGeometry(const QRect& outer, bool position = true, bool size = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitRequestedSize();

    QWidget* window_;
    std::optional<QSize> requested_;
    QSize applied_;
};
