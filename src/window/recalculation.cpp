// The converter window's reaction to typing: the input modes, the change handlers and the
// chain of writes that fills every derived field, and the take-over into the entry table.
#include "window/formhexdinzk.h"

#include "conversion/fields.h"
#include "conversion/forms.h"
#include "conversion/input.h"
#include "conversion/primitives.h"
#include "table/autosizegridcolumns.h"
#include "table/entrytablemodel.h"
#include "table/entrytableview.h"
#include "window/dialogs.h"
#include "window/radiogroup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

using namespace lumo;

namespace {
// "Eingabefeld enthält ungültigen Wert. Dieser kann nicht in UID umgerechnet werden": a typed
// number that belongs to no transponder.
QString invalidValueMessage()
{
    return QStringLiteral("Eingabefeld enthält ungültigen Wert. Dieser kann nicht in ") +
           QString::fromStdU16String(Text(ColumnCaption(FieldUid))) + QStringLiteral(" umgerechnet werden");
}
} // namespace

void TFormHexDinZK::setField(int field, const TransponderForms& forms)
{
    const std::string_view digits = forms[field];
    edit(field)->setText(QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size())));
}

void TFormHexDinZK::setTakeOverEnabled(bool enabled)
{
    ButtonUebernehmen->setEnabled(enabled);
}

std::optional<UidValue> TFormHexDinZK::completeInput(int field)
{
    // Nothing happens until the operator has typed the number to its full width; the program's
    // own writes into other fields stop here too, as the focus stays in the input field.
    if (!edit(field)->hasFocus()) return std::nullopt;
    const InputForm form = InputFormOfField(field).value_or(InputForm::Uid);
    // Blanks and lower case are typing aids in the UID field; in a decimal field a blank is no digit.
    // Characters beyond Latin-1 become '?', which is no digit either.
    const QByteArray typed = edit(field)->text().toLatin1();
    const InputReading reading =
        ReadTransponderInput(form, std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())),
                             form == InputForm::Uid ? Blanks::Skipped : Blanks::Invalid);
    if (!reading.fullWidth) return std::nullopt;
    if (reading.problem == InputProblem::InvalidCharacter) {
        userDialogs().information(this, QStringLiteral("Eingabe enthält ungültige Zeichen"));
        setTakeOverEnabled(false);
        return std::nullopt;
    }
    setTakeOverEnabled(true);
    if (!reading) {
        // A ZK-20 pair above 15, or an IK2 or IK3 number beyond the largest UID.
        userDialogs().error(this, invalidValueMessage());
        return std::nullopt;
    }
    return reading.uid;
}

void TFormHexDinZK::RadioGroup1Click()
{
    ButtonUebernehmen->setEnabled(false);
    const int mode = RadioGroup1->itemIndex();
    QLineEdit* input = inputField(mode);
    input->setEnabled(true);
    input->setText(QString()); // unlike clear(), leaves nothing to undo
    input->setFocus();
    for (int other = 0; other < 4; ++other)
        if (other != mode) inputField(other)->setEnabled(false);
}

// Also the change event of the personnel number and the name: while the operator types
// there the UID field has no focus, so nothing is recalculated.
void TFormHexDinZK::MaskEditHexChange()
{
    const std::optional<UidValue> uid = completeInput(FieldUid);
    if (!uid) return;
    // The UID field keeps what the operator typed, lower case included.
    const TransponderForms forms = FormsOfUid(*uid);
    setField(FieldIk213, forms);
    setField(FieldIk210, forms);
    berechneZK20(forms);
}

void TFormHexDinZK::MaskEditZK20Change()
{
    if (const std::optional<UidValue> uid = completeInput(FieldZk20)) berechneHex_aus_zk20(FormsOfUid(*uid));
}

void TFormHexDinZK::MaskEditIK213Change()
{
    const std::optional<UidValue> uid = completeInput(FieldIk213);
    if (!uid) return;
    // The typed number stays; IK2-10 is its last ten digits, the same as the UID's own.
    const TransponderForms forms = FormsOfUid(*uid);
    setField(FieldUid, forms);
    setField(FieldIk210, forms);
    berechneZK20(forms);
}

void TFormHexDinZK::MaskEditIK3Change()
{
    const std::optional<UidValue> uid = completeInput(FieldIk313);
    if (!uid) return;
    // The typed number stays; its last eight hex digits are the U+Z Wert.
    const TransponderForms forms = FormsOfUid(*uid);
    setField(FieldUz, forms);
    setField(FieldUid, forms);
    setField(FieldIk213, forms);
    setField(FieldIk210, forms);
    berechneZK20(forms);
}

void TFormHexDinZK::berechneZK20(const TransponderForms& forms)
{
    setField(FieldComLock, forms);
    setField(FieldZk20, forms);
    setField(FieldZk16, forms);
    berechne_XWERT(forms);
}

void TFormHexDinZK::berechneHex_aus_zk20(const TransponderForms& forms)
{
    // The ZK-20 field keeps the typed number, which is the UID's own ZK-20.
    setField(FieldUid, forms);
    setField(FieldComLock, forms);
    setField(FieldZk16, forms);
    setField(FieldIk213, forms);
    setField(FieldIk210, forms);
    berechne_XWERT(forms);
}

void TFormHexDinZK::berechne_XWERT(const TransponderForms& forms)
{
    setField(FieldXWert, forms);
    zeige_bytes(forms);
    noteEntryDerived();
    // With the personnel number or the name going into the file, the operator completes
    // them first and takes the entry over with the button.
    if (!CheckBoxName->isChecked() && !CheckBoxPersnr->isChecked()) ButtonUebernehmenClick();
}

void TFormHexDinZK::zeige_bytes(const TransponderForms& forms)
{
    // While the operator types the IK3 number, its field and the U+Z value stay as typed.
    if (!MaskEditIK3->hasFocus()) {
        setField(FieldIk313, forms);
        setField(FieldUz, forms);
    }
    setField(FieldIs13, forms);
    setField(FieldDorma, forms);
    setField(FieldActicon, forms);
    setField(FieldElv, forms);
}

void TFormHexDinZK::ButtonUebernehmenClick()
{
    if (MaskEditHex->text().size() != FieldWidth(FieldUid)) {
        userDialogs().information(this, QStringLiteral("Keine UID mit Länge 10"));
        return;
    }
    inGrid();
    QLineEdit* input = inputField(RadioGroup1->itemIndex());
    input->setFocus();
    // Emptied for the next number; an undo must not bring the number just taken over back.
    input->setText(QString());
    const int number = runningNumber();
    SpinEdit1->setValue(number < std::numeric_limits<int>::max() ? number + 1 : number);
}

void TFormHexDinZK::inGrid()
{
    ++anz_eintraege;
    const int row = anz_eintraege;
    EntryTableModel* model = entryModel();
    if (model->rowCount() + 1 < row + 1) model->setDataRowCount(row);

    EntryTableModel::RowTexts texts;
    texts[0] = QString::number(runningNumber());
    texts[1] = MaskEditPersonalnummer->text();
    texts[2] = MaskEditName->text();
    for (int n = FieldUid; n <= FieldCount; ++n)
        texts[static_cast<std::size_t>(n - 1)] =
            QString::fromStdU16String(FitToWidth(UpperCaseAscii(edit(n)->text().toStdU16String()), FieldWidth(n)));
    model->setRowTexts(row - 1, texts);
    AutoSizeGridColumns(*StringGrid1);
    StringGrid1->showRow(row - 1);
}

void TFormHexDinZK::ButtonLetztenEintragLoeschenClick()
{
    focusInputField();
    if (anz_eintraege <= 0) return;
    EntryTableModel* model = entryModel();
    model->clearRow(anz_eintraege - 1);
    --anz_eintraege;
    model->setDataRowCount(anz_eintraege > 0 ? anz_eintraege : 1);
    AutoSizeGridColumns(*StringGrid1);
}
