#include "table/listfile.h"

#include "conversion/fields.h"
#include "conversion/primitives.h"
#include "platform/textfile.h"

#include <QAbstractItemModel>

#include <algorithm>

namespace lumo {

QChar listSeparator(ListSeparator separator)
{
    switch (separator) {
    case ListSeparator::Tab:
        return u'\t';
    case ListSeparator::Comma:
        return u',';
    case ListSeparator::Blank:
        return u' ';
    case ListSeparator::Semicolon:
        break;
    }
    return u';';
}

QStringList GridToListeLines(const QAbstractItemModel& table, int entryCount, const FieldTicks& ticked,
                             ListSeparator separatorChoice)
{
    const QChar separator = listSeparator(separatorChoice);
    const int rows = std::min(entryCount, table.rowCount());
    QStringList lines;
    for (int row = 0; row < rows; ++row) {
        QString line;
        for (int field = 1; field <= FieldCount; ++field) {
            if (!ticked[field - 1]) continue;
            QString value = table.data(table.index(row, field - 1), Qt::DisplayRole).toString();
            if (const std::int32_t width = FieldWidth(field); width > 0)
                value = QString::fromStdU16String(FitToWidth(value.toStdU16String(), width));
            if (!line.isEmpty()) line += separator;
            line += value;
        }
        if (!line.isEmpty()) lines << line + separator;
    }
    return lines;
}

ListFileResult writeListFile(const QString& path, const QAbstractItemModel& table, int entryCount,
                             const FieldTicks& ticked, ListSeparator separator)
{
    ListFileResult result;
    const QStringList lines = GridToListeLines(table, entryCount, ticked, separator);
    if (lines.isEmpty()) return result;
    if (saveTextLines(path, lines, result.error)) result.linesWritten = static_cast<int>(lines.size());
    return result;
}

QString nothingSavedMessage()
{
    return QStringLiteral("Es wurde nichts gespeichert");
}

QString entriesSavedMessage(int lines)
{
    return QStringLiteral("Es wurden %1 Einträge gespeichert").arg(lines);
}

} // namespace lumo
