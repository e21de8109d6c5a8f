// The converter window's reaction to typing: the input modes, the change handlers and the
// chain of writes that fills every derived field, and the take-over into the entry table.
#include "window/formhexdinzk.h"

#include "conversion/bitformats.h"
#include "conversion/fields.h"
#include "conversion/ik2.h"
#include "conversion/messages.h"
#include "conversion/primitives.h"
#include "conversion/xwert.h"
#include "conversion/zk.h"
#include "table/autosizegridcolumns.h"
#include "table/entrytablemodel.h"
#include "table/entrytableview.h"
#include "window/radiogroup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

using namespace lumo;

namespace {
bool hasWidth(const Text& text, int field)
{
    return text.size() == static_cast<std::size_t>(FieldWidth(field));
}
} // namespace

void TFormHexDinZK::setField(int field, const Text& text)
{
    edit(field)->setText(QString::fromStdU16String(text));
}

Text TFormHexDinZK::fieldText(int field) const
{
    return edit(field)->text().toStdU16String();
}

void TFormHexDinZK::setTakeOverEnabled(bool enabled)
{
    ButtonUebernehmen->setEnabled(enabled);
}

void TFormHexDinZK::RadioGroup1Click()
{
    ButtonUebernehmen->setEnabled(false);
    const int mode = RadioGroup1->itemIndex();
    QLineEdit* input = inputField(mode);
    input->setEnabled(true);
    input->clear();
    input->setFocus();
    for (int other = 0; other < 4; ++other)
        if (other != mode) inputField(other)->setEnabled(false);
}

// Also the change event of the personnel number and the name: while the operator types
// there the UID field has no focus, so nothing is recalculated.
void TFormHexDinZK::MaskEditHexChange()
{
    if (!MaskEditHex->hasFocus()) return;
    const Text uid = CleanInput(fieldText(FieldUid));
    if (!hasWidth(uid, FieldUid)) return;
    if (!CheckHexInput(uid, [this](bool valid) { setTakeOverEnabled(valid); })) return;
    const Ik2Forms ik2 = UidToIk2Forms(uid);
    setField(FieldIk213, ik2.ik213);
    setField(FieldIk210, ik2.ik210);
    berechneZK20();
}

// The guard and the input check of a decimal input field: its text once the operator has typed
// it to the field's full width (blanks count) and it passed the check; nothing before that.
std::optional<Text> TFormHexDinZK::completeDecimalInput(int field)
{
    if (!edit(field)->hasFocus()) return std::nullopt;
    Text typed = fieldText(field);
    if (!hasWidth(typed, field)) return std::nullopt;
    if (!CheckDecimalInput(typed, [this](bool valid) { setTakeOverEnabled(valid); })) return std::nullopt;
    return typed;
}

void TFormHexDinZK::MaskEditZK20Change()
{
    if (completeDecimalInput(FieldZk20)) berechneHex_aus_zk20();
}

void TFormHexDinZK::MaskEditIK213Change()
{
    const std::optional<Text> typed = completeDecimalInput(FieldIk213);
    if (!typed) return;
    const Text digits = RemoveSpaces(*typed);
    // Thirteen digits reach beyond the largest UID; such a number names no transponder.
    const std::optional<Text> uid = Ik2ToUid(digits);
    if (!uid) {
        ShowError(InvalidValueMessage());
        return;
    }
    setField(FieldUid, *uid);
    setField(FieldIk210, FitToWidth(digits, FieldWidth(FieldIk210)));
    berechneZK20();
}

void TFormHexDinZK::MaskEditIK3Change()
{
    const std::optional<Text> typed = completeDecimalInput(FieldIk313);
    if (!typed) return;
    const std::optional<Text> uid = Ik3ToUid(*typed);
    if (!uid) {
        ShowError(InvalidValueMessage());
        return;
    }
    setField(FieldUz, FitToWidth(DecimalToHex(*typed), FieldWidth(FieldUz)));
    setField(FieldUid, FitToWidth(*uid, FieldWidth(FieldUid)));
    const Ik2Forms ik2 = UidToIk2Forms(*uid);
    setField(FieldIk213, ik2.ik213);
    setField(FieldIk210, ik2.ik210);
    berechneZK20();
}

void TFormHexDinZK::berechneZK20()
{
    const std::optional<ZkForms> zk = UidToZkForms(fieldText(FieldUid));
    if (!zk) return;
    setField(FieldComLock, zk->comLock);
    setField(FieldZk20, zk->zk20);
    setField(FieldZk16, zk->zk16);
    berechne_XWERT();
}

void TFormHexDinZK::berechneHex_aus_zk20()
{
    const ZkBackward zk = Zk20ToUidForms(fieldText(FieldZk20));
    if (zk.status != ZkBackward::Status::Ok) return;
    setField(FieldUid, zk.uid);
    setField(FieldComLock, zk.comLock);
    setField(FieldZk16, zk.zk16);
    const Ik2Forms ik2 = UidToIk2Forms(zk.uid);
    setField(FieldIk213, ik2.ik213);
    setField(FieldIk210, ik2.ik210);
    berechne_XWERT();
}

void TFormHexDinZK::berechne_XWERT()
{
    const Text x = XWertText(fieldText(FieldUid));
    setField(FieldXWert, FitToWidth(x, FieldWidth(FieldXWert)));
    zeige_bytes();
    // With the personnel number or the name going into the file, the operator completes
    // them first and takes the entry over with the button.
    if (!x.empty() && !CheckBoxName->isChecked() && !CheckBoxPersnr->isChecked()) ButtonUebernehmenClick();
}

void TFormHexDinZK::zeige_bytes()
{
    const BitForms forms = RegroupBits(fieldText(FieldUid), fieldText(FieldComLock));
    // While the operator types the IK3 number, its field and the U+Z value stay as typed.
    if (!MaskEditIK3->hasFocus()) {
        setField(FieldIk313, forms.ik313);
        setField(FieldUz, forms.uz);
    }
    setField(FieldIs13, forms.is13);
    setField(FieldDorma, forms.dorma);
    setField(FieldActicon, forms.acticon);
    setField(FieldElv, forms.elv);
}

void TFormHexDinZK::ButtonUebernehmenClick()
{
    if (MaskEditHex->text().size() != FieldWidth(FieldUid)) {
        ShowInfo(u"Keine UID mit Länge 10");
        return;
    }
    inGrid();
    QLineEdit* input = inputField(RadioGroup1->itemIndex());
    input->setFocus();
    input->clear();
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
            QString::fromStdU16String(FitToWidth(UpperCaseAscii(fieldText(n)), FieldWidth(n)));
    model->setRowTexts(row - 1, texts);
    AutoSizeGridColumns(*StringGrid1);
}

void TFormHexDinZK::ButtonLetztenEintragLoeschenClick()
{
    if (anz_eintraege <= 0) return;
    EntryTableModel* model = entryModel();
    model->clearRow(anz_eintraege - 1);
    --anz_eintraege;
    model->setDataRowCount(anz_eintraege > 0 ? anz_eintraege : 1);
    AutoSizeGridColumns(*StringGrid1);
}
