/*
 * Keeps a font description as a fixed-size binary record and maps it to and from QFont. Loading
 * reads the bytes and decodes them into a THelpFontRecord, which fontFromRecord and
 * colourFromRecord turn into Qt's types; saving encodes the record and writes the file.
 * recordFromFont starts from the record kept so far and compares fonts, so that details QFont
 * cannot express survive a change of something else. Encoder and decoder share one set of offsets
 * and must change together.
 */
#include "platform/helpfont.h"

#include "platform/ansi.h"
#include "platform/files.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace lumo {

namespace {

// Byte positions in the record. The name is a length byte at 265 followed by 255 bytes of room,
// which ends just before the orientation at 521; the static_asserts below hold both this and the
// total size.
constexpr qsizetype OffsetCharset = 256;
constexpr qsizetype OffsetColor = 257;
constexpr qsizetype OffsetHeight = 261;
constexpr qsizetype OffsetName = 265;
constexpr qsizetype NameCapacity = 255;
constexpr qsizetype OffsetOrientation = 521;
constexpr qsizetype OffsetPitch = 525;
constexpr qsizetype OffsetSize = 526;
constexpr qsizetype OffsetStyle = 530;
constexpr qsizetype OffsetQuality = 531;
static_assert(OffsetQuality + 1 == HelpFontRecordSize);
static_assert(OffsetName + 1 + NameCapacity == OffsetOrientation);

void putInt32(QByteArray& bytes, qsizetype offset, qint32 value)
{
    // The Qt endian functions work on raw bytes, so odd offsets such as 257 need no alignment, and
    // the file is the same on big-endian machines.
    qToLittleEndian(value, bytes.data() + offset);
}

qint32 getInt32(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<qint32>(bytes.data() + offset);
}

quint8 getByte(QByteArrayView bytes, qsizetype offset)
{
    return static_cast<quint8>(bytes[offset]);
}

// MulDiv of the old platform: a * b / c rounded half away from zero, and -1 when c is 0 or
// the result does not fit into 32 bits.
qint32 mulDiv(qint32 a, qint32 b, qint32 c)
{
    if (c == 0) return -1;
    // The product is formed in 64 bits because two 32-bit factors can exceed 32 bits before the
    // division brings the result back into range.
    const double rounded = std::round(static_cast<double>(qint64(a) * b) / c);
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max()) return -1;
    return static_cast<qint32>(rounded);
}

// The largest size the font dialog offers. A damaged record may ask for more; the list then
// shows this size instead of tying up the font engine, while the record keeps its value.
constexpr int LargestShownPointSize = 1638;
// Four pixels to three points, as at 96 dpi: 1638 points are 2184 pixels.
constexpr int LargestShownPixelSize = LargestShownPointSize * 4 / 3;

QFont::StyleStrategy strategyOfQuality(quint8 quality)
{
    switch (quality) {
    case 2:
        return QFont::PreferQuality;
    case 3:
        return QFont::NoAntialias;
    // 4, 5 and 6 fall together here, and qualityOfStrategy gives 4 for all of them. recordFromFont
    // therefore compares strategies, not qualities, so that a stored 5 or 6 is not rewritten
    // without need.
    case 4:
    case 5:
    case 6:
        return QFont::PreferAntialias;
    default:
        return QFont::PreferDefault;
    }
}

std::optional<quint8> qualityOfStrategy(QFont::StyleStrategy strategy)
{
    // A strategy can combine several flags, so bits are tested rather than values compared, and
    // the first match wins.
    if (strategy & QFont::NoAntialias) return quint8(3);
    if (strategy & QFont::PreferAntialias) return quint8(4);
    if (strategy & QFont::PreferQuality) return quint8(2);
    return std::nullopt; // the font asks nothing in particular
}

quint8 styleBitsOf(const QFont& font)
{
    quint8 bits = 0;
    // Any weight from Bold upwards counts as bold; a semi-bold font is stored as not bold.
    if (font.weight() >= QFont::Bold) bits |= HelpFontStyle::Bold;
    if (font.italic()) bits |= HelpFontStyle::Italic;
    if (font.underline()) bits |= HelpFontStyle::Underline;
    if (font.strikeOut()) bits |= HelpFontStyle::StrikeOut;
    return bits;
}

} // namespace

qint32 heightOfSize(qint32 size, int dpi)
{
    // Size 10 at 96 dpi is 13.33, rounded to 13, and gives the height -13. If the product is too
    // large, mulDiv's -1 comes out as height 1.
    const qint32 scaled = mulDiv(size, dpi, 72);
    // The old platform's negation wraps for the one value without a positive counterpart.
    return scaled == std::numeric_limits<qint32>::min() ? scaled : -scaled;
}

THelpFontRecord designHelpFontRecord()
{
    return THelpFontRecord{};
}

QByteArray encodeHelpFontRecord(const THelpFontRecord& record)
{
    // Starts as zeros, so the bytes before the charset and the unused end of the name have a fixed
    // value in the file.
    QByteArray bytes(HelpFontRecordSize, '\0');
    bytes[OffsetCharset] = static_cast<char>(record.charset);
    putInt32(bytes, OffsetColor, record.color);
    putInt32(bytes, OffsetHeight, record.height);
    // Cut to 255 bytes so that the length fits its single byte and the copy cannot run into the
    // orientation field.
    const QByteArray name = record.name.left(NameCapacity);
    bytes[OffsetName] = static_cast<char>(name.size());
    std::memcpy(bytes.data() + OffsetName + 1, name.constData(), static_cast<std::size_t>(name.size()));
    putInt32(bytes, OffsetOrientation, record.orientation);
    bytes[OffsetPitch] = static_cast<char>(record.pitch);
    putInt32(bytes, OffsetSize, record.size);
    bytes[OffsetStyle] = static_cast<char>(record.style);
    bytes[OffsetQuality] = static_cast<char>(record.quality);
    return bytes;
}

std::optional<THelpFontRecord> decodeHelpFontRecord(QByteArrayView bytes)
{
    // A longer input is accepted and its surplus ignored; a shorter one gives no record, which
    // makes the fixed offsets below valid.
    if (bytes.size() < HelpFontRecordSize) return std::nullopt;
    THelpFontRecord record;
    record.charset = getByte(bytes, OffsetCharset);
    record.color = getInt32(bytes, OffsetColor);
    record.height = getInt32(bytes, OffsetHeight);
    const quint8 nameLength = getByte(bytes, OffsetName);
    // The length byte is at most 255, so even a damaged one keeps the slice inside the size
    // checked above.
    record.name = bytes.sliced(OffsetName + 1, nameLength).toByteArray();
    record.orientation = getInt32(bytes, OffsetOrientation);
    record.pitch = getByte(bytes, OffsetPitch);
    record.size = getInt32(bytes, OffsetSize);
    record.style = getByte(bytes, OffsetStyle);
    record.quality = getByte(bytes, OffsetQuality);
    return record;
}

std::optional<THelpFontRecord> loadHelpFontFile(const QString& path, QString& error)
{
    const std::optional<QByteArray> bytes = readFileStart(path, HelpFontRecordSize, error);
    if (!bytes) return std::nullopt;
    // A file that is too short still reads without an error, so the shortage shows only here and
    // the message is written below.
    std::optional<THelpFontRecord> record = decodeHelpFontRecord(*bytes);
    if (!record)
        error = cannotReadMessage(
            path, QStringLiteral("Die Datei ist mit %1 Bytes kürzer als die %2 Bytes der Schriftangabe.")
                      .arg(bytes->size())
                      .arg(HelpFontRecordSize));
    return record;
}

bool saveHelpFontFile(const QString& path, const THelpFontRecord& record, QString& error)
{
    return writeWholeFile(path, encodeHelpFontRecord(record), error);
}

QFont fontFromRecord(const THelpFontRecord& record)
{
    QFont font;
    // The record holds the name as bytes in the ANSI code page; recordFromFont converts it back
    // with toAnsi.
    font.setFamilies({fromAnsi(record.name)});
    font.setWeight((record.style & HelpFontStyle::Bold) ? QFont::Bold : QFont::Normal);
    font.setItalic(record.style & HelpFontStyle::Italic);
    font.setUnderline(record.style & HelpFontStyle::Underline);
    font.setStrikeOut(record.style & HelpFontStyle::StrikeOut);
    font.setFixedPitch(record.pitch == 2);
    font.setStyleStrategy(strategyOfQuality(record.quality));
    // The size last: it decides, as it did for the old font object.
    if (record.size > 0)
        font.setPointSize(std::min<qint32>(record.size, LargestShownPointSize));
    else if (record.height != 0)
        font.setPixelSize(static_cast<int>(std::min<qint64>(std::abs(qint64(record.height)), LargestShownPixelSize)));
    return font;
}

THelpFontRecord recordFromFont(const QFont& font, const THelpFontRecord& kept, int dpi)
{
    // The new font is compared with what the kept record looks like as a QFont, not with the
    // record itself. A stored size of 5000, shown as 1638, thus stays 5000 unless the size was
    // really changed.
    const QFont was = fontFromRecord(kept);
    THelpFontRecord record = kept;

    if (font.family() != was.family()) record.name = toAnsi(font.family()).left(NameCapacity);

    const quint8 styleBits = styleBitsOf(font);
    // Replaces the lower four bits with the font's styles and keeps the upper four as they were
    // stored.
    if (styleBits != styleBitsOf(was)) record.style = static_cast<quint8>((kept.style & 0xF0) | styleBits);

    if (font.fixedPitch() != was.fixedPitch()) record.pitch = font.fixedPitch() ? 2 : 0;

    const QFont::StyleStrategy strategy = font.styleStrategy();
    // When the new strategy asks for nothing in particular, qualityOfStrategy gives no value and
    // the stored quality stays.
    if (strategy != was.styleStrategy())
        if (const std::optional<quint8> quality = qualityOfStrategy(strategy)) record.quality = *quality;

    // QFont reports -1 for whichever unit was not used to set the size, so both are compared to
    // notice a change of unit as well.
    const bool sameSize = font.pointSizeF() == was.pointSizeF() && font.pixelSize() == was.pixelSize();
    if (!sameSize) {
        // Fractions are rounded to whole points, 10.5 to 11; a pixel size is converted through
        // dpi, so 16 pixels at 96 dpi become 12 points.
        if (font.pointSizeF() > 0)
            record.size = static_cast<qint32>(std::lround(font.pointSizeF()));
        else if (font.pixelSize() > 0 && dpi > 0)
            record.size = mulDiv(font.pixelSize(), 72, dpi);
    }
    if (dpi > 0) record.height = heightOfSize(record.size, dpi);
    return record;
}

QColor colourFromRecord(qint32 colour, const QPalette& palette)
{
    // Unsigned, because values with the top byte FF are negative as qint32 and the masks and
    // shifts below work on plain bits.
    const auto value = static_cast<quint32>(colour);
    // A zero top byte marks a direct colour with red in the lowest byte: 0x000000FF is pure red,
    // 0x00FF0000 pure blue.
    if ((value & 0xFF000000u) == 0)
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    // A system colour has FF on top, zeros in the middle and its index in the low byte, so
    // 0xFF00000D is index 13, the highlight. Other patterns get the normal text colour.
    if ((value & 0xFFFFFF00u) != 0xFF000000u) return palette.color(QPalette::Text);
    switch (value & 0xFF) {
    case 5: // window background
        return palette.color(QPalette::Base);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 23: // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return palette.color(QPalette::ToolTipBase);
    case 26: // link
        return palette.color(QPalette::Link);
    default: // 8, the window text, and the rest
        return palette.color(QPalette::Text);
    }
}

} // namespace lumo
