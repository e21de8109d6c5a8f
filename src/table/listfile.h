#pragma once

#include "conversion/fields.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QAbstractItemModel;

namespace lumo {

// The ticked "in Datei" boxes, index = field number - 1.
using FieldTicks = std::array<bool, FieldCount>;

// The four separators of the list file, in the order of the window's choice "Feldtrenner :".
enum class ListSeparator { Semicolon, Tab, Comma, Blank };
inline constexpr int ListSeparatorCount = 4;

QChar listSeparator(ListSeparator separator);

// The lines of the list file (GridToListe): one per table entry that gives a non-empty line,
// in table order. A line holds the values of the ticked fields in field order, each followed
// by the separator; the separator goes between values only once the line holds something,
// so an empty value before the first non-empty one leaves no trace. Values of fields 4 to 16
// are brought to their field's width (FitToWidth), fields 1 to 3 stay as they are; nothing is
// quoted. `table` holds the entries as the grid does without its header row: model row r - 1
// is entry r, column n - 1 is field n, the cell's text is its Qt::DisplayRole; only rows 0 to
// entryCount - 1 count.
QStringList GridToListeLines(const QAbstractItemModel& table, int entryCount, const FieldTicks& ticked,
                             ListSeparator separator);

// A value of the list file holding characters that the ANSI code page cannot hold.
struct UnwritableValue {
    int entry = 0; // row of the table, 1 for the first entry
    int field = 0; // field number, 1 to 16
    QStringList characters;
};

// The values that GridToListeLines() would write with characters beyond the ANSI code page, entry
// by entry, in field order.
QList<UnwritableValue> UnwritableValues(const QAbstractItemModel& table, int entryCount, const FieldTicks& ticked);

// How a character that the ANSI code page cannot hold is written.
enum class BeyondCodePage {
    Question, // "?", the code page's own replacement
    Nearest,  // the nearest letter the page has (nearestInAnsi)
};

struct ListFileResult {
    int linesWritten = 0; // 0: nothing to write, no file created or touched
    QString error;        // not empty: the file could not be written; names the file and the reason

    bool ok() const { return error.isEmpty(); }
};

// GridToListe: builds the lines and, when there are any, writes them to `path` in the ANSI code
// page, each ended by CR LF, through a temporary file, so a failed write leaves an old file as
// it was. Changes nothing in the table.
ListFileResult writeListFile(const QString& path, const QAbstractItemModel& table, int entryCount,
                             const FieldTicks& ticked, ListSeparator separator,
                             BeyondCodePage beyond = BeyondCodePage::Question);

// "Es wurde nichts gespeichert"
QString nothingSavedMessage();
// "Es wurden " + N + " Einträge gespeichert", the same wording for one entry.
QString entriesSavedMessage(int lines);
// The default file name the save dialog proposes in the program directory.
inline constexpr char16_t ListFileName[] = u"Liste.txt";

} // namespace lumo
