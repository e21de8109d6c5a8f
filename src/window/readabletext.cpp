#include "window/readabletext.h"

#include <QList>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace lumo {

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void makeDisabledTextReadable(const QList<QWidget*>& fields, double ratio)
{
    // Fields of one window share the style's colours: each pair of them is worked out once.
    QColor background;
    QColor styleText;
    QColor text;
    for (QWidget* field : fields) {
        QPalette palette = field->palette();
        if (palette.color(QPalette::Disabled, QPalette::Base) != background ||
            palette.color(QPalette::Disabled, QPalette::Text) != styleText) {
            background = palette.color(QPalette::Disabled, QPalette::Base);
            styleText = palette.color(QPalette::Disabled, QPalette::Text);
            text = styleText;
            // Towards black on a light background, towards white on a dark one, a step at a time,
            // so that the text keeps as much of the style's grey as the contrast allows.
            const bool light = luminance(background) > 0.18;
            for (int step = 0; step < 64 && contrastRatio(text, background) < ratio; ++step)
                text = light ? text.darker(110) : text.lighter(110);
            if (contrastRatio(text, background) < ratio) text = light ? QColor(Qt::black) : QColor(Qt::white);
        }
        palette.setColor(QPalette::Disabled, QPalette::Text, text);
        field->setPalette(palette);
    }
}

} // namespace lumo
