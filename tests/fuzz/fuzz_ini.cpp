// Any bytes as "LUMO_.ini": every key reads without a trap, and a write changes the line of
// its key (or adds one line, or a section and its line) and nothing else; the written value
// reads back and every other key keeps its value. The same text in UTF-16 behind its mark reads
// the same values and takes the same write, in UTF-16.
#include "platform/ansi.h"
#include "platform/inifile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringEncoder>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

using namespace lumo;

namespace {

void require(bool condition)
{
    if (!condition) std::abort();
}

// The line contents, split at CR LF, lone LF or lone CR, as the profile file splits them.
QList<QByteArray> contents(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines << bytes.mid(start, i - start);
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines << bytes.mid(start);
    return lines;
}

QStringView trimmed(QStringView text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}

// What the lines might name, read loosely: a section is the text between "[" and the last "]"
// of a line, a key the text before the first "=" of a later line. The file's own reading
// decides which of them are there.
QList<std::pair<QString, QString>> candidateKeys(const QByteArray& bytes)
{
    QList<std::pair<QString, QString>> names;
    std::optional<QString> section;
    for (const QByteArray& line : contents(bytes)) {
        const QString text = fromAnsi(line);
        const qsizetype open = text.indexOf(u'[');
        const qsizetype close = text.lastIndexOf(u']');
        if (open >= 0 && close > open)
            section = trimmed(QStringView(text).sliced(open + 1, close - open - 1)).toString();
        if (const qsizetype equals = text.indexOf(u'='); equals > 0 && section)
            names.push_back({*section, trimmed(QStringView(text).first(equals)).toString()});
    }
    return names;
}

QByteArray utf16(const QString& text, bool littleEndian)
{
    QStringEncoder encoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::WriteBom);
    return encoder(text);
}

struct Entry {
    QString section;
    QString key;
    std::optional<QString> value;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const std::uint8_t choice = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    IniFile ini(bytes);
    require(ini.bytes() == bytes);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // UTF-16 from the start: its lines are checked through the twins below; here a write
        // must not trap and must read back.
        ini.writeString(u"Formhilfe", u"Height", QStringLiteral("1"));
        require(IniFile(ini.bytes()).value(u"Formhilfe", u"Height") == QStringLiteral("1"));
        return 0;
    }

    QList<Entry> before;
    for (const auto& [section, key] : candidateKeys(bytes)) {
        const std::optional<QString> value = ini.value(section, key);
        if (!value) continue;
        (void)ini.readInteger(section, key, 0);
        (void)ini.readBool(section, key, false);
        before.push_back({section, key, value});
    }
    QStringList sections;
    for (const Entry& entry : before)
        if (!sections.contains(entry.section, Qt::CaseInsensitive)) sections << entry.section;

    // The write: a key that is there, a new key in a section that is there, or a new section.
    QString section = QStringLiteral("Formhilfe");
    QString key = QStringLiteral("Height");
    if (choice % 3 != 2 && !sections.isEmpty()) {
        section = sections[(choice / 3) % sections.size()];
        QStringList keys;
        for (const Entry& entry : before)
            if (entry.section.compare(section, Qt::CaseInsensitive) == 0) keys << entry.key;
        key = (choice % 3 == 0 && !keys.isEmpty()) ? keys[(choice / 3) % keys.size()] : QStringLiteral("wert17");
    }
    const QString value = QString::number(-static_cast<int>(size));
    ini.writeString(section, key, value);

    const QByteArray written = ini.bytes();
    // The twin in UTF-16, where the text survives the page both ways (a UTF-8 mark is text of the
    // first line in the page, and would be no mark in UTF-16).
    if (!bytes.startsWith("\xEF\xBB\xBF") && toAnsi(fromAnsi(bytes)) == bytes) {
        const bool littleEndian = size % 2 == 0;
        const QByteArray twinBytes = utf16(fromAnsi(bytes), littleEndian);
        IniFile twin(twinBytes);
        require(twin.bytes() == twinBytes);
        for (const Entry& entry : before)
            require(twin.value(entry.section, entry.key) == entry.value);
        twin.writeString(section, key, value);
        require(twin.bytes() == utf16(fromAnsi(written), littleEndian));
    }
    const IniFile again(written);
    require(again.value(section, key) == value);
    for (const Entry& entry : before)
        if (entry.section.compare(section, Qt::CaseInsensitive) != 0 ||
            entry.key.compare(key, Qt::CaseInsensitive) != 0)
            require(again.value(entry.section, entry.key) == entry.value);

    // Line by line: one line replaced, one line inserted, or a section and its key appended.
    const QList<QByteArray> old = contents(bytes);
    const QList<QByteArray> now = contents(written);
    qsizetype first = 0;
    while (first < old.size() && first < now.size() && old[first] == now[first])
        ++first;
    if (now.size() == old.size())
        require(now.mid(first + 1) == old.mid(first + 1) || first == old.size());
    else if (now.size() == old.size() + 1)
        require(now.mid(first + 1) == old.mid(first));
    else
        require(now.size() == old.size() + 2 && first == old.size());
    return 0;
}
