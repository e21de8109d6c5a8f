// The pictures that the window shows the moment it opens, shipped as bare pixels: each is the PNG
// file it was written from, pixel for pixel, so that a drawing changed without
// scripts/make-pixels.sh shows here and not as a stale icon on the operator's taskbar.
#include "app/application.h"
#include "window/formhexdinzk.h"
#include "window/pixels.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>

using namespace lumo;

namespace {

// The picture as the window system gets it: a pixmap, in the format the platform paints from.
QImage asShown(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage png(const QString& name)
{
    return asShown(QPixmap::fromImage(QImage(QStringLiteral(LUMO_RESOURCES "/") + name)));
}

} // namespace

class TestPixels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programIconIsTheDrawnIcon_data();
    void programIconIsTheDrawnIcon();
    void windowShowsTheTransponderPicture();
    void pixelsThatDoNotFitAreRefused();
};

void TestPixels::programIconIsTheDrawnIcon_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 24, 32, 48, 256})
        QTest::addRow("%d pixels", size) << size;
}

void TestPixels::programIconIsTheDrawnIcon()
{
    QFETCH(int, size);
    const QIcon icon = lumo::programIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage drawn = png(QStringLiteral("icons/lumo-%1.png").arg(size));
    QVERIFY(!drawn.isNull());
    QCOMPARE(asShown(icon.pixmap(QSize(size, size))), drawn);
}

void TestPixels::windowShowsTheTransponderPicture()
{
    TFormHexDinZK form;
    const auto* picture = form.findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(picture);
    const QImage drawn = png(QStringLiteral("transponder.png"));
    QVERIFY(!drawn.isNull());
    QCOMPARE(picture->size(), drawn.size());
    QCOMPARE(asShown(picture->pixmap()), drawn);
}

void TestPixels::pixelsThatDoNotFitAreRefused()
{
    // Too few bytes for the size, too many, none at all.
    QVERIFY(pixmapFromPixels(QStringLiteral(":/lumo/icons/lumo-16.rgba"), {24, 24}, PixelLayout::Rgba).isNull());
    QVERIFY(pixmapFromPixels(QStringLiteral(":/lumo/icons/lumo-16.rgba"), {16, 16}, PixelLayout::Rgb).isNull());
    QVERIFY(pixmapFromPixels(QStringLiteral(":/lumo/icons/lumo-17.rgba"), {17, 17}, PixelLayout::Rgba).isNull());
    QVERIFY(!pixmapFromPixels(QStringLiteral(":/lumo/icons/lumo-16.rgba"), {16, 16}, PixelLayout::Rgba).isNull());
}

QTEST_MAIN(TestPixels)
#include "test_pixels.moc"
