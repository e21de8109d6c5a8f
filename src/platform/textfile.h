#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace lumo {

// Lines of a plain text file as the help list shows them. A byte-order mark selects the
// encoding (EF BB BF UTF-8, FF FE UTF-16 LE, FE FF UTF-16 BE) and is not part of the text;
// without one the text is in the ANSI code page. Lines end at CR LF, lone LF or lone CR;
// a line end at the very end adds no empty line; a NUL character ends the text.
QStringList decodeTextLines(QByteArrayView bytes);

// Text already decoded, split at CR LF, lone LF or lone CR; a line end at the very end adds no
// empty line.
QStringList splitTextLines(const QString& text);

// Blanks, tabs and the other ASCII white space within a line; a non-breaking space is text.
bool isLineBlank(QChar c);
// The line without such blanks around it.
QStringView trimmedBlanks(QStringView line);

// The same, read from a file. No value and `error` set when it cannot be opened or read.
std::optional<QStringList> loadTextLines(const QString& path, QString& error);

// Where a text without byte-order mark is UTF-16: every second byte of its start zero, as the
// Latin letters, digits and line ends of a list or a settings file have it, and the others not.
std::optional<QStringConverter::Encoding> unmarkedUtf16(QByteArrayView bytes);

// Lines of a list of numbers. As decodeTextLines, but a NUL is kept in its line for the list to
// name, and UTF-16 without a byte-order mark is recognised where every second byte of the start
// is zero. No value and `error` set where zero bytes show a text in no encoding read here.
std::optional<QStringList> decodeListLines(QByteArrayView bytes, QString& error);
std::optional<QStringList> loadListLines(const QString& path, QString& error);

// The lines in the ANSI code page, each followed by CR LF.
QByteArray encodeTextLines(const QStringList& lines);

// Writes the lines through a temporary file, so a failure leaves the old file as it was.
// False and `error` set on failure.
bool saveTextLines(const QString& path, const QStringList& lines, QString& error);

} // namespace lumo
