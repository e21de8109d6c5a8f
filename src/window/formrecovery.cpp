// The converter window's recovery file: every change of the table recorded as it happens, and the
// table of a run that did not end normally offered back at the next start.
#include "window/formhexdinzk.h"

#include "platform/files.h"
#include "table/autosizegridcolumns.h"
#include "table/entrytablemodel.h"
#include "table/entrytableview.h"
#include "table/recoveryjournal.h"
#include "window/dialogs.h"
#include "window/listtakeover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSpinBox>
#include <QTimer>

// FormShow calls this after it has set Verzeichnis, which the journal is built on, and after the
// settings step, so the number recorded here is the one SpinEdit1 holds by then.
void TFormHexDinZK::openRecoveryJournal()
{
    journal_ = std::make_unique<lumo::RecoveryJournal>(Verzeichnis);
    journal_->setRunningNumber(SpinEdit1->value());
    journal_->flush();
    // Asked once the window is on the screen, so that the question stands above it.
    QTimer::singleShot(0, this, &TFormHexDinZK::offerRecovery);
}

// Does nothing before openRecoveryJournal or after FormClose has reset the journal, and skips the
// flush while a list is being taken over.
void TFormHexDinZK::flushJournal()
{
    if (journal_ && !listRunning_) journal_->flush();
}

namespace {
QString entriesText(int entries)
{
    return entries == 1 ? QStringLiteral("1 Eintrag") : QStringLiteral("%1 Einträge").arg(entries);
}
} // namespace

// Handles each left-behind file on its own: one that can't be read or parsed is reported and set
// aside, and the loop goes on to the next.
void TFormHexDinZK::offerRecovery()
{
    // The window can close before the queued call arrives, and FormClose has then already released
    // the journal.
    if (!journal_ || closed_) return;
    for (const lumo::LeftBehind& file : journal_->takeLeftBehind()) {
        const QString shown = QDir::toNativeSeparators(file.path);
        QString error;
        const std::optional<QByteArray> bytes = lumo::readWholeFile(file.path, error);
        std::optional<lumo::RecoveredChanges> recovered;
        if (bytes) {
            if (bytes->isEmpty()) { // made, but nothing recorded yet
                QFile::remove(file.path);
                continue;
            }
            recovered = lumo::readRecoveryFile(*bytes, error);
            if (!recovered)
                error =
                    QStringLiteral("Die Wiederherstellungsdatei „%1“ kann nicht gelesen werden: %2").arg(shown, error);
        }
        // Reached with `error` filled either by the failed read or by the failed parse.
        if (!recovered) {
            const QString kept = lumo::setAside(file, QStringLiteral("beschaedigt"));
            lumo::userDialogs().error(this,
                                      error + QStringLiteral("\n\nSie bleibt unverändert als „%1“ erhalten.")
                                                  .arg(QDir::toNativeSeparators(kept.isEmpty() ? file.path : kept)));
            continue;
        }
        // Changes that leave no entry are dropped without a question, a recorded running number
        // included.
        if (recovered->entries == 0) {
            QFile::remove(file.path);
            continue;
        }
        const QString when =
            QLocale(QLocale::German).toString(QFileInfo(file.path).lastModified(), QStringLiteral("dd.MM.yyyy HH:mm"));
        const QString question =
            QStringLiteral("%1 aus einer nicht ordnungsgemäß beendeten Sitzung (zuletzt geändert am %2) sind noch "
                           "vorhanden.\n\nSollen sie wieder in die Tabelle übernommen werden?")
                .arg(entriesText(recovered->entries), when);
        if (lumo::userDialogs().confirm(this, question, QString(), QStringLiteral("&Wiederherstellen"),
                                        QStringLiteral("Beiseite&legen"))) {
            // The old file is removed only after restoreChanges has returned, and its last step is
            // to flush this run's own journal.
            restoreChanges(*recovered);
            QFile::remove(file.path);
        } else {
            const QString kept = lumo::setAside(file, QStringLiteral("abgelegt"));
            lumo::userDialogs().information(
                this, QStringLiteral("Die Einträge wurden nicht übernommen. Sie bleiben in der Datei „%1“ erhalten.")
                          .arg(QDir::toNativeSeparators(kept.isEmpty() ? file.path : kept)));
        }
    }
    focusInputField();
}

// Replays the changes in their recorded order, since an edit or a deletion refers to the table as
// the changes before it left it.
void TFormHexDinZK::restoreChanges(const lumo::RecoveredChanges& recovered)
{
    // Rows of the file count from the entries that were there before it.
    const int first = anz_eintraege;
    EntryTableModel* model = entryModel();
    for (const lumo::TableChange& change : recovered.changes) {
        switch (change.kind) {
        case lumo::TableChange::Kind::TakeOver:
            appendEntry(change.entry);
            break;
        case lumo::TableChange::Kind::CellEdit:
            // With 4 entries already in the table, `first` is 4, so an edit of row 1 in the file
            // lands in model row 5.
            model->setData(model->index(first + change.row, change.column), change.text);
            break;
        case lumo::TableChange::Kind::DeleteLast:
            // A deletion can take back only what this replay has appended; entries that were there
            // before stay, even if the file holds more deletions than take-overs.
            if (anz_eintraege > first) removeLastEntry();
            break;
        case lumo::TableChange::Kind::RunningNumber:
            SpinEdit1->setValue(change.number);
            break;
        }
    }
    // The replay may end with an empty table, which has no last entry to show, so only the column
    // widths are adjusted.
    if (anz_eintraege > 0)
        showLastEntry();
    else
        AutoSizeGridColumns(*StringGrid1);
    flushJournal();
}
