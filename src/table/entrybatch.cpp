/*
 * Carries each change to the table through the model, the recovery file and the count of saved
 * entries, in step. The public methods change the model where needed, record the change in the
 * journal if one is open, and finish with note(), which moves the count. Restoring old changes
 * runs through the same methods, so they are recorded again in this run's file. Without a journal
 * the table works the same, just unrecorded.
 */
#include "table/entrybatch.h"

#include <QDir>

namespace lumo {

EntryBatch::EntryBatch(QObject* parent) : QObject(parent), model_(new EntryTableModel(this))
{
    connect(model_, &EntryTableModel::cellEdited, this, &EntryBatch::cellEdited);
}

EntryBatch::~EntryBatch() = default;

bool EntryBatch::openJournal(const QStringList& folders)
{
    journal_.reset();
    journalError_.clear();
    QStringList refusals;
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        if (journal_) { // this run writes elsewhere; a crashed run may have written here
            for (LeftBehind& file : claimLeftBehind(folder))
                leftBehind_.push_back(std::move(file));
            continue;
        }
        // The program's own folder is there; a folder to hand the file on to is made.
        if (&folder != &folders.front()) QDir().mkpath(folder);
        auto journal = std::make_unique<RecoveryJournal>(folder);
        // Taken before isOpen() is asked, so files left in a folder that refuses the new journal
        // are still claimed.
        for (LeftBehind& file : journal->takeLeftBehind())
            leftBehind_.push_back(std::move(file));
        if (journal->isOpen()) {
            journal_ = std::move(journal);
            continue;
        }
        refusals << QStringLiteral("„%1“: %2").arg(QDir::toNativeSeparators(folder), journal->error());
    }
    if (!journal_) {
        // Refusals count only when no folder took the file; a later success drops them.
        journalError_ = refusals.join(u'\n');
        return false;
    }
    return true;
}

void EntryBatch::note(const TableChange& change)
{
    state_.apply(change);
}

// The count rises only in note(), so a cellEdited for the new row arriving before that is ignored
// and not recorded as an edit.
void EntryBatch::append(const TableEntry& entry)
{
    const int row = state_.entries;
    // An empty table already has one row, which the first entry fills; with 3 entries in 3 rows
    // the model grows to 4.
    if (model_->rowCount() < row + 1) model_->setDataRowCount(row + 1);
    model_->setEntry(row, entry);
    if (journal_) journal_->tookOver(row, entry);
    TableChange change;
    change.kind = TableChange::Kind::TakeOver;
    change.row = row;
    note(change);
}

void EntryBatch::removeLast()
{
    if (state_.entries <= 0) return;
    const int row = state_.entries - 1;
    model_->clearRow(row);
    // The model keeps at least one row: 5 entries go to 4 rows, 1 entry leaves its cleared row
    // standing.
    model_->setDataRowCount(row > 0 ? row : 1);
    if (journal_) journal_->deletedLast();
    TableChange change;
    change.kind = TableChange::Kind::DeleteLast;
    note(change);
}

void EntryBatch::cellEdited(int row, int column, const QString& text)
{
    // The empty row of an empty table holds no entry: what is typed there goes with the next take-over.
    if (row >= state_.entries) return;
    if (journal_) journal_->editedCell(row, column, text);
    TableChange change;
    change.kind = TableChange::Kind::CellEdit;
    change.row = row;
    change.column = column;
    note(change);
}

void EntryBatch::setRunningNumber(qint32 number)
{
    if (journal_) journal_->setRunningNumber(number);
}

void EntryBatch::wroteList(const QString& file)
{
    if (state_.entries <= 0) return;
    if (journal_) journal_->wroteList(state_.entries, file);
    TableChange change;
    change.kind = TableChange::Kind::Written;
    // Here `row` is the number of entries the file holds, not the index of a row.
    change.row = state_.entries;
    change.text = file;
    note(change);
}

bool EntryBatch::restore(const TableChange& change, int first)
{
    switch (change.kind) {
    case TableChange::Kind::TakeOver:
        append(change.entry);
        return true;
    case TableChange::Kind::CellEdit:
        // Rows in the recovery file count from 0 in their own run: its row 2, restored after 5
        // existing entries, is row 7.
        model_->setData(model_->index(first + change.row, change.column), change.text);
        return true;
    case TableChange::Kind::DeleteLast:
        // Keeps a restored deletion from reaching the entries that were there before.
        if (state_.entries > first) removeLast();
        return true;
    case TableChange::Kind::Written:
        // The list file holds the rows of that run; after rows of another it is not this table's.
        if (first == 0) wroteList(change.text);
        return true;
    case TableChange::Kind::RunningNumber:
        break;
    }
    return false;
}

void EntryBatch::flush()
{
    // The journal is flushed on every call, even after a failure; `failureTold_` only keeps the
    // operator from being told again.
    if (!journal_ || journal_->flush() || failureTold_) return;
    failureTold_ = true;
    if (journalFailed_) journalFailed_(journal_->error());
}

// Has to come before endNormally(), which destroys the journal; after that this does nothing.
void EntryBatch::keepJournalAtEnd()
{
    if (journal_) journal_->keepAtEnd();
}

} // namespace lumo
