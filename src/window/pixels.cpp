#include "window/pixels.h"

#include <QByteArray>
#include <QImage>
#include <QResource>

namespace lumo {

QPixmap pixmapFromPixels(const QString& resource, QSize size, PixelLayout layout)
{
    const int channels = layout == PixelLayout::Rgba ? 4 : 3;
    auto* pixels = new QByteArray(QResource(resource).uncompressedData());
    // Rows are unpadded: 5 RGB pixels take 15 bytes, where QImage would by default assume 16.
    const qsizetype rowBytes = qsizetype{size.width()} * channels;
    if (size.isEmpty() || pixels->size() != rowBytes * size.height()) {
        delete pixels;
        return {};
    }
    // The image reads the bytes where they are and lets them go with its last copy.
    const QImage image(
        reinterpret_cast<const uchar*>(pixels->constData()), size.width(), size.height(), rowBytes,
        layout == PixelLayout::Rgba ? QImage::Format_RGBA8888 : QImage::Format_RGB888,
        [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, pixels);
    return QPixmap::fromImage(image);
}

} // namespace lumo
