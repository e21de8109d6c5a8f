// The converter window's set-up before it is first shown and its shut-down when it closes, what
// its settings read and restore (ticks, separator, geometry), and the buttons "Hilfe" and "Spenden".
#include "window/formhexdinzk.h"

#include "table/autosizegridcolumns.h"
#include "table/entrybatch.h"
#include "table/entrytablemodel.h"
#include "table/entrytableview.h"
#include "window/accessiblenames.h"
#include "window/dialogs.h"
#include "window/fieldrows.h"
#include "window/formcompanion.h"
#include "window/outergeometry.h"
#include "window/panelfit.h"
#include "window/radiogroup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSessionManager>
#include <QSpinBox>

#include <algorithm>
#include <exception>

namespace lumo {

void TFormHexDinZK::setVisible(bool visible)
{
    // Before the native window exists a position is that of the frame, and the window manager
    // puts the frame there; a window moved once it exists is placed by its client area.
    if (visible && !shown_) {
        shown_ = true;
        FormShow();
    }
    QMainWindow::setVisible(visible);
}

void TFormHexDinZK::closeEvent(QCloseEvent* event)
{
    // The files are written once: a second close must not save a help window that is gone.
    if (shown_ && !closed_) {
        if (!mayClose()) {
            event->ignore();
            return;
        }
        closed_ = true;
        FormClose();
    }
    event->accept();
}

void TFormHexDinZK::FormShow()
{
    updateTakeOverButton();

    EntryTableModel::RowTexts captions;
    for (int n = 1; n <= FieldCount; ++n) {
        QLabel* l = label(n);
        const QString caption = fieldCaption(n);
        if (l->text() != caption) { // a label keeps the size of a text it already shows
            l->setText(caption);
            fitLabelToText(*l);
        }
        captions[static_cast<std::size_t>(n - 1)] = caption;
        nameFieldRow(n, *l, n == FieldLfdnr ? static_cast<QWidget&>(*SpinEdit1) : *edit(n), *checkBox(n));
    }
    entryModel()->setCaptions(captions);
    AutoSizeGridColumns(*StringGrid1);
    // The panel fitted to the window's own size, as showing would lay it out next: before the
    // layout runs, the table's area is not yet the window's, and the panel would be laid out
    // close and measured for that first.
    layout()->activate();
    panelFit_->arrange(true); // the labels have their captions now
    for (int n = FieldUid; n <= FieldCount; ++n)
        edit(n)->setMaxLength(FieldWidth(n));
    nameEntryTable(*StringGrid1);
    namePicture(*Image1);
    nameStatusBar(*StatusBar1);

    // The program file's own folder, wherever the program was started from, or the user's own
    // where lumo is installed: chosen once for the whole run.
    if (!folders_) folders_ = programFoldersOfThisRun();

    // A failed step is shown and the others still run: an unreadable help font must not keep
    // the settings from being applied.
    runStep(&FormCompanion::createHelpWindow);
    runStep(&FormCompanion::loadHelpText);
    runStep(&FormCompanion::loadHelpFont);
    runStep(&FormCompanion::readSettings);
    openRecoveryJournal();
    MaskEditHex->setFocus();
}

namespace {
QString unsavedEntriesQuestion(int entries)
{
    if (entries == 1)
        return QStringLiteral("Die Tabelle enthält 1 Eintrag, der noch nicht in einer Datei gespeichert ist.\n\n"
                              "Soll er vor dem Schließen gespeichert werden?");
    return QStringLiteral("Die Tabelle enthält %1 Einträge, die noch nicht in einer Datei gespeichert sind.\n\n"
                          "Sollen sie vor dem Schließen gespeichert werden?")
        .arg(entries);
}
} // namespace

bool TFormHexDinZK::mayClose()
{
    if (sessionEnds_ || discarded_ || !batch_->holdsUnsaved()) return true;
    // Above the window, which may be minimised or behind others when the session ends.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    switch (userDialogs().askToSave(this, unsavedEntriesQuestion(batch_->unsavedCount()))) {
    case UserDialogs::SaveAnswer::Save:
        return saveList();
    case UserDialogs::SaveAnswer::Discard:
        discarded_ = true; // asked once: the close that follows does not ask again
        return true;
    case UserDialogs::SaveAnswer::Cancel:
        break;
    }
    focusInputField();
    return false;
}

void TFormHexDinZK::commitData(QSessionManager&)
{
    endSession();
}

void TFormHexDinZK::endSession()
{
    if (!shown_ || closed_) return;
    sessionEnds_ = true;
    if (batch_->holdsUnsaved() && !discarded_) batch_->keepJournalAtEnd();
    // Closed here, not through close(): a close already under way, its question open, takes no
    // second one.
    closed_ = true;
    FormClose();
    hide();
}

void TFormHexDinZK::FormClose()
{
    // Every step runs and the window closes whatever fails: a folder without write access must
    // not keep the operator from ending the program.
    runStep(&FormCompanion::saveHelpFont);
    runStep(&FormCompanion::writeSettings);
    if (companion_ != nullptr) companion_->destroyHelpWindow();
    // A normal end: the recovery file goes.
    batch_->endNormally();
}

void TFormHexDinZK::runStep(QString (FormCompanion::*step)())
{
    if (companion_ == nullptr) return;
    QString error;
    try {
        error = (companion_->*step)();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    if (error.isEmpty()) return;
    if (sessionEnds_)
        qWarning("%s", qUtf8Printable(error));
    else
        userDialogs().error(this, error);
}

QRect TFormHexDinZK::outerGeometry() const
{
    return outerGeometry_->outerGeometry();
}

void TFormHexDinZK::setOuterGeometry(const QRect& outer, bool position, Qt::Orientations size)
{
    outerGeometry_->setOuterGeometry(outer, position, size);
}

FieldTicks TFormHexDinZK::ticked() const
{
    FieldTicks ticked{};
    for (int n = 1; n <= FieldCount; ++n)
        ticked[static_cast<std::size_t>(n - 1)] = checkBox(n)->isChecked();
    return ticked;
}

void TFormHexDinZK::setTicked(const FieldTicks& ticked)
{
    for (int n = 1; n <= FieldCount; ++n)
        checkBox(n)->setChecked(ticked[static_cast<std::size_t>(n - 1)]);
}

int TFormHexDinZK::separatorItem() const
{
    return RadioGroup2->itemIndex();
}

void TFormHexDinZK::setSeparatorItem(int item)
{
    RadioGroup2->setItemIndex(item);
}

void TFormHexDinZK::setHelpAvailable(bool available)
{
    BitBtnHilfe->setEnabled(available);
}

void TFormHexDinZK::BitBtnHilfeClick()
{
    if (companion_ != nullptr) companion_->showHelp();
    focusInputField();
}

void TFormHexDinZK::BitBtnSpendenClick()
{
    if (companion_ != nullptr) companion_->openDonationPage();
    focusInputField();
}

} // namespace lumo
