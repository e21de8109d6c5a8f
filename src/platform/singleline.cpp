/*
 * Makes text fit one line by rewriting it instead of refusing it: each control character, tabs
 * included, and each line or paragraph separator becomes a space, CR LF together just one.
 */
#include "platform/singleline.h"

#include <algorithm>

namespace lumo {

namespace {

bool breaksTheLine(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

} // namespace

QValidator::State SingleLineValidator::validate(QString& text, int& position) const
{
    if (std::none_of(text.cbegin(), text.cend(), breaksTheLine)) return Acceptable;

    QString single;
    single.reserve(text.size());
    int cursor = position;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!breaksTheLine(c)) {
            single += c;
            continue;
        }
        single += QLatin1Char(' ');
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            ++i;
            // In "a\r\nb" a cursor at 3 moves to 2, still before "b"; one at 2, between CR and LF,
            // stays and lands there too.
            if (i < position) --cursor; // the pair before the cursor is one character less
        }
    }
    text = single;
    position = cursor;
    return Acceptable;
}

} // namespace lumo
