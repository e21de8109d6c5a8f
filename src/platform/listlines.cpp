/*
 * Turns text from the window into what the list reader takes, and its results back into Qt
 * strings. Pasted or dropped lines come from DroppedLists; ReadListLine reads one at a time, and
 * ListProblemText words the problem that reading carries.
 */
#include "platform/listlines.h"

#include "platform/textfile.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <optional>
#include <string_view>

namespace lumo {

QString TrimmedListLine(const QString& line)
{
    const QStringView view(line);
    const std::u16string_view trimmed =
        TrimListLine(std::u16string_view(view.utf16(), static_cast<std::size_t>(view.size())));
    // toString copies the characters, so the result does not depend on the buffer of `line`.
    return QStringView(trimmed.data(), static_cast<qsizetype>(trimmed.size())).toString();
}

ListLineReading ReadListLine(InputForm form, const QString& line)
{
    // Characters beyond Latin-1 become '?', which is no digit.
    const QByteArray bytes = line.toLatin1();
    const ListLine read =
        ReadListLine(form, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // `typed` stays empty unless the line reads as a number; "12 34" read as one gives "1234".
    ListLineReading result;
    result.empty = read.empty;
    result.control = read.control;
    result.reading = read.reading;
    // A number holds only digits and blanks, which Latin-1 keeps as they were.
    if (read)
        result.typed = QString::fromLatin1(read.text.data(), static_cast<qsizetype>(read.text.size())).remove(u' ');
    return result;
}

QString ListProblemText(const ListLineReading& line)
{
    const std::string_view text = ReasonOf(line.reading.problem, line.control).german;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QList<ListSource> DroppedLists(const QMimeData& data)
{
    QList<ListSource> sources;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile()) continue;
        ListSource source;
        const QString path = url.toLocalFile();
        source.fileName = QFileInfo(path).fileName();
        if (std::optional<QStringList> lines = loadListLines(path, source.error)) source.lines = std::move(*lines);
        sources << source;
    }
    // A file that could not be read still has its entry with the error, so the text is used only
    // when no URL was a local file, as with a dropped web link.
    if (sources.isEmpty() && data.hasText()) sources << ListSource{QString(), splitTextLines(data.text()), QString()};
    return sources;
}

} // namespace lumo
