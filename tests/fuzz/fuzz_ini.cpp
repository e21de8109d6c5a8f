// Any bytes as "LUMO_.ini": every key reads without a trap, and a write changes the line of
// its key (or adds one line, or a section and its line) and nothing else; the written value
// reads back and every other key keeps its value.
#include "platform/inifile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdlib>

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

    QList<Entry> before;
    for (const QString& section : ini.sections()) {
        for (const QString& key : ini.keys(section)) {
            const std::optional<QString> value = ini.value(section, key);
            require(value.has_value());
            (void)ini.readInteger(section, key, 0);
            (void)ini.readBool(section, key, false);
            before.push_back({section, key, value});
        }
    }

    // The write: a key that is there, a new key in a section that is there, or a new section.
    QString section = QStringLiteral("Formhilfe");
    QString key = QStringLiteral("Height");
    const QStringList sections = ini.sections();
    if (choice % 3 != 2 && !sections.isEmpty()) {
        section = sections[(choice / 3) % sections.size()];
        const QStringList keys = ini.keys(section);
        key = (choice % 3 == 0 && !keys.isEmpty()) ? keys[(choice / 3) % keys.size()] : QStringLiteral("wert17");
    }
    const QString value = QString::number(-static_cast<int>(size));
    ini.writeString(section, key, value);

    const QByteArray written = ini.bytes();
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
