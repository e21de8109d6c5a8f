// The converter window's export, "Als Datei sichern": the ticked fields of every entry into the
// list file the operator names, with the operator's word first where a value holds characters the
// code page cannot.
#include "window/formhexdinzk.h"

#include "platform/ansi.h"
#include "table/entrybatch.h"
#include "table/entrytablemodel.h"
#include "table/listfile.h"
#include "window/dialogs.h"
#include "window/fieldrows.h"
#include "window/radiogroup.h"

#include <QFileInfo>
#include <QStringList>

namespace lumo {

void TFormHexDinZK::ButtonAlsDateiSichernClick()
{
    saveList();
    focusInputField();
}

bool TFormHexDinZK::saveList()
{
    const QString proposed = folders_->list + QString::fromUtf16(ListFileName);
    const QString chosen = userDialogs().saveFileName(this, proposed, QString());
    if (chosen.isEmpty()) return false;
    return GridToListe(chosen);
}

ListSeparator TFormHexDinZK::separatorChosen() const
{
    // Without a choice the list is written with the semicolon.
    const int item = RadioGroup2->itemIndex();
    return item >= 0 && item < ListSeparatorCount ? static_cast<ListSeparator>(item) : ListSeparator::Semicolon;
}

namespace {
QString unwritableLine(const UnwritableValue& value)
{
    QStringList replaced;
    for (const QString& c : value.characters)
        replaced << c + QStringLiteral(" → ") + nearestAnsiCharacter(c);
    return QStringLiteral("Zeile %1, %2: %3")
        .arg(value.entry)
        .arg(fieldCaption(value.field), replaced.join(QStringLiteral(", ")));
}

// True when the operator lets the nearest letters stand in for the characters the file cannot hold.
bool agreeToNearest(QWidget* parent, const QList<UnwritableValue>& values)
{
    QStringList lines;
    for (const UnwritableValue& value : values)
        lines << unwritableLine(value);
    QString text =
        QStringLiteral("Diese Zeichen kann die Liste nicht enthalten (Zeichentabelle %1):\n").arg(ansiCodePage());
    // The first values in the box's text, all of them in its details.
    text += firstLines(lines);
    const QString details = lines.size() > ShownLines ? lines.join(u'\n') : QString();
    text += QStringLiteral("\n\nMit Ersatzzeichen speichern schreibt jeweils den Buchstaben nach dem Pfeil, "
                           "\"?\" nur wo es keinen ähnlichen gibt.");
    return userDialogs().confirm(parent, text, details, QStringLiteral("Mit Ersatzzeichen &speichern"),
                                 QStringLiteral("Abbrechen"));
}
} // namespace

bool TFormHexDinZK::GridToListe(const QString& Dateiname)
{
    const FieldTicks ticks = ticked();
    BeyondCodePage beyond = BeyondCodePage::Question;
    if (const QList<UnwritableValue> values = UnwritableValues(*entryModel(), batch_->count(), ticks);
        !values.isEmpty()) {
        if (!agreeToNearest(this, values)) return false;
        beyond = BeyondCodePage::Nearest;
    }
    const ListFileResult result =
        writeListFile(Dateiname, *entryModel(), batch_->count(), ticks, separatorChosen(), beyond);
    // The status bar keeps what the box said, for the export just done.
    if (!result.ok()) {
        showStatus(QStringLiteral("Es wurde nichts gespeichert: Fehler beim Schreiben"));
        userDialogs().error(this, result.error);
        return false;
    }
    const QString told = result.linesWritten == 0 ? nothingSavedMessage() : entriesSavedMessage(result.linesWritten);
    showStatus(told);
    if (result.linesWritten > 0) {
        // Recorded before the box, so that a crash while it is open does not offer the entries as unsaved.
        batch_->wroteList(QFileInfo(Dateiname).absoluteFilePath());
        batch_->flush();
    }
    userDialogs().information(this, told);
    return result.linesWritten > 0;
}

} // namespace lumo
