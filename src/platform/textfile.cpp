#include "platform/textfile.h"

#include "platform/ansi.h"
#include "platform/files.h"

#include <QStringDecoder>

namespace lumo {

namespace {

QString decodeText(QByteArrayView bytes)
{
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
    if (startsWith({0xEF, 0xBB, 0xBF})) return decodeWith(QStringConverter::Utf8, 3);
    if (startsWith({0xFF, 0xFE})) return decodeWith(QStringConverter::Utf16LE, 2);
    if (startsWith({0xFE, 0xFF})) return decodeWith(QStringConverter::Utf16BE, 2);
    return fromAnsi(bytes);
}

} // namespace

QStringList decodeTextLines(QByteArrayView bytes)
{
    QString text = decodeText(bytes);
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
