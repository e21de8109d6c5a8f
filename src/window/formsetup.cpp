// The converter window's set-up before it is first shown and its shut-down when it closes, and
// the buttons that hand over to the files beside the program.
#include "window/formhexdinzk.h"

#include "table/autosizegridcolumns.h"
#include "table/entrytablemodel.h"
#include "table/entrytableview.h"
#include "table/listfile.h"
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
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <exception>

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
        closed_ = true;
        FormClose();
    }
    event->accept();
}

void TFormHexDinZK::FormShow()
{
    ButtonUebernehmen->setEnabled(false);
    anz_eintraege = 0;

    EntryTableModel::RowTexts captions;
    for (int n = 1; n <= lumo::FieldCount; ++n) {
        QLabel* l = label(n);
        const QString caption = fieldCaption(n);
        if (l->text() != caption) { // a label keeps the size of a text it already shows
            l->setText(caption);
            fitLabelToText(*l);
        }
        captions[static_cast<std::size_t>(n - 1)] = caption;
    }
    entryModel()->setCaptions(captions);
    AutoSizeGridColumns(*StringGrid1);
    panelFit_->arrange(true); // the labels have their captions now
    for (int n = lumo::FieldUid; n <= lumo::FieldCount; ++n)
        edit(n)->setMaxLength(lumo::FieldWidth(n));
    nameConverterControls(*this);

    // The program file's own folder, wherever the program was started from.
    QString folder =
        QDir::cleanPath(programDirectory_.isEmpty() ? QCoreApplication::applicationDirPath() : programDirectory_);
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/'); // a drive's or the root folder has one
    Verzeichnis = QDir::toNativeSeparators(folder);

    // A failed step is shown and the others still run: an unreadable help font must not keep
    // the settings from being applied.
    runStep(&FormCompanion::createHelpWindow);
    runStep(&FormCompanion::loadHelpText);
    runStep(&FormCompanion::loadHelpFont);
    runStep(&FormCompanion::readSettings);
    MaskEditHex->setFocus();
}

void TFormHexDinZK::FormClose()
{
    // Every step runs and the window closes whatever fails: a folder without write access must
    // not keep the operator from ending the program.
    runStep(&FormCompanion::saveHelpFont);
    runStep(&FormCompanion::writeSettings);
    if (companion_ != nullptr) companion_->destroyHelpWindow();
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
    if (!error.isEmpty()) lumo::userDialogs().error(this, error);
}

QRect TFormHexDinZK::outerGeometry() const
{
    return outerGeometry_->outerGeometry();
}

void TFormHexDinZK::setOuterGeometry(const QRect& outer, bool position, Qt::Orientations size)
{
    outerGeometry_->setOuterGeometry(outer, position, size);
}

void TFormHexDinZK::ButtonAlsDateiSichernClick()
{
    const QString proposed = Verzeichnis + QString::fromUtf16(lumo::ListFileName);
    const QString chosen = lumo::userDialogs().saveFileName(this, proposed, QString());
    if (!chosen.isEmpty()) GridToListe(chosen);
    focusInputField();
}

lumo::ListSeparator TFormHexDinZK::separatorChosen() const
{
    // Without a choice the list is written with the semicolon.
    const int item = RadioGroup2->itemIndex();
    return item >= 0 && item < 4 ? static_cast<lumo::ListSeparator>(item) : lumo::ListSeparator::Semicolon;
}

lumo::FieldTicks TFormHexDinZK::ticked() const
{
    lumo::FieldTicks ticked{};
    for (int n = 1; n <= lumo::FieldCount; ++n)
        ticked[static_cast<std::size_t>(n - 1)] = checkBox(n)->isChecked();
    return ticked;
}

void TFormHexDinZK::setTicked(const lumo::FieldTicks& ticked)
{
    for (int n = 1; n <= lumo::FieldCount; ++n)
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

void TFormHexDinZK::GridToListe(const QString& Dateiname)
{
    const lumo::ListFileResult result =
        lumo::writeListFile(Dateiname, *entryModel(), anz_eintraege, ticked(), separatorChosen());
    if (!result.ok())
        lumo::userDialogs().error(this, result.error);
    else if (result.linesWritten == 0)
        lumo::userDialogs().information(this, lumo::nothingSavedMessage());
    else
        lumo::userDialogs().information(this, lumo::entriesSavedMessage(result.linesWritten));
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
