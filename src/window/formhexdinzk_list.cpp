// The converter window as the list take-over sees it: a list's lines go in as typed numbers, and
// the window keeps its controls still while they do.
#include "window/formhexdinzk.h"

#include "table/entrybatch.h"
#include "window/copymenu.h"
#include "window/heldreads.h"
#include "window/listtakeover.h"
#include "window/radiogroup.h"

#include <QCheckBox>
#include <QLineEdit>

namespace lumo {

InputForm TFormHexDinZK::listInputForm() const
{
    return static_cast<InputForm>(RadioGroup1->itemIndex());
}

bool TFormHexDinZK::entryWaitsForButton() const
{
    return CheckBoxPersnr->isChecked() || CheckBoxName->isChecked();
}

bool TFormHexDinZK::mayTakeOverList() const
{
    return !entryWaitsForButton();
}

bool TFormHexDinZK::listRunning() const
{
    return listTakeOver_ != nullptr && listTakeOver_->running();
}

const QString& TFormHexDinZK::Verzeichnis() const
{
    static const QString none;
    return folders_ ? folders_->files : none;
}

void TFormHexDinZK::setListRunning(bool running)
{
    centralWidget()->setEnabled(!running);
    if (running) {
        // The list takes the place of a number half typed, which leaves nothing to undo.
        inputField(RadioGroup1->itemIndex())->setText(QString());
        // Reads that come while the list goes in are kept for after its last line.
        heldReads_->beginRun();
    } else {
        focusInputField();
        heldReads_->endRun();
    }
}

int TFormHexDinZK::takeOverKeptReads()
{
    const int before = batch_->count();
    heldReads_->typeHeld();
    return batch_->count() - before;
}

QList<int> TFormHexDinZK::typeListLine(const QString& typed)
{
    // Typed in one go, as a card reader types: the change event completes the number and the
    // recalculation takes the entry over and empties the field.
    QLineEdit* input = inputField(RadioGroup1->itemIndex());
    listLineInto_ = input;
    input->setText(typed);
    listLineInto_ = nullptr;
    return earlierRowsOfNewest();
}

void TFormHexDinZK::addContextMenuItems(QMenu& menu) const
{
    if (copyMenu_ != nullptr) copyMenu_->addItems(menu);
}

} // namespace lumo
