#pragma once

// Oversized and damaged files beside the program, made on the fly: settings files of 10 MB
// (one line; random bytes with a fixed seed, so every run reads the same bytes; line ends only)
// and help texts of 20 MB (ordinary lines; line ends only). Shared by the failure tests and the file benchmarks.

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

namespace failures {

inline constexpr qsizetype TenMegabytes = qsizetype(10) * 1024 * 1024;
inline constexpr qsizetype TwentyMegabytes = 2 * TenMegabytes;

// One line without a line end: the header of section "InListe" with key-like text after its
// closing bracket, which belongs to no key.
inline QByteArray oneLineSettings()
{
    QByteArray bytes("[InListe]");
    bytes.reserve(TenMegabytes);
    const QByteArray filler("wert2=1 trenner=2 Top=40 ");
    while (bytes.size() + filler.size() <= TenMegabytes)
        bytes += filler;
    bytes.append(TenMegabytes - bytes.size(), 'x');
    return bytes;
}

// Random bytes, line ends and NULs included.
inline QByteArray randomSettings(quint32 seed = 6)
{
    QList<quint32> words(TenMegabytes / qsizetype(sizeof(quint32)));
    QRandomGenerator(seed).fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.constData()), TenMegabytes);
}

// Nothing but line ends: ten million empty lines, the most lines a file of this size can hold.
inline QByteArray lineEndSettings()
{
    return QByteArray(TenMegabytes, '\n');
}

// A help text in the ANSI code page with CR LF line ends; `lineCount` receives the number of
// lines the list shows for it.
inline QByteArray largeHelpText(qsizetype& lineCount)
{
    QByteArray bytes;
    bytes.reserve(TwentyMegabytes + 100);
    lineCount = 0;
    while (bytes.size() < TwentyMegabytes) {
        bytes += "Zeile ";
        bytes += QByteArray::number(++lineCount);
        bytes += ": \xDC"
                 "bernehmen schreibt den Eintrag in die Tabelle, gr\xF6\xDF"
                 "er als die Anzeige.\r\n";
    }
    return bytes;
}

// Nothing but line ends: a help text of some twenty million empty lines, the most list entries
// a file of this size can give.
inline QByteArray helpLineEnds()
{
    return QByteArray(TwentyMegabytes, '\n');
}

} // namespace failures
