#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace lumo {

// A signed 32-bit integer as the settings file holds it: optional leading blanks, an
// optional sign, then decimal digits, or hex digits after "0x", "x" or "$" (either case).
// No value for anything else: empty, other characters, outside the 32-bit range.
std::optional<qint32> parseProfileInteger(QStringView text);

// An INI profile file read and written the way the Windows profile functions do it, so a
// file the operator edited by hand keeps everything we do not write:
// - sections and keys match without regard to case; blanks around names and values are
//   ignored; a value in matching single or double quotes is read without them;
// - of duplicate sections or keys the first one counts;
// - a write replaces only the line of its key (keeping the file's spelling of the name),
//   a new key goes after the last non-blank line of its section, a new section to the end;
//   every other byte stays as it was. A file made from scratch has "[Section]" and
//   "key=value" lines ending in CR LF.
// A section's name reaches from "[" to the last "]" of its line; a line that opens with "["
// and has no "]" is no section header. Lines starting with ";" or "#" are comments. Names and
// values are in the ANSI code page, or in UTF-16 LE or BE where the file starts with that
// byte-order mark (Notepad's "Unicode"): such a file is read like its ANSI twin and written in its
// own encoding, its mark kept. A UTF-8 mark is text of the first line in the ANSI page, kept as it
// is. The edits collect in memory; save() writes them all at once.
class IniFile {
public:
    IniFile() = default;
    // The contents of a file, as bytes.
    explicit IniFile(const QByteArray& bytes);

    // Reads the file. A missing file is no error: it reads as empty. False and `error` set
    // when the file is there but cannot be read, or is UTF-16 without a byte-order mark: the
    // profile functions read no setting there, and one written into it would make it a file of
    // two encodings, so it is left as it is.
    bool load(const QString& path, QString& error);
    // Writes the file through a temporary one, so a failure leaves the old file as it was.
    bool save(const QString& path, QString& error) const;

    QByteArray bytes() const;

    // The value of the key; no value when the section or key is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;
    // parseProfileInteger of the value, else the default.
    qint32 readInteger(QStringView section, QStringView key, qint32 defaultValue) const;
    // An integer other than 0 is true; no integer gives the default.
    bool readBool(QStringView section, QStringView key, bool defaultValue) const;

    void writeString(QStringView section, QStringView key, const QString& value);
    // Decimal, with "-" for negative values.
    void writeInteger(QStringView section, QStringView key, qint32 value);
    // "1" or "0".
    void writeBool(QStringView section, QStringView key, bool value);

private:
    enum class Kind { Other, Section, Key };
    enum class Encoding { Ansi, Utf16LE, Utf16BE };
    struct Line {
        QByteArray content; // without the line end
        QByteArrayView end; // CR LF, LF, CR (constant texts), or empty for a last line without one
        // What the line says, worked out once when the line is read or written, so that a
        // lookup costs no decoding even in a large hand-made file.
        Kind kind = Kind::Other;
        QString name;  // section or key name as the file spells it, blanks removed
        QString value; // key lines: blanks and quotes removed
    };
    // [first, last) lines of the first section of that name, the header at first - 1.
    struct SectionRange {
        qsizetype first = -1;
        qsizetype last = -1;
    };

    std::optional<SectionRange> findSection(QStringView section) const;
    // Index of the first line of the key within the section, or -1.
    qsizetype findKey(const SectionRange& range, QStringView key) const;
    QByteArrayView newline() const;
    void insertLine(qsizetype index, const QByteArray& content);
    void indexLines();
    Line parsed(QByteArray content, QByteArrayView end, bool firstLine) const;
    // A line's text and bytes in the file's encoding; utf16() is Qt's name of a UTF-16 file's.
    QStringConverter::Encoding utf16() const;
    QString decoded(QByteArrayView content) const;
    QByteArray encoded(const QString& text) const;
    bool isBlank(QByteArrayView content) const;

    Encoding encoding_ = Encoding::Ansi;
    QList<Line> lines_;
    // A UTF-16 file's last byte where its length is odd: no character, kept at the end.
    QByteArray oddByte_;
    // The indices of the section lines and of the lines that are not blank, in file order: a
    // lookup passes over these alone, however many blank lines a damaged or hand-made file holds.
    QList<qsizetype> sectionLines_;
    QList<qsizetype> filledLines_;
};

} // namespace lumo
