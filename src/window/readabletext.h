#pragma once

#include <QColor>
#include <QList>

class QWidget;

namespace lumo {

// Contrast of two colours as the accessibility guidelines reckon it: (L1 + 0.05) / (L2 + 0.05) of
// their relative luminances, the lighter one above; 1 for equal colours, 21 for black on white.
double contrastRatio(const QColor& a, const QColor& b);

// The text of each disabled field drawn dark enough to be read (at least `ratio` to its background),
// on the background that the style gives a disabled field, so that it still looks unlike the one
// that takes typing.
void makeDisabledTextReadable(const QList<QWidget*>& fields, double ratio = 7.0);

} // namespace lumo
