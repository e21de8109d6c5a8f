#include "platform/ansi.h"

#include <array>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace lumo {

namespace {

// The bytes 80 to 9F, where Windows-1252 differs from Latin-1. The undefined bytes keep
// the control character of their own number.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

char encode1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < HighControlRange.size(); ++i)
        if (HighControlRange[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray toWindows1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i; // one character beyond the page, one "?"
            out.append('?');
        } else if (c.isSurrogate()) {
            out.append('?');
        } else {
            out.append(encode1252(c.unicode()));
        }
    }
    return out;
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        out.append(byte >= 0x80 && byte < 0xA0 ? QChar(HighControlRange[byte - 0x80])
                                               : QChar(static_cast<char16_t>(byte)));
    }
    return out;
}

#ifdef Q_OS_WIN

int ansiCodePage()
{
    return static_cast<int>(GetACP());
}

QByteArray toAnsi(QStringView text)
{
    if (text.isEmpty()) return {};
    // A system set to UTF-8 takes neither the best-fit flag nor a default character (the call
    // would fail and give nothing), and there every character has its bytes anyway.
    if (GetACP() == CP_UTF8) return text.toUtf8();
    // Without WC_NO_BEST_FIT_CHARS Windows writes a look-alike (Ł as L) instead of "?", and a
    // personnel name in the list file would silently become another name.
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int length = static_cast<int>(text.size());
    const int needed = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, "?", nullptr);
    QByteArray out(needed, Qt::Uninitialized);
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, out.data(), needed, "?", nullptr);
    return out;
}

QString fromAnsi(QByteArrayView bytes)
{
    if (bytes.isEmpty()) return {};
    const int length = static_cast<int>(bytes.size());
    const int needed = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
    QString out(needed, Qt::Uninitialized);
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(out.data()), needed);
    return out;
}

#else

int ansiCodePage()
{
    return 1252;
}

QByteArray toAnsi(QStringView text)
{
    return toWindows1252(text);
}

QString fromAnsi(QByteArrayView bytes)
{
    return fromWindows1252(bytes);
}

#endif

namespace {

// One code point at `at`: a surrogate pair as one, a lone surrogate alone.
qsizetype characterLength(QStringView text, qsizetype at)
{
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

bool holdsCharacter(QStringView character)
{
#ifdef Q_OS_WIN
    if (GetACP() == CP_UTF8) return !character.front().isSurrogate() || character.size() == 2;
    BOOL usedDefault = FALSE;
    char bytes[8];
    const auto* wide = reinterpret_cast<const wchar_t*>(character.utf16());
    const int written = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, static_cast<int>(character.size()),
                                            bytes, sizeof bytes, nullptr, &usedDefault);
    return written > 0 && !usedDefault;
#else
    return character.size() == 1 && !character.front().isSurrogate() &&
           (character.front() == u'?' || encode1252(character.front().unicode()) != '?');
#endif
}

bool holdsText(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = characterLength(text, i);
        if (text[i].unicode() >= 0x80 && !holdsCharacter(text.sliced(i, length))) return false;
        i += length;
    }
    return true;
}

// Letters whose stroke or bar is part of the letter, so that Unicode gives them no decomposition.
struct Nearest {
    char16_t character;
    const char16_t* replacement;
};
constexpr Nearest WithoutDecomposition[] = {
    {u'Ł', u"L"},  {u'ł', u"l"},  {u'ı', u"i"},  {u'Đ', u"D"},  {u'đ', u"d"},  {u'Ø', u"O"},  {u'ø', u"o"},
    {u'Ħ', u"H"},  {u'ħ', u"h"},  {u'Ŧ', u"T"},  {u'ŧ', u"t"},  {u'Ɨ', u"I"},  {u'ɨ', u"i"},  {u'Ƶ', u"Z"},
    {u'ƶ', u"z"},  {u'Ŋ', u"N"},  {u'ŋ', u"n"},  {u'ĸ', u"k"},  {u'Œ', u"OE"}, {u'œ', u"oe"}, {u'Æ', u"AE"},
    {u'æ', u"ae"}, {u'ß', u"ss"}, {u'Þ', u"Th"}, {u'þ', u"th"}, {u'Ð', u"D"},  {u'ð', u"d"},
};

} // namespace

QStringList charactersBeyondAnsi(QStringView text)
{
    QStringList beyond;
    if (holdsText(text)) return beyond;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = characterLength(text, i);
        const QStringView character = text.sliced(i, length);
        if (character.front().unicode() >= 0x80 && !holdsCharacter(character) && !beyond.contains(character))
            beyond << character.toString();
        i += length;
    }
    return beyond;
}

QString nearestAnsiCharacter(QStringView character)
{
    if (character.size() == 1)
        for (const Nearest& n : WithoutDecomposition)
            if (n.character == character.front().unicode() && holdsText(QStringView(n.replacement)))
                return QString::fromUtf16(n.replacement);
    // The compatibility decomposition without its accents: ğ is g with a breve, ﬁ is f and i.
    QString letters;
    for (const QChar c : character.toString().normalized(QString::NormalizationForm_KD))
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_SpacingCombining &&
            c.category() != QChar::Mark_Enclosing)
            letters += c;
    if (!letters.isEmpty() && letters != character && holdsText(letters)) return letters;
    return QStringLiteral("?");
}

QString nearestInAnsi(QStringView text)
{
    if (holdsText(text)) return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = characterLength(text, i);
        const QStringView character = text.sliced(i, length);
        if (character.front().unicode() < 0x80 || holdsCharacter(character))
            out += character;
        else
            out += nearestAnsiCharacter(character);
        i += length;
    }
    return out;
}

} // namespace lumo
