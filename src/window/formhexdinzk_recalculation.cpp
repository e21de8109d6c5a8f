// The converter window's reaction to typing: the input modes, the change handlers and the
// chain of writes that fills every derived field, and the take-over into the entry table.
#include "window/formhexdinzk.h"

#include "conversion/fields.h"
#include "conversion/forms.h"
#include "conversion/input.h"
#include "conversion/primitives.h"
#include "table/autosizegridcolumns.h"
#include "table/entrybatch.h"
#include "table/entrytablemodel.h"
#include "table/entrytableview.h"
#include "window/dialogs.h"
#include "window/heldreads.h"
#include "window/listtakeover.h"
#include "window/radiogroup.h"
#include "window/statusline.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <limits>

namespace lumo {

namespace {
// "Eingabefeld enthält ungültigen Wert. Dieser kann nicht in UID umgerechnet werden": a typed
// number that belongs to no transponder.
QString invalidValueMessage()
{
    return QStringLiteral("Eingabefeld enthält ungültigen Wert. Dieser kann nicht in ") +
           QString::fromStdU16String(Text(ColumnCaption(FieldUid))) + QStringLiteral(" umgerechnet werden");
}
} // namespace

void TFormHexDinZK::showEntry(const Derivation& entry)
{
    for (int n = FieldUid; n <= FieldCount; ++n) {
        if ((entry.fields & (std::uint32_t{1} << n)) == 0) continue;
        const std::string_view digits = entry.forms[n];
        QLineEdit* field = edit(n);
        const QSignalBlocker quiet(field);
        field->setText(QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size())));
    }
}

bool TFormHexDinZK::typingInto(const QLineEdit* field) const
{
    return field->hasFocus() || listLineInto_ == field || (heldReads_ != nullptr && heldReads_->typingInto() == field);
}

std::optional<UidValue> TFormHexDinZK::completeInput(int field)
{
    // Nothing happens until the operator has typed the number to its full width; the program's
    // own writes into other fields stop here too, as the focus stays in the input field.
    if (!typingInto(edit(field))) return std::nullopt;
    const InputForm form = InputFormOfField(field).value_or(InputForm::Uid);
    // Blanks and lower case are typing aids in the UID field; in a decimal field a blank is no digit.
    // Characters beyond Latin-1 become '?', which is no digit either.
    const QByteArray typed = edit(field)->text().toLatin1();
    const InputReading reading =
        ReadTransponderInput(form, std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())),
                             form == InputForm::Uid ? Blanks::Skipped : Blanks::Invalid);
    if (!reading.fullWidth) return std::nullopt;
    if (reading.problem == InputProblem::InvalidCharacter) {
        showBadReadBox(
            field, [this] { userDialogs().information(this, QStringLiteral("Eingabe enthält ungültige Zeichen")); });
        return std::nullopt;
    }
    if (!reading) {
        // A ZK-20 pair above 15, or an IK2 or IK3 number beyond the largest UID.
        showBadReadBox(field, [this] { userDialogs().error(this, invalidValueMessage()); });
        return std::nullopt;
    }
    return reading.uid;
}

void TFormHexDinZK::showBadReadBox(int field, const std::function<void()>& box)
{
    // The bad number stays, selected, so that the next read replaces it and the operator can
    // still mend it by hand; the reads that came while the box was open follow it.
    box();
    edit(field)->selectAll();
}

void TFormHexDinZK::RadioGroup1Click()
{
    const int mode = RadioGroup1->itemIndex();
    QLineEdit* input = inputField(mode);
    input->setEnabled(true);
    input->setText(QString()); // unlike clear(), leaves nothing to undo
    input->setFocus();
    for (int other = 0; other < InputFormCount; ++other)
        if (other != mode) inputField(other)->setEnabled(false);
    updateTakeOverButton(); // the field was empty already where the text did not change
}

// Also the change event of the personnel number and the name: while the operator types
// there the UID field has no focus, so nothing is recalculated.
void TFormHexDinZK::MaskEditHexChange()
{
    const std::optional<UidValue> uid = completeInput(FieldUid);
    if (!uid) return;
    // The UID field keeps what the operator typed, lower case included.
    Derivation entry(*uid);
    entry.fill(FieldIk213);
    entry.fill(FieldIk210);
    berechneZK20(entry);
}

void TFormHexDinZK::MaskEditZK20Change()
{
    if (const std::optional<UidValue> uid = completeInput(FieldZk20)) {
        Derivation entry(*uid);
        berechneHex_aus_zk20(entry);
    }
}

void TFormHexDinZK::MaskEditIK213Change()
{
    const std::optional<UidValue> uid = completeInput(FieldIk213);
    if (!uid) return;
    // The typed number stays; IK2-10 is its last ten digits, the same as the UID's own.
    Derivation entry(*uid);
    entry.fill(FieldUid);
    entry.fill(FieldIk210);
    berechneZK20(entry);
}

void TFormHexDinZK::MaskEditIK3Change()
{
    const std::optional<UidValue> uid = completeInput(FieldIk313);
    if (!uid) return;
    // The typed number stays; its last eight hex digits are the U+Z Wert.
    Derivation entry(*uid);
    entry.fill(FieldUz);
    entry.fill(FieldUid);
    entry.fill(FieldIk213);
    entry.fill(FieldIk210);
    berechneZK20(entry);
}

void TFormHexDinZK::berechneZK20(Derivation& entry)
{
    entry.fill(FieldComLock);
    entry.fill(FieldZk20);
    entry.fill(FieldZk16);
    berechne_XWERT(entry);
}

void TFormHexDinZK::berechneHex_aus_zk20(Derivation& entry)
{
    // The ZK-20 field keeps the typed number, which is the UID's own ZK-20.
    entry.fill(FieldUid);
    entry.fill(FieldComLock);
    entry.fill(FieldZk16);
    entry.fill(FieldIk213);
    entry.fill(FieldIk210);
    berechne_XWERT(entry);
}

void TFormHexDinZK::berechne_XWERT(Derivation& entry)
{
    entry.fill(FieldXWert);
    zeige_bytes(entry);
    showEntry(entry);
    noteEntryDerived(entry.uid);
    heldReads_->noteNumberComplete();
    // Otherwise the operator completes the entry first and takes it over with the button.
    if (!entryWaitsForButton()) ButtonUebernehmenClick();
}

void TFormHexDinZK::zeige_bytes(Derivation& entry)
{
    // While the operator types the IK3 number, its field and the U+Z value stay as typed.
    if (!typingInto(MaskEditIK3)) {
        entry.fill(FieldIk313);
        entry.fill(FieldUz);
    }
    entry.fill(FieldIs13);
    entry.fill(FieldDorma);
    entry.fill(FieldActicon);
    entry.fill(FieldElv);
}

void TFormHexDinZK::ButtonUebernehmenClick()
{
    if (MaskEditHex->text().size() != FieldWidth(FieldUid)) {
        userDialogs().information(this, QStringLiteral("Keine UID mit Länge 10"));
        return;
    }
    inGrid();
    if (!listRunning()) {
        const QList<int> earlier = earlierRowsOfNewest();
        if (earlier.isEmpty()) {
            showStatus(QStringLiteral("Zeile %1 übernommen").arg(batch_->count()));
        } else {
            showStatus(repeatNotice(earlier));
            showEarlierRow(earlier.last());
        }
    }
    QLineEdit* input = inputField(RadioGroup1->itemIndex());
    input->setFocus();
    // Emptied for the next number; an undo must not bring the number just taken over back.
    input->setText(QString());
    const int number = runningNumber();
    SpinEdit1->setValue(number < std::numeric_limits<int>::max() ? number + 1 : number);
}

void TFormHexDinZK::inGrid()
{
    // The row keeps the number whose forms the fields show; a field that shows something else
    // (typed over by the operator, or a UID typed with blanks) goes in with its own text.
    TableEntry entry;
    entry.runningNumber = runningNumber();
    entry.personnelNumber = MaskEditPersonalnummer->text();
    entry.name = MaskEditName->text();
    std::optional<TransponderForms> forms;
    if (shownEntry_) {
        entry.uid = shownEntry_->uid;
        forms = FormsOfUid(shownEntry_->uid);
    }
    for (int n = FieldUid; n <= FieldCount; ++n) {
        const QString shown = edit(n)->text();
        const std::string_view digits = forms ? (*forms)[n] : std::string_view();
        const QLatin1StringView form(digits.data(), static_cast<qsizetype>(digits.size()));
        if (forms && shown == form) continue; // the common case, without fitting
        const QString text =
            QString::fromStdU16String(FitToWidth(UpperCaseAscii(shown.toStdU16String()), FieldWidth(n)));
        if (text != form) entry.shownOtherwise.emplace_back(n - 1, text);
    }
    batch_->append(entry);
    // A list fits the columns and shows its last row once for each slice of its lines.
    if (!listRunning()) showLastEntry();
}

void TFormHexDinZK::showLastEntry()
{
    AutoSizeGridColumns(*StringGrid1);
    if (batch_->count() > 0) StringGrid1->showRow(batch_->count() - 1);
    // Once per take-over, or per slice of a list: the recovery file has what the table shows.
    batch_->flush();
}

QList<int> TFormHexDinZK::earlierRowsOfNewest() const
{
    if (batch_->count() <= 0) return {};
    const int newest = batch_->count() - 1;
    const EntryTableModel* model = entryModel();
    QList<int> rows;
    for (const int row : model->rowsWithUid(model->cell(newest, EntryTableModel::UidColumn)))
        if (row != newest) rows << row + 1;
    return rows;
}

void TFormHexDinZK::showEarlierRow(int earlier)
{
    // Both rows in view where the table is tall enough; else the newest stays, as after any read.
    // Scrolled up to the earlier row, the newest lies within the rows below it.
    const int span = (batch_->count() - earlier + 1) * EntryTableView::RowHeight;
    if (span <= StringGrid1->viewport()->height()) StringGrid1->showRow(earlier - 1);
}

void TFormHexDinZK::ButtonLetztenEintragLoeschenClick()
{
    focusInputField();
    if (batch_->count() <= 0) return;
    batch_->removeLast();
    AutoSizeGridColumns(*StringGrid1);
    showStatus(QStringLiteral("Zeile %1 gelöscht").arg(batch_->count() + 1));
    batch_->flush(); // no list goes in: the button takes no click meanwhile
}

} // namespace lumo
