// The converter window's side of the recovery file: where it goes, the table of a run that did not
// end normally offered back at the next start, and the operator told where no folder takes it.
#include "window/formhexdinzk.h"

#include "platform/files.h"
#include "table/autosizegridcolumns.h"
#include "table/entrybatch.h"
#include "table/entrytableview.h"
#include "window/dialogs.h"
#include "window/listtakeover.h"
#include "window/radiogroup.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTimer>

#include <memory>

namespace lumo {

void TFormHexDinZK::openRecoveryJournal()
{
    // Beside the settings file; a used portable folder that has become read-only (a write-protected
    // stick, a read-only share) hands the file on to the user's own folder, where an installed
    // lumo keeps it, and the next start looks in both.
    QStringList folders{Verzeichnis()};
    if (!folders_->user.isEmpty() && folders_->user != Verzeichnis()) folders << folders_->user;
    const bool protectedRun = batch_->openJournal(folders);
    batch_->setRunningNumber(SpinEdit1->value());
    batch_->flush();
    leftBehind_ = batch_->takeLeftBehind();
    // Asked once the window is on the screen, so that the question stands above it.
    QTimer::singleShot(0, this, [this, protectedRun] {
        if (!protectedRun)
            // A box, not the status line: the next take-over would overwrite that before anyone read it,
            // and the operator must know before the first read that a crash would take the table.
            showJournalBox(QStringLiteral("Die Wiederherstellungsdatei kann in keinem Ordner angelegt werden:\n%1\n\n"
                                          "Die Einträge dieser Sitzung sind nicht vor einem Absturz geschützt. "
                                          "Sichern Sie sie zwischendurch mit „Als Datei sichern“.")
                               .arg(batch_->journalError()));
        offerRecovery();
    });
}

void TFormHexDinZK::showJournalBox(const QString& text)
{
    if (closed_) return;
    userDialogs().error(this, text);
}

void TFormHexDinZK::flushJournal()
{
    if (!listRunning()) batch_->flush();
}

namespace {
QString entriesText(int entries)
{
    return entries == 1 ? QStringLiteral("1 Eintrag") : QStringLiteral("%1 Einträge").arg(entries);
}
} // namespace

void TFormHexDinZK::offerRecovery()
{
    while (!closed_ && !leftBehind_.empty()) {
        LeftBehind file = std::move(leftBehind_.front());
        leftBehind_.erase(leftBehind_.begin());
        const QString shown = QDir::toNativeSeparators(file.path);
        QString error;
        const std::optional<QByteArray> bytes = readWholeFile(file.path, error);
        std::optional<RecoveredChanges> recovered;
        if (bytes) {
            if (bytes->isEmpty()) { // made, but nothing recorded yet
                removeLeftBehind(file);
                continue;
            }
            recovered = readRecoveryFile(*bytes, error);
            if (!recovered)
                error =
                    QStringLiteral("Die Wiederherstellungsdatei „%1“ kann nicht gelesen werden: %2").arg(shown, error);
        }
        if (!recovered) {
            const QString kept = setAside(file, QStringLiteral("beschaedigt"));
            userDialogs().error(this, error + QStringLiteral("\n\nSie bleibt unverändert als „%1“ erhalten.")
                                                  .arg(QDir::toNativeSeparators(kept.isEmpty() ? file.path : kept)));
            continue;
        }
        const SavedEntries& state = recovered->state;
        if (state.entries == 0) {
            removeLeftBehind(file);
            continue;
        }
        const QString savedFile = QDir::toNativeSeparators(state.savedFile);
        if (state.unsaved() == 0) {
            // Every entry is in the list file written last: nothing is lost, nothing to ask.
            showStatus(QStringLiteral("Die %1 der abgebrochenen Sitzung sind alle gespeichert: „%2“")
                           .arg(entriesText(state.entries), savedFile));
            removeLeftBehind(file);
            continue;
        }
        const QString when =
            QLocale(QLocale::German).toString(QFileInfo(file.path).lastModified(), QStringLiteral("dd.MM.yyyy HH:mm"));
        QString question =
            QStringLiteral("%1 aus einer nicht ordnungsgemäß beendeten Sitzung (zuletzt geändert am %2) sind noch "
                           "vorhanden.")
                .arg(entriesText(state.entries), when);
        if (state.saved > 0)
            question += QStringLiteral(" Davon kamen %1 nach der zuletzt gespeicherten Liste „%2“ hinzu; die ersten %3 "
                                       "sind dort gespeichert.")
                            .arg(state.unsaved())
                            .arg(savedFile)
                            .arg(state.saved);
        question += QStringLiteral("\n\nSollen sie wieder in die Tabelle übernommen werden?");
        if (userDialogs().confirm(this, question, QString(), QStringLiteral("&Wiederherstellen"),
                                  QStringLiteral("Beiseite&legen"))) {
            // The next file is offered once this table is in.
            restoreChanges(std::move(*recovered), std::move(file));
            return;
        }
        const QString kept = setAside(file, QStringLiteral("abgelegt"));
        userDialogs().information(
            this, QStringLiteral("Die Einträge wurden nicht übernommen. Sie bleiben in der Datei „%1“ erhalten.")
                      .arg(QDir::toNativeSeparators(kept.isEmpty() ? file.path : kept)));
    }
    focusInputField();
}

void TFormHexDinZK::restoreChanges(RecoveredChanges recovered, LeftBehind file)
{
    // The file stays claimed until its table is in: closed half way, it is offered again next time.
    auto held = std::make_shared<LeftBehind>(std::move(file));
    listTakeOver_->restore(std::move(recovered), batch_->count(), [this, held] {
        batch_->flush();
        // The table is in this run's own file now; without one, the old file stays its only record.
        if (batch_->journalPath().isEmpty()) return offerRecovery();
        if (const QString refused = removeLeftBehind(*held); !refused.isEmpty())
            showJournalBox(QStringLiteral("Die Wiederherstellungsdatei „%1“ kann nicht entfernt werden: %2\n\nDie "
                                          "Einträge sind wieder in der Tabelle; die Datei wird beim nächsten Start "
                                          "erneut angeboten.")
                               .arg(QDir::toNativeSeparators(held->path), refused));
        offerRecovery();
    });
}

void TFormHexDinZK::restoreChange(const TableChange& change, int first)
{
    if (!batch_->restore(change, first)) SpinEdit1->setValue(change.number);
}

} // namespace lumo
