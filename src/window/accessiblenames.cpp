#include "window/accessiblenames.h"

#include "conversion/fields.h"
#include "window/fieldrows.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace lumo {

void nameFieldRow(int field, QLabel& label, QWidget& editor, QCheckBox& box)
{
    const QString caption = fieldCaption(field);
    editor.setAccessibleName(caption);
    // The label tells a screen reader which edit it names. Its caption has no '&', so the buddy
    // brings no keyboard shortcut with it.
    label.setBuddy(&editor);
    // Sixteen boxes all show "in Datei": spoken alone, they could not be told apart.
    box.setAccessibleName(caption + QStringLiteral(" in Datei"));
    // Disabled for good, the derived fields would only be "unavailable" to a screen reader.
    // Read-only changes nothing else: a disabled edit takes no keys and no focus, the styles draw
    // it as disabled whether read-only or not, and the program's own writes go through setText.
    if (field >= FieldUid && !InputFormOfField(field))
        if (auto* edit = qobject_cast<QLineEdit*>(&editor)) edit->setReadOnly(true);
}

void nameEntryTable(QAbstractItemView& table)
{
    table.setAccessibleName(QStringLiteral("Einträge"));
}

void namePicture(QLabel& picture)
{
    // The picture is spoken as what it shows; it has no other role in the window.
    picture.setAccessibleName(QStringLiteral("EM41xx-Transponder als Karte und Schlüsselanhänger"));
}

void nameStatusBar(QStatusBar& status)
{
    status.setAccessibleName(QStringLiteral("Statusleiste"));
}

void nameHelpList(QAbstractItemView& list)
{
    list.setAccessibleName(QStringLiteral("Hilfetext"));
}

} // namespace lumo
