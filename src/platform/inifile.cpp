/*
 * Holds a profile file as a list of lines, each with its raw bytes beside the section or key read
 * from them, so lines that are not changed go back as they were. The constructor settles the
 * encoding by the byte-order mark, splits the bytes and parses each line. Lookups find a section's
 * range of lines first and then the key inside it, helped by two sorted lists of line numbers, one
 * for headers and one for lines that are not blank. Writes change the lines in memory and keep
 * those lists in step; the disk is touched by load() and save().
 */
#include "platform/inifile.h"

#include "platform/ansi.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <limits>

namespace lumo {

// Takes leading blanks, one sign, then decimal digits or hexadecimal ones after "0x", "x" or "$":
// "-0x1F" gives -31. Everything after that must be a digit, so "12 " and "12abc" give no value, as
// do an empty text, a lone sign and a bare "0x".
std::optional<qint32> parseProfileInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    const QStringView rest = text.sliced(i);
    if (rest.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        i += 2;
    } else if (rest.startsWith(u'x', Qt::CaseInsensitive) || rest.startsWith(u'$')) {
        base = 16;
        i += 1;
    }
    if (i >= text.size()) return std::nullopt;

    // The magnitude may reach 2^31 for the most negative value.
    const qint64 limit = negative ? qint64(std::numeric_limits<qint32>::max()) + 1 : std::numeric_limits<qint32>::max();
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is. "-2147483648" passes, "2147483648" does not.
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<qint32>(negative ? -magnitude : magnitude);
}

namespace {

constexpr char Utf8Mark[] = "\xEF\xBB\xBF";
constexpr char Utf16LEMark[] = "\xFF\xFE";
constexpr char Utf16BEMark[] = "\xFE\xFF";

// The profile functions strip blanks and tabs (and the other ASCII white space) around names
// and values, nothing else: a non-breaking space is part of the text.
bool isProfileBlank(QChar c)
{
    return isLineBlank(c);
}

} // namespace

// Works on the raw bytes without decoding them; empty content counts as blank.
bool IniFile::isBlank(QByteArrayView content) const
{
    if (encoding_ == Encoding::Ansi) {
        for (const char c : content)
            if (!isProfileBlank(QLatin1Char(c))) return false;
        return true;
    }
    // A blank of UTF-16 is its ASCII byte beside a zero, in the file's order.
    const qsizetype low = encoding_ == Encoding::Utf16LE ? 0 : 1;
    // With `low` 0 the character's byte is at i and the zero at i + 1; with `low` 1 they change
    // places.
    for (qsizetype i = 0; i + 1 < content.size(); i += 2)
        if (content[i + 1 - low] != 0 || !isProfileBlank(QLatin1Char(content[i + low]))) return false;
    return true;
}

QStringConverter::Encoding IniFile::utf16() const
{
    return encoding_ == Encoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

QString IniFile::decoded(QByteArrayView content) const
{
    if (encoding_ == Encoding::Ansi) return fromAnsi(content);
    QStringDecoder decoder(utf16(), QStringConverter::Flag::Stateless);
    return decoder(content);
}

QByteArray IniFile::encoded(const QString& text) const
{
    if (encoding_ == Encoding::Ansi) return toAnsi(text);
    // No byte-order mark comes out here, as each line is encoded by itself; bytes() puts the mark
    // once at the front.
    QStringEncoder encoder(utf16(), QStringConverter::Flag::Stateless);
    return encoder(text);
}

IniFile::Line IniFile::parsed(QByteArray content, QByteArrayView end, bool firstLine) const
{
    // The raw content is stored before anything is judged. A blank line, a comment or a line that
    // fits no form returns early with kind, name and value at their defaults, so it is still
    // written back but no lookup matches it.
    Line parsedLine;
    parsedLine.content = std::move(content);
    parsedLine.end = end;
    // The view is taken of the line's own copy, because `content` has been moved from.
    QByteArrayView bytes(parsedLine.content);
    // A hand editor may have put a UTF-8 byte-order mark in front of the first line.
    if (firstLine && encoding_ == Encoding::Ansi && bytes.startsWith(Utf8Mark)) bytes = bytes.sliced(3);
    if (isBlank(bytes)) return parsedLine; // most lines of a padded file: nothing to decode
    const QString text = decoded(bytes);
    const QStringView line = trimmedBlanks(text);
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) return parsedLine;
    // As the profile functions read it: the name reaches to the last "]" of the line, and a line
    // without one is no section header, so the keys after it stay in the section before.
    if (line.startsWith(u'[')) {
        const qsizetype close = line.lastIndexOf(u']');
        if (close < 0) return parsedLine;
        parsedLine.kind = Kind::Section;
        // "[a]b]" gives the name "a]b"; blanks just inside the brackets are dropped.
        parsedLine.name = trimmedBlanks(line.sliced(1, close - 1)).toString();
        return parsedLine;
    }
    const qsizetype equals = line.indexOf(u'=');
    // A line without "=" or beginning with it is no key. The first "=" divides, so "a=b=c" is the
    // key "a" with the value "b=c".
    if (equals <= 0) return parsedLine;
    parsedLine.kind = Kind::Key;
    parsedLine.name = trimmedBlanks(line.first(equals)).toString();
    // One pair of equal quotes is taken off after trimming, so blanks inside them survive. The
    // size test keeps a value of a single quote character from matching itself as both ends.
    QStringView value = trimmedBlanks(line.sliced(equals + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    parsedLine.value = value.toString();
    return parsedLine;
}

IniFile::IniFile(const QByteArray& bytes)
{
    // The lines are found by their characters: a byte of a UTF-16 character is no line end.
    qsizetype unit = 1;
    qsizetype first = 0;
    if (bytes.startsWith(Utf16LEMark) || bytes.startsWith(Utf16BEMark)) {
        encoding_ = bytes.startsWith(Utf16LEMark) ? Encoding::Utf16LE : Encoding::Utf16BE;
        unit = 2;
        first = 2;
    }
    // Rounded down to whole characters: 7 bytes with a UTF-16 mark give 2 + 5 / 2 * 2 = 6, and the
    // seventh is kept in `oddByte_` for bytes() to put back. In ANSI nothing is left over.
    const qsizetype size = first + (bytes.size() - first) / unit * unit;
    oddByte_ = bytes.sliced(size);
    const auto character = [&](qsizetype i) -> char16_t {
        // Through unsigned char, since plain char may be signed and a byte from 80 up would turn
        // into a different character.
        if (encoding_ == Encoding::Ansi) return static_cast<unsigned char>(bytes[i]);
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return encoding_ == Encoding::Utf16LE ? char16_t(a | b << 8) : char16_t(b | a << 8);
    };
    // Room for the lines a write adds, so that adding them moves no line of a large file.
    lines_.reserve(bytes.count('\n') + bytes.count('\r') + 64);
    qsizetype start = first;
    for (qsizetype i = first; i < size; i += unit) {
        const char16_t c = character(i);
        if (c != u'\r' && c != u'\n') continue;
        QByteArrayView end = c == u'\n' ? "\n" : "\r";
        // CR LF is one line end, while LF CR is two and gives an empty line between them.
        if (c == u'\r' && i + unit < size && character(i + unit) == u'\n') end = "\r\n";
        lines_.append(parsed(bytes.mid(start, i - start), end, lines_.isEmpty()));
        // Steps over the LF of a CR LF pair, by two bytes in UTF-16; otherwise it would count as
        // another line.
        i += (end.size() - 1) * unit;
        start = i + unit;
    }
    // The rest after the last line end becomes a line with an empty end. A file that closes with a
    // line end gets no extra empty line.
    if (start < size) lines_.append(parsed(bytes.mid(start, size - start), {}, lines_.isEmpty()));
    indexLines();
}

// Fills both lists in ascending order, which the binary searches in findKey(), insertLine() and
// writeString() depend on. Headers and comments count as filled lines too.
void IniFile::indexLines()
{
    sectionLines_.clear();
    filledLines_.clear();
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section) sectionLines_.append(i);
        if (!isBlank(lines_[i].content)) filledLines_.append(i);
    }
}

bool IniFile::load(const QString& path, QString& error)
{
    // A missing file is no error: the object becomes empty and the call succeeds. On the failures
    // below the object keeps its earlier content.
    if (!QFileInfo::exists(path)) {
        *this = IniFile();
        return true;
    }
    const std::optional<QByteArray> bytes = readWholeFile(path, error);
    if (!bytes) return false;
    // The constructor would take a file without a UTF-16 mark as ANSI, so this case has to be
    // caught before it.
    if (!bytes->startsWith(Utf16LEMark) && !bytes->startsWith(Utf16BEMark) && unmarkedUtf16(*bytes)) {
        error = cannotReadMessage(
            path, QStringLiteral("Sie ist in UTF-16 ohne Byte-Order-Mark gespeichert, darin liest Windows keine "
                                 "Einstellung. Sie bleibt unverändert; im Editor als \u201EUnicode\u201C oder "
                                 "\u201EANSI\u201C gespeichert, wird sie gelesen."));
        return false;
    }
    *this = IniFile(*bytes);
    return true;
}

bool IniFile::save(const QString& path, QString& error) const
{
    return writeWholeFile(path, bytes(), error);
}

QByteArray IniFile::bytes() const
{
    QByteArray out;
    if (encoding_ == Encoding::Utf16LE) out += Utf16LEMark;
    if (encoding_ == Encoding::Utf16BE) out += Utf16BEMark;
    for (const Line& line : lines_) {
        out += line.content;
        if (encoding_ == Encoding::Ansi) {
            out += line.end;
            continue;
        }
        // The stored line ends are ASCII and are widened in the file's byte order: LF becomes 0A
        // 00 in little-endian and 00 0A in big-endian.
        for (const char c : line.end) {
            const char pair[2] = {encoding_ == Encoding::Utf16LE ? c : '\0', encoding_ == Encoding::Utf16LE ? '\0' : c};
            out.append(pair, 2);
        }
    }
    return out + oddByte_;
}

std::optional<IniFile::SectionRange> IniFile::findSection(QStringView section) const
{
    for (qsizetype s = 0; s < sectionLines_.size(); ++s) {
        const qsizetype header = sectionLines_[s];
        if (lines_[header].name.compare(section, Qt::CaseInsensitive) != 0) continue;
        return SectionRange{header + 1, s + 1 < sectionLines_.size() ? sectionLines_[s + 1] : lines_.size()};
    }
    return std::nullopt;
}

qsizetype IniFile::findKey(const SectionRange& range, QStringView key) const
{
    // Jumps to the first filled line of the section and visits no blank ones. Of duplicate keys
    // the first counts.
    for (auto i = std::lower_bound(filledLines_.begin(), filledLines_.end(), range.first);
         i != filledLines_.end() && *i < range.last; ++i)
        if (lines_[*i].kind == Kind::Key && lines_[*i].name.compare(key, Qt::CaseInsensitive) == 0) return *i;
    return -1;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const
{
    const std::optional<SectionRange> range = findSection(section);
    if (!range) return std::nullopt;
    const qsizetype index = findKey(*range, key);
    if (index < 0) return std::nullopt;
    // A key with nothing after "=" gives an empty text, not a missing value.
    return lines_[index].value;
}

qint32 IniFile::readInteger(QStringView section, QStringView key, qint32 defaultValue) const
{
    const std::optional<QString> text = value(section, key);
    if (!text) return defaultValue;
    // A text that is no integer or is out of range counts like a missing key.
    return parseProfileInteger(*text).value_or(defaultValue);
}

bool IniFile::readBool(QStringView section, QStringView key, bool defaultValue) const
{
    const std::optional<QString> text = value(section, key);
    if (!text) return defaultValue;
    const std::optional<qint32> number = parseProfileInteger(*text);
    // Any number but 0 is true, -1 included; words such as "true" are not numbers and give the
    // default.
    return number ? *number != 0 : defaultValue;
}

QByteArrayView IniFile::newline() const
{
    // New lines follow the file's own line ends.
    for (const Line& line : lines_)
        if (!line.end.isEmpty()) return line.end;
    return "\r\n";
}

void IniFile::insertLine(qsizetype index, const QByteArray& content)
{
    QByteArrayView end = newline();
    // A lone CR in front of a line that begins with LF would join the two line ends into one.
    if (end == "\r" && index < lines_.size() && lines_[index].content.isEmpty() && lines_[index].end.startsWith('\n'))
        end = "\r\n";
    // The last line may lack a line end; without one the new line would run on behind it.
    if (index > 0 && lines_[index - 1].end.isEmpty()) lines_[index - 1].end = end;
    lines_.insert(index, parsed(content, end, index == 0));
    // Line numbers from `index` on move up by one, then the new line's own number goes in where
    // they began, so the order holds. With headers at 0 and 4, a key inserted at 4 makes them 0
    // and 5.
    for (QList<qsizetype>* indices : {&sectionLines_, &filledLines_}) {
        auto later = std::lower_bound(indices->begin(), indices->end(), index);
        for (auto i = later; i != indices->end(); ++i)
            ++*i;
        if (indices == &filledLines_ ? !isBlank(content) : lines_[index].kind == Kind::Section)
            indices->insert(later, index);
    }
}

void IniFile::writeString(QStringView section, QStringView key, const QString& value)
{
    const std::optional<SectionRange> range = findSection(section);
    if (!range) {
        insertLine(lines_.size(), encoded(u'[' + section.toString() + u']'));
        // The size is asked again, so the key lands behind the header just added.
        insertLine(lines_.size(), encoded(key.toString() + u'=' + value));
        return;
    }
    if (const qsizetype index = findKey(*range, key); index >= 0) {
        Line& line = lines_[index];
        // A line that already says this keeps its bytes, blanks and quotes included.
        if (line.value == value) return;
        // The name keeps the file's spelling, while blanks and quotes around the old value go:
        // writing 7 to "width" turns "Width = 5" into "Width=7". The line stays in its place, so
        // the two lists remain right as long as it still reads as a key.
        line = parsed(encoded(line.name + u'=' + value), line.end, false);
        if (line.kind != Kind::Key) indexLines(); // a name the code page cannot spell
        return;
    }
    // After the last line of the section that is not blank, or right after the header.
    qsizetype after = range->first;
    // Finds the first filled line past the section; the one before it is the last in it, unless
    // that is the header. With the header at 2, keys at 3 and 4, a blank 5 and the next header at
    // 6, the key goes in at 5 and the blank line still parts the sections.
    const auto end = std::lower_bound(filledLines_.begin(), filledLines_.end(), range->last);
    if (end != filledLines_.begin() && *(end - 1) >= range->first) after = *(end - 1) + 1;
    insertLine(after, encoded(key.toString() + u'=' + value));
}

void IniFile::writeInteger(QStringView section, QStringView key, qint32 value)
{
    // The comparison in writeString() is by text, so a stored "0x10" is rewritten as "16" even
    // though the number is the same.
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(QStringView section, QStringView key, bool value)
{
    // A stored "2" reads as true but differs from "1" as text, so writing true replaces it.
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace lumo
