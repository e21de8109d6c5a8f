// Any bytes as "hilfe.fnt": the loader never traps; a record that loads saves to the same 532
// bytes (reserved bytes and the bytes after the name are written as zeros); and a record taken
// into the list's font and back keeps every field, the height following the size.
#include "platform/helpfont.h"

#include <QByteArray>
#include <QFont>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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
    return exact > 2147483647.0 ? 1 : -static_cast<qint32>(exact);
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
    require(back.height == (record->size > 0 ? heightAt96Dpi(record->size) : record->height));
    back.height = record->height;
    require(back == *record);
    return 0;
}
