#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include <optional>

namespace lumo {

// "hilfe.fnt": one record of the help list's font, 532 bytes packed without gaps,
// multi-byte integers little-endian:
//   0 reserved[256] (written as zeros, not read)   257 colour    int32
//   256 character set  uint8                        261 height    int32
//   265 name: length byte + 255 ANSI bytes          521 orientation int32 (tenths of a degree)
//   525 pitch  uint8 (0 default, 1 variable, 2 fixed)
//   526 size   int32 (points)                       530 style uint8 (bit 0 bold, 1 italic,
//   531 quality uint8 (0 default, 1 draft, 2 proof,      2 underline, 3 strike-out)
//       3 not antialiased, 4 antialiased, 5 ClearType, 6 ClearType natural)
// The fields are kept here in their own types; encode/decode do the byte layout, so the
// record reads and writes the same on any processor.
struct THelpFontRecord {
    quint8 charset = 1;                                 // the default character set
    qint32 color = static_cast<qint32>(0xFF000008);     // the system's window-text colour
    qint32 height = -13;                                // pixels; negative: without internal leading
    QByteArray name = QByteArrayLiteral("Courier New"); // ANSI bytes, at most 255
    qint32 orientation = 0;
    quint8 pitch = 0;
    qint32 size = 10;
    quint8 style = 0;
    quint8 quality = 0;

    friend bool operator==(const THelpFontRecord&, const THelpFontRecord&) = default;
};

inline constexpr qsizetype HelpFontRecordSize = 532;

namespace HelpFontStyle {
inline constexpr quint8 Bold = 0x01;
inline constexpr quint8 Italic = 0x02;
inline constexpr quint8 Underline = 0x04;
inline constexpr quint8 StrikeOut = 0x08;
} // namespace HelpFontStyle

// The design font of the help list: Courier New, 13 pixels high (10 points at 96 dpi), the
// default character set, the window-text colour, regular.
THelpFontRecord designHelpFontRecord();

// The 532 bytes of a record; a name longer than 255 bytes is cut to 255.
QByteArray encodeHelpFontRecord(const THelpFontRecord& record);
// The record in the first 532 bytes; no value when there are fewer.
std::optional<THelpFontRecord> decodeHelpFontRecord(QByteArrayView bytes);

// Reads the first record of the file; bytes after it are ignored. No value and `error` set
// when the file cannot be read or is shorter than one record.
std::optional<THelpFontRecord> loadHelpFontFile(const QString& path, QString& error);
// Creates or replaces the file with the one record, through a temporary file.
bool saveHelpFontFile(const QString& path, const THelpFontRecord& record, QString& error);

// The font the record describes: name, style, pitch, quality, and the size last, so the
// size decides (the height only counts when the record has no positive size). Values
// outside the record's ranges are passed on without complaint; only a size beyond what the
// font dialog offers (1638 points) is shown at that size, so a damaged file cannot tie up the
// font engine. The record itself keeps every value (see recordFromFont).
QFont fontFromRecord(const THelpFontRecord& record);

// The height the old font object gave a size in points at `dpi` pixels per inch, whatever the
// size: -size x dpi / 72, rounded (a size of 0 or less gives 0 or a positive cell height).
qint32 heightOfSize(qint32 size, int dpi);

// The record for a font of the list. What QFont cannot hold (character set, colour,
// orientation) comes from `kept`, the record the list's font was last loaded from or saved
// to; so does every field in which `font` does not differ from fontFromRecord(kept), so an
// unchanged font gives the same record back. The height follows the size at `dpi`
// (heightOfSize), as the old font object recomputed it.
THelpFontRecord recordFromFont(const QFont& font, const THelpFontRecord& kept, int dpi);

// The text colour of the record: an RGB colour 00BBGGRR, or a system colour FF0000nn taken
// from the palette (the window-text colour FF000008 is the palette's text colour). Anything
// else gives the palette's text colour.
QColor colourFromRecord(qint32 colour, const QPalette& palette);

} // namespace lumo
