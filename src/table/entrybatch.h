#pragma once

#include "table/entrytablemodel.h"
#include "table/recoveryjournal.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace lumo {

// The entries the operator collected: the table's model and its count, this run's recovery file,
// and how much of the table the last list file holds. The window tells it what the operator did
// (a take-over, a deletion, a list file written; the model tells it of a cell edited in place) and
// shows what it holds; every change goes into the recovery file here and nowhere else.
class EntryBatch : public QObject {
    Q_OBJECT
public:
    explicit EntryBatch(QObject* parent = nullptr);
    ~EntryBatch() override;

    EntryTableModel& model() { return *model_; }
    const EntryTableModel& model() const { return *model_; }

    // Entries in the table; the model has max(1, anz_eintraege) data rows.
    int count() const { return state_.entries; }
    // Entries that no list file holds as the table shows them, and whether there are any.
    int unsavedCount() const { return state_.unsaved(); }
    bool holdsUnsaved() const { return state_.entries > 0 && state_.unsaved() > 0; }
    // The list file that holds the first count() - unsavedCount() entries; empty while none does.
    QString savedFile() const { return state_.saved > 0 ? state_.savedFile : QString(); }

    // This run's recovery file, in the first of `folders` (each with a trailing separator) that takes
    // one, each after the first made where it is missing; the files that runs which did not end
    // normally left behind are claimed, in every one of the folders. False, with journalError()
    // naming each folder and its reason, when none takes the file: the table is then not protected
    // against a crash.
    bool openJournal(const QStringList& folders);
    QString journalError() const { return journalError_; }
    // The recovery file of this run; empty while there is none.
    QString journalPath() const { return journal_ ? journal_->path() : QString(); }
    // Told once when the recovery file stops taking records (the disk full, the medium gone).
    void onJournalFailed(std::function<void(const QString&)> told) { journalFailed_ = std::move(told); }
    // The files left behind, held until they are released.
    std::vector<LeftBehind> takeLeftBehind() { return std::move(leftBehind_); }

    // A take-over: the entry as the next row.
    void append(const TableEntry& entry);
    // "letzten Eintrag löschen"; nothing in an empty table.
    void removeLast();
    // The running number the next take-over gets.
    void setRunningNumber(qint32 number);
    // A list file was written with every entry of the table.
    void wroteList(const QString& file);
    // One change of a recovery file brought back into a table that had `first` entries before
    // it; the running number is the window's (false: not applied here).
    bool restore(const TableChange& change, int first);
    // Hands the records so far to the system, before the next card read is handled.
    void flush();

    // The end: normally, the recovery file goes; without the operator's word on the entries (the
    // session ends), it stays for the next start.
    void keepJournalAtEnd();
    void endNormally() { journal_.reset(); }

private:
    void note(const TableChange& change);
    void cellEdited(int row, int column, const QString& text);

    EntryTableModel* model_;
    SavedEntries state_;
    std::unique_ptr<RecoveryJournal> journal_;
    std::vector<LeftBehind> leftBehind_;
    QString journalError_;
    std::function<void(const QString&)> journalFailed_;
    bool failureTold_ = false;
};

} // namespace lumo
