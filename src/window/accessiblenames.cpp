#include "window/accessiblenames.h"

#include "conversion/fields.h"
#include "window/fieldrows.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace {

// The window's named widgets, found in one walk over the window instead of one walk per name.
class NamedWidgets {
public:
    explicit NamedWidgets(const QWidget& parent)
    {
        for (QWidget* widget : parent.findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (!name.isEmpty() && !byName_.contains(name)) byName_.insert(name, widget);
        }
    }

    template <typename T> T* find(const char* name) const { return qobject_cast<T*>(byName_.value(nameOf(name))); }

private:
    QHash<QString, QWidget*> byName_;
};

} // namespace

void nameConverterControls(QWidget& form)
{
    const NamedWidgets named(form);
    for (const FieldRow& row : fieldRows()) {
        const QString caption = fieldCaption(row.field);
        // Field 1 is the running number's spin box, the others are line edits.
        auto* editor = named.find<QWidget>(row.edit);
        if (editor != nullptr) {
            editor->setAccessibleName(caption);
            // The label tells a screen reader which edit it names. Its caption has no '&', so the
            // buddy brings no keyboard shortcut with it.
            if (auto* label = named.find<QLabel>(row.label)) label->setBuddy(editor);
        }
        // Sixteen boxes all show "in Datei": spoken alone, they could not be told apart.
        if (auto* box = named.find<QCheckBox>(row.checkBox))
            box->setAccessibleName(caption + QStringLiteral(" in Datei"));
        // Disabled for good, the derived fields would only be "unavailable" to a screen reader.
        // Read-only changes nothing else: a disabled edit takes no keys and no focus, the styles
        // draw it as disabled whether read-only or not, and the program's own writes go through
        // setText.
        if (row.field >= lumo::FieldUid && !lumo::InputFormOfField(row.field))
            if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setReadOnly(true);
    }
    if (auto* table = named.find<QAbstractItemView>("StringGrid1"))
        table->setAccessibleName(QStringLiteral("Einträge"));
    // The picture is spoken as what it shows; it has no other role in the window.
    if (auto* picture = named.find<QLabel>("Image1"))
        picture->setAccessibleName(QStringLiteral("EM41xx-Transponder als Karte und Schlüsselanhänger"));
    if (auto* status = named.find<QStatusBar>("StatusBar1")) status->setAccessibleName(QStringLiteral("Statusleiste"));
}

void nameHelpControls(QWidget& help)
{
    if (auto* list = help.findChild<QAbstractItemView*>(nameOf("ListBox1")))
        list->setAccessibleName(QStringLiteral("Hilfetext"));
}
