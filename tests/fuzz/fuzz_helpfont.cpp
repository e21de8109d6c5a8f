// Any bytes as "hilfe.fnt": the loader never traps; a record that loads saves to the same 532
// bytes (reserved bytes and the bytes after the name are written as zeros); a record taken into
// the list's font and back keeps every field, the height following the size (whatever its sign); and a font the
// operator then chooses (a change picked by the reserved bytes, which the record ignores) is the
// list's font again after saving and loading, with the fields the font cannot show unchanged.
#include "platform/helpfont.h"

#include <QByteArray>
#include <QFont>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace lumo;

namespace {

void require(bool condition)
{
    if (!condition) std::abort();
}

// The height the old font object gave a size at 96 pixels per inch: -MulDiv(size, 96, 72),
// where MulDiv gives -1 when the result does not fit.
qint32 heightAt96Dpi(qint32 size)
{
    const double exact = std::round(static_cast<double>(size) * 96.0 / 72.0);
    if (exact > 2147483647.0 || exact < -2147483648.0) return 1;
    return exact == -2147483648.0 ? std::numeric_limits<qint32>::min() : -static_cast<qint32>(exact);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<THelpFontRecord> record = decodeHelpFontRecord(bytes);
    require(record.has_value() == (size >= static_cast<std::size_t>(HelpFontRecordSize)));
    if (!record) return 0;

    QByteArray canonical = bytes.left(HelpFontRecordSize);
    std::memset(canonical.data(), 0, 256);
    const int nameLength = static_cast<std::uint8_t>(canonical[265]);
    std::memset(canonical.data() + 266 + nameLength, 0, static_cast<std::size_t>(255 - nameLength));
    const QByteArray saved = encodeHelpFontRecord(*record);
    require(saved == canonical);
    require(decodeHelpFontRecord(saved) == record);

    const QFont font = fontFromRecord(*record);
    THelpFontRecord back = recordFromFont(font, *record, 96);
    require(back.height == heightAt96Dpi(record->size));
    back.height = record->height;
    require(back == *record);

    // The operator chooses from the list's font as the window shows it: loading recomputes the
    // height from the size, so a record's own height (size 0 or less) does not reach the list.
    THelpFontRecord shown = *record;
    shown.height = heightAt96Dpi(record->size);
    QFont chosen = fontFromRecord(shown);
    const auto what = static_cast<std::uint8_t>(bytes[0]);
    const auto amount = static_cast<std::uint8_t>(bytes[1]);
    if (what & 0x01) chosen.setBold(!chosen.bold());
    if (what & 0x02) chosen.setItalic(!chosen.italic());
    if (what & 0x04) chosen.setPointSize(1 + amount);
    if (what & 0x08) {
        QString family;
        for (int i = 2; i < 2 + amount % 40; ++i)
            family += QLatin1Char(static_cast<char>('A' + static_cast<std::uint8_t>(bytes[i]) % 26));
        chosen.setFamilies({family});
    }
    if (what & 0x10) chosen.setFixedPitch(!chosen.fixedPitch());
    if (what & 0x20) chosen.setUnderline(!chosen.underline());
    if (what & 0x40) chosen.setStrikeOut(!chosen.strikeOut());
    if (what & 0x80) chosen.setStyleStrategy(QFont::NoAntialias);
    const THelpFontRecord saved2 = recordFromFont(chosen, shown, 96);
    require(saved2.charset == record->charset && saved2.color == record->color &&
            saved2.orientation == record->orientation);
    const std::optional<THelpFontRecord> loaded = decodeHelpFontRecord(encodeHelpFontRecord(saved2));
    require(loaded == saved2);
    const QFont again = fontFromRecord(*loaded);
    require(again.family() == chosen.family());
    require(again.bold() == chosen.bold() && again.italic() == chosen.italic());
    require(again.underline() == chosen.underline() && again.strikeOut() == chosen.strikeOut());
    require(again.fixedPitch() == chosen.fixedPitch());
    require(again.styleStrategy() == chosen.styleStrategy());
    require(again.pointSizeF() == chosen.pointSizeF() && again.pixelSize() == chosen.pixelSize());
    return 0;
}
