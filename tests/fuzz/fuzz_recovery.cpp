// Any bytes as a recovery file left behind: read without a trap, and what is accepted is a table
// that the changes can really have built, row by row, of which a list file holds at most all.
#include "table/recoveryjournal.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace lumo;

namespace {
void require(bool condition)
{
    if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<lumo::RecoveredChanges> read = lumo::readRecoveryFile(bytes, error);
    require(read.has_value() == error.isEmpty());
    if (!read) return 0;
    int entries = 0;
    for (const lumo::TableChange& change : read->changes) {
        switch (change.kind) {
        case lumo::TableChange::Kind::TakeOver:
            require(change.row == entries);
            require(!change.entry.uid || *change.entry.uid <= lumo::MaxUidValue);
            for (const auto& [column, text] : change.entry.shownOtherwise)
                require(column >= 0 && column < EntryTableModel::ColumnCount);
            ++entries;
            break;
        case lumo::TableChange::Kind::CellEdit:
            require(change.row >= 0 && change.row < entries);
            require(change.column >= 1 && change.column < EntryTableModel::ColumnCount);
            break;
        case lumo::TableChange::Kind::DeleteLast:
            require(entries > 0);
            --entries;
            break;
        case lumo::TableChange::Kind::RunningNumber:
            break;
        case lumo::TableChange::Kind::Written:
            // A list file holds every entry there was, and there was one at least.
            require(change.row == entries && entries > 0);
            break;
        }
    }
    require(entries == read->entries());
    // What a list file holds is a part of the table.
    require(read->state.saved >= 0 && read->state.saved <= entries);
    return 0;
}
