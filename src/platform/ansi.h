#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace lumo {

// The ANSI code page of the files beside the program (list file, help text without a
// byte-order mark, the font name in "hilfe.fnt"): on Windows the system's own code page,
// elsewhere Windows-1252, the page of German and Western European systems.

// The page's number: GetACP() on Windows (1252, 1250, 932, 65001 for UTF-8, ...), else 1252.
int ansiCodePage();

// One byte per character on the single-byte pages; a character the page cannot represent
// becomes "?" (never a look-alike).
QByteArray toAnsi(QStringView text);
// Every byte gives one character (on Windows, the system's page decides multi-byte pages).
QString fromAnsi(QByteArrayView bytes);

// The characters of the text that the ANSI code page cannot hold, each once, in the order they
// first appear (a character beyond the 16-bit range as its surrogate pair). Empty when the page
// holds the whole text, which is the common case and costs one pass.
QStringList charactersBeyondAnsi(QStringView text);
// The text with every character that the page cannot hold replaced by the nearest the page has:
// the letter without its accent or stroke (Ł L, ı i, ğ g, ş s, ż z), a ligature by its letters,
// and "?" only where nothing near exists. Characters the page holds stay as they are.
QString nearestInAnsi(QStringView text);
// What nearestInAnsi() writes for one character (one code point) that the page cannot hold.
QString nearestAnsiCharacter(QStringView character);

// Windows-1252 itself, on every system. Its five undefined bytes 81, 8D, 8F, 90 and 9D
// stand for the control characters of the same number, so every byte survives a round trip.
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(QByteArrayView bytes);

} // namespace lumo
