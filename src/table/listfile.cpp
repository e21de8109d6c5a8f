/*
 * Turns the ticked cells of the entry table into separated lines of text and saves them. The lines
 * and the check for characters beyond the code page both walk the table through visitValues, so
 * the check sees the same values, already brought to width, that the lines will hold.
 * writeListFile builds all lines first, then replaces characters if asked, and only then touches
 * the file.
 */
#include "table/listfile.h"

#include "conversion/fields.h"
#include "conversion/primitives.h"
#include "platform/ansi.h"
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
    // Shares the final return, so a value outside the enum also gives a semicolon.
    case ListSeparator::Semicolon:
        break;
    }
    return u';';
}

namespace {
// Every value that goes into the list file, row by row (from 0) in field order: the ticked cells,
// fields 4 to 16 brought to their width.
template <class Visit>
void visitValues(const QAbstractItemModel& table, int entryCount, const FieldTicks& ticked, Visit visit)
{
    // The smaller count wins, so an entryCount beyond the model's rows reads no missing row.
    const int rows = std::min(entryCount, table.rowCount());
    for (int row = 0; row < rows; ++row) {
        for (int field = 1; field <= FieldCount; ++field) {
            if (!ticked[field - 1]) continue;
            QString value = table.data(table.index(row, field - 1), Qt::DisplayRole).toString();
            if (const std::int32_t width = FieldWidth(field); width > 0)
                value = QString::fromStdU16String(FitToWidth(value.toStdU16String(), width));
            visit(row, field, value);
        }
    }
}
} // namespace

QStringList GridToListeLines(const QAbstractItemModel& table, int entryCount, const FieldTicks& ticked,
                             ListSeparator separatorChoice)
{
    const QChar separator = listSeparator(separatorChoice);
    QStringList lines;
    QString line;
    int lineRow = 0;
    const auto endLine = [&] {
        if (!line.isEmpty()) lines << line + separator;
        line.clear();
    };
    visitValues(table, entryCount, ticked, [&](int row, int, const QString& value) {
        // The first value of a new row closes the line before it; the last line has no successor
        // and needs the endLine() after the walk.
        if (row != lineRow) endLine();
        lineRow = row;
        // Values "", "A", "", "B" with a semicolon give "A;;B;": the leading empty one adds
        // nothing, the inner one keeps its place, and endLine() adds the last separator.
        if (!line.isEmpty()) line += separator;
        line += value;
    });
    endLine();
    return lines;
}

QList<UnwritableValue> UnwritableValues(const QAbstractItemModel& table, int entryCount, const FieldTicks& ticked)
{
    QList<UnwritableValue> found;
    visitValues(table, entryCount, ticked, [&](int row, int field, const QString& value) {
        QStringList beyond = charactersBeyondAnsi(value);
        if (!beyond.isEmpty()) found << UnwritableValue{row + 1, field, std::move(beyond)};
    });
    return found;
}

ListFileResult writeListFile(const QString& path, const QAbstractItemModel& table, int entryCount,
                             const FieldTicks& ticked, ListSeparator separator, BeyondCodePage beyond)
{
    ListFileResult result;
    QStringList lines = GridToListeLines(table, entryCount, ticked, separator);
    if (lines.isEmpty()) return result;
    if (beyond == BeyondCodePage::Nearest)
        for (QString& line : lines)
            line = nearestInAnsi(line);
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
