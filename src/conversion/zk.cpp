/*
 * Converts a UID to its ZK digits through a table and back by reversing bits. UidToZkForms and
 * Zk20ToUidForms take raw field text: they clean it, check its length, call the plain converters
 * and fit the results to the field widths. Going back, an unreadable pair becomes 'x', which
 * Zk20ToUidForms turns into an error box and the Invalid status.
 */
#include "conversion/zk.h"

#include "conversion/fields.h"
#include "conversion/messages.h"
#include "conversion/primitives.h"

#include <utility>

namespace lumo {

namespace {
// Pair of each hex digit value: its four bits reversed, as two decimal digits.
constexpr const char16_t* zkPairs[16] = {u"00", u"08", u"04", u"12", u"02", u"10", u"06", u"14",
                                         u"01", u"09", u"05", u"13", u"03", u"11", u"07", u"15"};

// Character at 1-based position, or NUL past the end (not a hex digit).
char16_t at(TextView text, std::size_t position)
{
    return position >= 1 && position <= text.size() ? text[position - 1] : u'\0';
}
} // namespace

void HexDigitToZkPair(char16_t digit, Text& text)
{
    if (isHexDigit(digit)) text.append(zkPairs[hexDigitValue(digit)], 2);
}

char16_t ZkPairToHexDigit(TextView pair)
{
    if (pair.size() != 2 || !isDecimalDigit(pair[0]) || !isDecimalDigit(pair[1])) return u'x';
    // "12" is 1100 in bits, reversed 0011, so the digit is 3; zkPairs[3] holds "12" accordingly.
    const int value = (pair[0] - u'0') * 10 + (pair[1] - u'0');
    if (value > 15) return u'x';
    // The pair is the digit's bits reversed; reversing again gives the digit.
    const int digit = ((value & 1) << 3) | ((value & 2) << 1) | ((value & 4) >> 1) | ((value & 8) >> 3);
    return hexDigit(static_cast<unsigned>(digit));
}

Text UidToZk20(TextView uid)
{
    Text zk;
    zk.reserve(20);
    for (std::size_t i = 1; i <= 5; ++i) {
        // The byte's second digit goes first: "1A" gives "05" for A, then "08" for 1, together
        // "0508".
        HexDigitToZkPair(at(uid, 2 * i), zk);
        HexDigitToZkPair(at(uid, 2 * i - 1), zk);
    }
    return zk;
}

Text Zk20ToUid(TextView zk20)
{
    auto pairAt = [zk20](std::size_t position) {
        // substr throws when it starts past the end, so a missing pair is passed on as an empty
        // view and becomes 'x'.
        return position <= zk20.size() ? zk20.substr(position - 1, 2) : TextView{};
    };
    Text uid;
    uid.reserve(10);
    for (std::size_t i = 0; i <= 4; ++i) {
        // Undoes the swap within the byte: in "0508" the second pair "08" gives the first digit 1,
        // and "05" then gives A.
        uid.push_back(ZkPairToHexDigit(pairAt(4 * i + 3)));
        uid.push_back(ZkPairToHexDigit(pairAt(4 * i + 1)));
    }
    return uid;
}

std::optional<ZkForms> UidToZkForms(TextView uidField)
{
    Text cleaned;
    const TextView uid = CleanInputView(uidField, cleaned);
    if (uid.size() != static_cast<std::size_t>(FieldWidth(FieldUid))) return std::nullopt;
    Text zk = UidToZk20(uid);
    // FitToWidth returns a new string, so zk is still whole here and may be moved from in the next
    // step, but not before.
    ZkForms forms{FitToWidth(uid, FieldWidth(FieldComLock)), {}, FitToWidth(zk, FieldWidth(FieldZk16))};
    // Ten hex digits give twenty digits, the field's width: the text itself is the field.
    forms.zk20 = zk.size() == static_cast<std::size_t>(FieldWidth(FieldZk20)) ? std::move(zk)
                                                                              : FitToWidth(zk, FieldWidth(FieldZk20));
    return forms;
}

ZkBackward Zk20ToUidForms(TextView zk20Field)
{
    ZkBackward result;
    const Text zk20 = CleanInput(zk20Field);
    if (zk20.size() != static_cast<std::size_t>(FieldWidth(FieldZk20))) return result;
    const Text uid = Zk20ToUid(zk20);
    // 'x' is no hex digit, so finding one means at least one pair was unreadable; the whole number
    // is then refused, with uid, comLock and zk16 left empty.
    if (uid.find(u'x') != Text::npos) {
        ShowError(InvalidValueMessage());
        result.status = ZkBackward::Status::Invalid;
        return result;
    }
    result.status = ZkBackward::Status::Ok;
    result.uid = FitToWidth(uid, FieldWidth(FieldUid));
    result.comLock = FitToWidth(uid, FieldWidth(FieldComLock));
    result.zk16 = FitToWidth(zk20, FieldWidth(FieldZk16));
    return result;
}

Text InvalidValueMessage()
{
    Text message = u"Eingabefeld enthält ungültigen Wert. Dieser kann nicht in ";
    message += ColumnCaption(FieldUid);
    message += u" umgerechnet werden";
    return message;
}

} // namespace lumo
