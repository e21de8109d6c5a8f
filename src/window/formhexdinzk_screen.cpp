// The converter window on the operator's screen: its panel laid out to the height there is, the
// derived fields drawn so that they can be read, and what the operator can copy from them.
#include "window/formhexdinzk.h"

#include "table/entrytableview.h"
#include "window/copymenu.h"
#include "window/fieldrows.h"
#include "window/panellayout.h"
#include "window/radiogroup.h"
#include "window/readabletext.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace lumo {

int TFormHexDinZK::placeControls(bool close)
{
    // Closer, the rows lose two pixels each and the radio groups what they do not need.
    const int editHeight = close ? panel::CloseEditHeight : panel::EditHeight;
    const int pitch = editHeight + panel::RowGap;
    const int inset = panel::LabelInset - (panel::EditHeight - editHeight) / 2; // label and box centred on the edit
    constexpr int top = panel::RowsTop;

    // The column of edits starts right of the widest label, so that no caption disappears under an
    // edit.
    int labelsRight = 0;
    for (int n = 1; n <= FieldCount; ++n)
        labelsRight = std::max(labelsRight, panel::LabelLeft + label(n)->width());
    const int editLeft = labelsRight + panel::ColumnGap;
    const int boxLeft = editLeft + MaskEditName->width() + panel::ColumnGap;
    for (int n = 1; n <= FieldCount; ++n) {
        const int rowTop = top + (n - 1) * pitch;
        label(n)->move(panel::LabelLeft, rowTop + inset);
        QWidget* editor = n == FieldLfdnr ? static_cast<QWidget*>(SpinEdit1) : edit(n);
        editor->setGeometry(editLeft, rowTop, editor->width(), editHeight);
        checkBox(n)->move(boxLeft, rowTop + inset);
    }

    const int lowerTop = top + FieldCount * pitch + panel::LowerGap;
    for (QPushButton* button :
         {ButtonUebernehmen, ButtonAlsDateiSichern, ButtonLetztenEintragLoeschen, BitBtnHilfe, BitBtnSpenden})
        button->move(button->x(), lowerTop);
    const int groupTop = lowerTop + ButtonUebernehmen->height() + (close ? panel::CloseGroupGap : panel::Gap);
    for (RadioGroup* group : {RadioGroup1, RadioGroup2})
        group->setClose(close);
    const int groupHeight = close ? std::min(panel::GroupHeight, std::max(RadioGroup1->minimumSizeHint().height(),
                                                                          RadioGroup2->minimumSizeHint().height()))
                                  : panel::GroupHeight;
    for (RadioGroup* group : {RadioGroup1, RadioGroup2})
        group->setGeometry(group->x(), groupTop, group->width(), groupHeight);
    Image1->setGeometry(Image1->x(), groupTop, Image1->width(), groupHeight);
    return groupTop + groupHeight + panel::LowerGap;
}

void TFormHexDinZK::buildCopy()
{
    QList<QWidget*> fields{SpinEdit1};
    for (int n = 2; n <= FieldCount; ++n)
        fields << edit(n);
    makeDisabledTextReadable(fields.sliced(1));
    // Any control of a field's row stands for its field: the label, the edit and its parts, the box.
    auto fieldAt = [this](QWidget* control) -> QWidget* {
        for (QWidget* w = control; w != nullptr && w != Panel2; w = w->parentWidget())
            for (int n = 1; n <= FieldCount; ++n) {
                QWidget* field = n == FieldLfdnr ? static_cast<QWidget*>(SpinEdit1) : edit(n);
                if (w == field || w == label(n) || w == checkBox(n)) return field;
            }
        return nullptr;
    };
    // An enabled input field shows the menu that takes a pasted list, with the copy items added.
    auto ownMenu = [this](const QWidget* field) {
        for (int mode = 0; mode < InputFormCount; ++mode)
            if (inputField(mode) == field) return true;
        return false;
    };
    copyMenu_ = new FieldCopyMenu(
        Panel2, fields, fieldAt, [this] { return allFormsText(); }, ownMenu);
    new TableCopy(StringGrid1);
}

QString TFormHexDinZK::allFormsText() const
{
    if (!shownEntry_) return {};
    // The input field is emptied once its entry is taken over; the derived fields still show it.
    const int typedIn = InputField(static_cast<InputForm>(shownEntry_->mode));
    QString text;
    for (int n = FieldUid; n <= FieldCount; ++n) {
        QString value = edit(n)->text();
        if (n == typedIn && value.isEmpty()) value = shownEntry_->typed;
        text += fieldCaption(n) + QStringLiteral(": ") + value + QLatin1Char('\n');
    }
    return text;
}

} // namespace lumo
