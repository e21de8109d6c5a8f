#include "window/designfont.h"

#include <QFontInfo>
#include <QString>

namespace {
const QString DesignFamily = QStringLiteral("MS Sans Serif");
const QString LinuxFamily = QStringLiteral("Liberation Sans");
constexpr int DesignPixels = 11;

QFont pixelFont(const QString& family)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(DesignPixels);
    return font;
}

QString chosenFamily()
{
#ifdef Q_OS_WIN
    // Windows answers the design's name with its own MS Sans Serif, under whichever name.
    return DesignFamily;
#else
    // fontconfig answers every name with some font: only the family it really matched tells
    // whether the design font is there.
    const bool present = QFontInfo(pixelFont(DesignFamily)).family().compare(DesignFamily, Qt::CaseInsensitive) == 0;
    return present ? DesignFamily : LinuxFamily;
#endif
}
} // namespace

QFont designFont()
{
    static const QString family = chosenFamily();
    return pixelFont(family);
}
