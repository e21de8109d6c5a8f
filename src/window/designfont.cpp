#include "window/designfont.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace lumo {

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
    // fontconfig answers every name with some font: only the families of the fonts really there
    // tell whether the design font is one of them (asked without loading a font of either).
    return QFontDatabase::families().contains(DesignFamily, Qt::CaseInsensitive) ? DesignFamily : LinuxFamily;
#endif
}
} // namespace

QFont designFont()
{
    static const QString family = chosenFamily();
    return pixelFont(family);
}

} // namespace lumo
