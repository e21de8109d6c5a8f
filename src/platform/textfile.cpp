/*
 * Turns the bytes of text files into lines and lines back into bytes. Both reading paths pick an
 * encoding first, a byte-order mark deciding before the ANSI fallback, and both end in
 * splitTextLines. The path for lists also looks for UTF-16 without a mark and refuses bytes with
 * too many zeros, while the plain path cuts the text at its first NUL. Nothing is kept between
 * calls; a failed read comes back as an empty optional with the reason in `error`.
 */
#include "platform/textfile.h"

#include "platform/ansi.h"
#include "platform/files.h"

#include <QStringDecoder>

#include <algorithm>

namespace lumo {

namespace {

QString decodeText(QByteArrayView bytes)
{
    // The size is checked first, so a file shorter than the mark is never read past its end. The
    // bytes are compared as unsigned because a plain char may be signed, and 0xEF would then not
    // match.
    const auto startsWith = [&](std::initializer_list<unsigned char> mark) {
        if (bytes.size() < qsizetype(mark.size())) return false;
        qsizetype i = 0;
        for (unsigned char m : mark)
            if (static_cast<unsigned char>(bytes[i++]) != m) return false;
        return true;
    };
    const auto decodeWith = [&](QStringConverter::Encoding encoding, qsizetype markLength) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        return QString(decoder(bytes.sliced(markLength)));
    };
    // No mark is the beginning of another, so the order of these tests does not matter.
    if (startsWith({0xEF, 0xBB, 0xBF})) return decodeWith(QStringConverter::Utf8, 3);
    if (startsWith({0xFF, 0xFE})) return decodeWith(QStringConverter::Utf16LE, 2);
    if (startsWith({0xFE, 0xFF})) return decodeWith(QStringConverter::Utf16BE, 2);
    return fromAnsi(bytes);
}

bool hasByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

} // namespace

std::optional<QStringConverter::Encoding> unmarkedUtf16(QByteArrayView bytes)
{
    constexpr qsizetype start = 512;
    const qsizetype pairs = std::min(bytes.size(), start) / 2;
    // Without this, input of 0 or 1 bytes would pass the test below as 0 >= 0 and count as UTF-16
    // LE.
    if (pairs == 0) return std::nullopt;
    qsizetype zeroFirst = 0;
    qsizetype zeroSecond = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        zeroFirst += bytes[2 * i] == 0;
        zeroSecond += bytes[2 * i + 1] == 0;
    }
    // A few other characters (umlauts, a euro sign) have no zero byte; nine in ten is plain.
    const auto plain = [pairs](qsizetype zeros, qsizetype others) { return zeros * 10 >= pairs * 9 && others == 0; };
    // In UTF-16 LE the zero is the second byte of a Latin character, in BE the first. With 256
    // pairs at least 231 must have it (2310 >= 2304), and a single zero on the other side rules
    // the encoding out.
    if (plain(zeroSecond, zeroFirst)) return QStringConverter::Utf16LE;
    if (plain(zeroFirst, zeroSecond)) return QStringConverter::Utf16BE;
    return std::nullopt;
}

std::optional<QStringList> decodeListLines(QByteArrayView bytes, QString& error)
{
    if (hasByteOrderMark(bytes)) return splitTextLines(decodeText(bytes));
    if (const std::optional<QStringConverter::Encoding> utf16 = unmarkedUtf16(bytes)) {
        QStringDecoder decoder(*utf16, QStringConverter::Flag::Stateless);
        return splitTextLines(decoder(bytes));
    }
    // Zero bytes in every line of the start, without the pattern of UTF-16: no text this reads
    // (UTF-32, a document of a word processor, a picture). A stray NUL is a fault of its line.
    const qsizetype start = std::min<qsizetype>(bytes.size(), 512);
    qsizetype zeros = 0;
    for (qsizetype i = 0; i < start; ++i)
        zeros += bytes[i] == 0;
    // Of 512 bytes, 128 zeros still pass and 129 are refused. Latin text in UTF-32 has three zeros
    // in four bytes, 384 of 512. Empty input gives 0 > 0 and goes on to yield no lines.
    if (zeros * 4 > start) {
        error = QStringLiteral("kein Text in einer bekannten Codierung");
        return std::nullopt;
    }
    return splitTextLines(fromAnsi(bytes));
}

std::optional<QStringList> loadListLines(const QString& path, QString& error)
{
    const std::optional<QByteArray> bytes = readWholeFile(path, error);
    if (!bytes) return std::nullopt;
    QString reason;
    std::optional<QStringList> lines = decodeListLines(*bytes, reason);
    // decodeListLines knows no path, so its bare reason is put into a message with the path here.
    if (!lines) error = cannotReadMessage(path, reason);
    return lines;
}

QStringList decodeTextLines(QByteArrayView bytes)
{
    QString text = decodeText(bytes);
    // Cut before splitting, so the lines after the NUL go too, not just the rest of its own line.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) text.truncate(nul);
    return splitTextLines(text);
}

QStringList splitTextLines(const QString& text)
{
    // Read through a view: indexing the string itself would check at every character whether
    // it has to be copied before a write.
    const QStringView all(text);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = all.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = all[i].unicode();
        if (c != u'\r' && c != u'\n') continue;
        lines << all.sliced(start, i - start).toString();
        // Steps over the LF of a CR LF, which would otherwise add an empty line. "a\r\n\nb" gives
        // "a", "" and "b".
        if (c == u'\r' && i + 1 < size && all[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < size) lines << all.sliced(start).toString();
    return lines;
}

bool isLineBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

// Returns a view into the caller's characters, which must outlive it. In a line of blanks alone
// the first loop runs up to `last`, the second does not run, and the result is empty.
QStringView trimmedBlanks(QStringView line)
{
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && isLineBlank(line[first]))
        ++first;
    while (last > first && isLineBlank(line[last - 1]))
        --last;
    return line.sliced(first, last - first);
}

std::optional<QStringList> loadTextLines(const QString& path, QString& error)
{
    const std::optional<QByteArray> bytes = readWholeFile(path, error);
    if (!bytes) return std::nullopt;
    return decodeTextLines(*bytes);
}

// An empty list gives no bytes. A line that itself holds a CR or LF would be read back as more
// than one.
QByteArray encodeTextLines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines) {
        out += toAnsi(line);
        out += "\r\n";
    }
    return out;
}

bool saveTextLines(const QString& path, const QStringList& lines, QString& error)
{
    return writeWholeFile(path, encodeTextLines(lines), error);
}

} // namespace lumo
