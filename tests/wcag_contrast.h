#pragma once

// Contrast as the accessibility guidelines reckon it, written out here apart from the program's own
// reckoning, so that a fault in that cannot pass its own check: the relative luminance of each
// colour from its linearised sRGB channels, then (lighter + 0.05) / (darker + 0.05).
#include <QColor>

#include <algorithm>
#include <cmath>

namespace wcag {

inline double relativeLuminance(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

inline double contrast(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace wcag
