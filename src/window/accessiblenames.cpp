#include "window/accessiblenames.h"

#include "conversion/fields.h"
#include "window/fieldrows.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace {

template <typename T> T* named(const QWidget& parent, const char* name)
{
    return parent.findChild<T*>(nameOf(name));
}

} // namespace

void nameConverterControls(QWidget& form)
{
    for (const FieldRow& row : fieldRows()) {
        const QString caption = fieldCaption(row.field);
        // Field 1 is the running number's spin box, the others are line edits.
        auto* editor = named<QWidget>(form, row.edit);
        if (editor != nullptr) {
            editor->setAccessibleName(caption);
            // The label tells a screen reader which edit it names. Its caption has no '&', so the
            // buddy brings no keyboard shortcut with it.
            if (auto* label = named<QLabel>(form, row.label)) label->setBuddy(editor);
        }
        // Sixteen boxes all show "in Datei": spoken alone, they could not be told apart.
        if (auto* box = named<QCheckBox>(form, row.checkBox))
            box->setAccessibleName(caption + QStringLiteral(" in Datei"));
        // Disabled for good, the derived fields would only be "unavailable" to a screen reader.
        // Read-only changes nothing else: a disabled edit takes no keys and no focus, the styles
        // draw it as disabled whether read-only or not, and the program's own writes go through
        // setText.
        if (row.field >= lumo::FieldUid && !lumo::InputFormOfField(row.field))
            if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setReadOnly(true);
    }
    if (auto* table = named<QAbstractItemView>(form, "StringGrid1"))
        table->setAccessibleName(QStringLiteral("Einträge"));
    // The picture is spoken as what it shows; it has no other role in the window.
    if (auto* picture = named<QLabel>(form, "Image1"))
        picture->setAccessibleName(QStringLiteral("EM41xx-Transponder als Karte und Schlüsselanhänger"));
    if (auto* status = named<QStatusBar>(form, "StatusBar1")) status->setAccessibleName(QStringLiteral("Statusleiste"));
}

void nameHelpControls(QWidget& help)
{
    if (auto* list = named<QAbstractItemView>(help, "ListBox1")) list->setAccessibleName(QStringLiteral("Hilfetext"));
}
