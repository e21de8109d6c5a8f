#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace lumo {

// How the bare pixels of a picture are laid out: 8 bits a channel, rows top to bottom without
// padding, red first.
enum class PixelLayout {
    Rgb,  // opaque
    Rgba, // with transparency, not premultiplied
};

// A picture shipped among the resources as its bare pixels (scripts/make-pixels.sh writes them
// from the PNG files). The pictures shown the moment the window opens are shipped so: copying
// them costs the start-up a fraction of decoding PNG, and no image reader looks for its format
// plugins. A null pixmap when the resource is missing or its length does not fit the size.
QPixmap pixmapFromPixels(const QString& resource, QSize size, PixelLayout layout);

} // namespace lumo
