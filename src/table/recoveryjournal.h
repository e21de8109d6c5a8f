#pragma once

#include "table/entrytablemodel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QLockFile>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace lumo {

// One change of the entry table as the recovery file keeps it.
struct TableChange {
    enum class Kind {
        TakeOver,      // `entry` appended as row `row` (from 0)
        CellEdit,      // the operator wrote `text` into row `row`, column `column`
        DeleteLast,    // the last entry removed
        RunningNumber, // the spin box shows `number`
        Written,       // the first `row` entries, all there were, went into the list file `text`
    };
    Kind kind = Kind::TakeOver;
    int row = 0;
    int column = 0;
    qint32 number = 0;
    QString text;
    TableEntry entry;
};

// The entries of a table and how many of them a list file holds as the table shows them: the
// first `saved`, written to `savedFile`. Kept in step by every change, in the running table and
// in a recovery file read back alike.
struct SavedEntries {
    int entries = 0;
    int saved = 0;
    QString savedFile;

    // The entries that no list file holds as the table shows them.
    int unsaved() const { return entries - saved; }
    void apply(const TableChange& change);
};

// The changes that a recovery file holds, and the entries they leave in a table that was empty
// before them: how many, and how many of those the last list file holds.
struct RecoveredChanges {
    std::vector<TableChange> changes;
    SavedEntries state;
    int entries() const { return state.entries; }
};

// Reads a recovery file's bytes. No value and `error` set, in the operator's words, when the
// file is not one (another program's, another version's), is cut short or holds a change that
// cannot be (a row that does not exist).
std::optional<RecoveredChanges> readRecoveryFile(QByteArrayView bytes, QString& error);

// A recovery file left behind by a run of the program that did not end normally, claimed by this
// run so that no other copy of the program takes it as well.
struct LeftBehind {
    QString path;
    std::unique_ptr<QLockFile> lock;
};

// Claims the recovery files in `folder` that no running copy holds; `highest` gets the highest
// number of a recovery file there, held or not.
std::vector<LeftBehind> claimLeftBehind(const QString& folder, int* highest = nullptr);

// The recovery file of this run: every change of the entry table goes in as a small record, and
// the records reach the system before the next card read is handled, so that a killed process
// loses no entry that the operator saw; the disk gets them at most a second later. Each running
// copy of the program has a file of its own in the folder, held by a lock file; a file whose
// lock belongs to no running copy was left behind. A normal end removes the file.
class RecoveryJournal {
public:
    // Claims a file of its own in `folder` (which ends with a separator), and the files there that
    // were left behind.
    explicit RecoveryJournal(const QString& folder);
    ~RecoveryJournal();
    RecoveryJournal(const RecoveryJournal&) = delete;
    RecoveryJournal& operator=(const RecoveryJournal&) = delete;

    // False with error() set when the folder takes no file: the changes then go nowhere.
    bool isOpen() const { return file_.isOpen(); }
    QString error() const { return error_; }
    QString path() const { return file_.fileName(); }

    // The files left behind by runs that did not end normally, held until they are released.
    std::vector<LeftBehind> takeLeftBehind() { return std::move(leftBehind_); }

    void tookOver(int row, const TableEntry& entry);
    void editedCell(int row, int column, const QString& text);
    void deletedLast();
    void setRunningNumber(qint32 number);
    // A list file `file` took the first `entries` entries, all that the table had.
    void wroteList(int entries, const QString& file);
    // Hands the records so far to the system; the disk gets them within a second. False with
    // error() set when the system refused them (the disk full, the medium gone).
    bool flush();
    // The program ends without the operator's word on the entries (the session ends): the file
    // stays for the next start.
    void keepAtEnd() { keep_ = true; }

private:
    void append(const QByteArray& record);
    void sync();

    QString error_;
    QFile file_;
    std::unique_ptr<QLockFile> lock_;
    std::vector<LeftBehind> leftBehind_;
    QByteArray pending_;
    QTimer syncTimer_;
    bool keep_ = false;
};

// A file left behind whose table is back (or that holds none): it goes. The system's reason where it
// cannot (the folder read-only), else empty.
QString removeLeftBehind(const LeftBehind& file);

// Where a refused or declined recovery file is set aside: beside it, with `why` and the time in
// its name, so that it is neither offered again nor overwritten. The new path, or empty when it
// could not be renamed.
QString setAside(const LeftBehind& file, const QString& why);

} // namespace lumo
