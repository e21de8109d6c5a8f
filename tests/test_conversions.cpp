/*
 * Checks the conversion functions against fixed tables, against each other and against plain Qt or
 * byte-by-byte calculations. Helpers in the unnamed namespace carry text between QString and the
 * bytes the conversions work on, and turn a typed number into a value or none. A table-driven test
 * gets its rows from the slot of the same name ending in _data, which Qt Test runs first; the test
 * body then runs once per row. Where a table would be too small, loops go through byte values or
 * through pseudo-random numbers from fixed seeds, so a failure can be repeated. The class keeps no
 * state, so the tests can run alone or in any order.
 */
#include "conversion/digits.h"
#include "conversion/fields.h"
#include "conversion/forms.h"
#include "conversion/input.h"
#include "conversion/listline.h"

#include <QRandomGenerator>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

using namespace lumo;

// Lets the test tables hold these enums as columns, since addColumn and QFETCH work by meta type.
// The macro has to stand in the global namespace, hence the qualified names.
Q_DECLARE_METATYPE(lumo::InputForm)
Q_DECLARE_METATYPE(lumo::InputProblem)

namespace {
// Takes the length from the view, so the text needs no closing zero byte. The characters are
// copied, which is why callers may pass a view into a temporary that ends with the expression.
QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Latin-1 gives one byte per character, so lengths counted in bytes agree with the characters of
// the table rows; in UTF-8 an "ä" would count as two.
std::string bytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

// The value of a typed number, or none.
std::optional<UidValue> read(InputForm form, const QString& text)
{
    // Leaves the third argument at its default, under which blanks are skipped; the rows with
    // blanks inside a UID depend on that.
    const InputReading reading = ReadTransponderInput(form, bytes(text));
    if (!reading) return std::nullopt;
    return reading.uid;
}

// Every form of a typed UID; the test fails when the text is none.
TransponderForms formsOf(const QString& uid)
{
    const std::optional<UidValue> value = read(InputForm::Uid, uid);
    // Ends the whole program, not just the current row: QVERIFY leaves a function by a plain
    // return, which a function with a result cannot use, and the next line needs a value to
    // dereference.
    if (!value) qFatal("not a UID: %s", qPrintable(uid));
    return FormsOfUid(*value);
}

// Gives the UID as text, so that a row can expect a missing UID in the same column as a real one.
// The marker cannot be mistaken for a UID, which is ten hex digits.
QString uidOrNone(InputForm form, const QString& typed)
{
    const std::optional<UidValue> value = read(form, typed);
    return value ? latin1(FormsOfUid(*value)[FieldUid]) : QStringLiteral("<no UID>");
}
} // namespace

// The slots are found by name through the meta object, so a test and its _data slot have to be
// renamed together.
class TestConversions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ZK-20 writes each byte with its bits reversed, then each hex digit of the result as a
    // decimal pair from 00 to 15. In 0123456789 the byte 23 becomes C4 and so the pairs 12 04.
    // ZK-16 is the same text without its first four digits, and ComLock the UID without its first
    // two.
    void zkForward_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("comLock");
        QTest::addColumn<QString>("zk20");
        QTest::addColumn<QString>("zk16");
        QTest::newRow("0123456789") << "0123456789"
                                    << "23456789"
                                    << "08001204100214060901"
                                    << "1204100214060901";
        QTest::newRow("00FFA1B2C3") << "00FFA1B2C3"
                                    << "FFA1B2C3"
                                    << "00001515080504131203"
                                    << "1515080504131203";
        QTest::newRow("1A2B3C4D5E") << "1A2B3C4D5E"
                                    << "2B3C4D5E"
                                    << "05081304031211020710"
                                    << "1304031211020710";
        // A single bit at each end of the UID shows the direction of the reversal: 80 becomes 01,
        // the pairs 00 01, and 01 becomes 80, the pairs 08 00.
        QTest::newRow("8000000001") << "8000000001"
                                    << "00000001"
                                    << "00010000000000000800"
                                    << "0000000000000800";
        QTest::newRow("all F") << "FFFFFFFFFF"
                               << "FFFFFFFF"
                               << "15151515151515151515"
                               << "1515151515151515";
        QTest::newRow("all zero") << "0000000000"
                                  << "00000000" << QString(20, QLatin1Char('0')) << QString(16, QLatin1Char('0'));
        QTest::newRow("lower case") << "00ffa1b2c3"
                                    << "FFA1B2C3"
                                    << "00001515080504131203"
                                    << "1515080504131203";
        QTest::newRow("blanks removed") << "00 FFA1 B2C3"
                                        << "FFA1B2C3"
                                        << "00001515080504131203"
                                        << "1515080504131203";
        // Differs from the first row only in its first byte. ComLock and ZK-16 stay as they were,
        // while ZK-20 now begins with 1515 instead of 0800.
        QTest::newRow("first byte has no say") << "FF23456789"
                                               << "23456789"
                                               << "15151204100214060901"
                                               << "1204100214060901";
    }
    void zkForward()
    {
        QFETCH(QString, uid);
        QFETCH(QString, comLock);
        QFETCH(QString, zk20);
        QFETCH(QString, zk16);
        const TransponderForms forms = formsOf(uid);
        QCOMPARE(latin1(forms[FieldComLock]), comLock);
        QCOMPARE(latin1(forms[FieldZk20]), zk20);
        QCOMPARE(latin1(forms[FieldZk16]), zk16);
        // Reads the ZK-20 text back. The result is compared with the UID among the forms, not with
        // the typed text, because that may be in lower case or hold blanks.
        QCOMPARE(uidOrNone(InputForm::Zk20, zk20), latin1(forms[FieldUid]));
    }

    // IK2 is the whole UID as a decimal number, filled with zeros to thirteen digits; the shorter
    // form keeps the last ten. For example 1A2B3C4D5E is 112394521950, which gives 0112394521950
    // and 2394521950.
    void ik2Forward_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("ik213");
        QTest::addColumn<QString>("ik210");
        QTest::newRow("0123456789") << "0123456789"
                                    << "0004886718345"
                                    << "4886718345";
        QTest::newRow("00FFA1B2C3") << "00FFA1B2C3"
                                    << "0004288787139"
                                    << "4288787139";
        QTest::newRow("1A2B3C4D5E") << "1A2B3C4D5E"
                                    << "0112394521950"
                                    << "2394521950";
        QTest::newRow("ten digits") << "02540BE3FF"
                                    << "0009999999999"
                                    << "9999999999";
        // 02540BE400 is 10000000000, the first value with eleven digits. The ten-digit form loses
        // the leading 1 and reads like that of UID zero, so it cannot be turned back into one UID.
        QTest::newRow("eleven digits cut") << "02540BE400"
                                           << "0010000000000"
                                           << "0000000000";
        QTest::newRow("all F") << "FFFFFFFFFF"
                               << "1099511627775"
                               << "9511627775";
        QTest::newRow("zero") << "0000000000"
                              << "0000000000000"
                              << "0000000000";
    }
    void ik2Forward()
    {
        QFETCH(QString, uid);
        QFETCH(QString, ik213);
        QFETCH(QString, ik210);
        const TransponderForms forms = formsOf(uid);
        QCOMPARE(latin1(forms[FieldIk213]), ik213);
        QCOMPARE(latin1(forms[FieldIk210]), ik210);
    }

    void ik2Backward_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("uid");
        QTest::newRow("0004886718345") << "0004886718345"
                                       << "0123456789";
        QTest::newRow("0112394521950") << "0112394521950"
                                       << "1A2B3C4D5E";
        QTest::newRow("one") << "0000000000001"
                             << "0000000001";
        // Thirteen decimal digits reach further than the forty bits of a UID. 1099511627775 is
        // FFFFFFFFFF, and from the next number on there is no UID, although the text has the right
        // length and only digits.
        QTest::newRow("largest uid") << "1099511627775"
                                     << "FFFFFFFFFF";
        QTest::newRow("one above the largest") << "1099511627776"
                                               << "<no UID>";
        QTest::newRow("thirteen nines") << "9999999999999"
                                        << "<no UID>";
    }
    void ik2Backward()
    {
        QFETCH(QString, typed);
        QFETCH(QString, uid);
        QCOMPARE(uidOrNone(InputForm::Ik213, typed), uid);
    }

    // The X-Wert takes the last four bytes as a decimal number and keeps its last nine digits. For
    // 00FFA1B2C3 the number is 4288787139, so the leading 4 is cut and 288787139 remains.
    void xWert_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << "0000000000"
                              << "000000000";
        QTest::newRow("0123456789") << "0123456789"
                                    << "591751049";
        QTest::newRow("1A2B3C4D5E") << "1A2B3C4D5E"
                                    << "725372254";
        QTest::newRow("eight digits") << "0100989680"
                                      << "010000000";
        QTest::newRow("ten digits cut") << "00FFA1B2C3"
                                        << "288787139";
        // 3B9ACA00 is exactly 1000000000, the smallest value that loses a digit; all nine that
        // remain are zeros.
        QTest::newRow("1000000000") << "003B9ACA00"
                                    << "000000000";
        QTest::newRow("all F") << "FFFFFFFFFF"
                               << "294967295";
        QTest::newRow("first byte ignored") << "00FFFFFFFF"
                                            << "294967295";
        QTest::newRow("8000000001") << "8000000001"
                                    << "000000001";
        QTest::newRow("lower case") << "00ffa1b2c3"
                                    << "288787139";
    }
    void xWert()
    {
        QFETCH(QString, uid);
        QFETCH(QString, shown);
        QCOMPARE(latin1(formsOf(uid)[FieldXWert]), shown);
    }

    // The rows with a single bit or a single distinct byte tell the reversals apart: a mix-up of
    // bits, hex digits or bytes moves the bit to another place and so changes the number.
    void bitForms_data()
    {
        QTest::addColumn<QString>("uid");
        // The UID with the bits of each byte reversed, as a decimal number of thirteen digits:
        // 0123456789 becomes 80C4A2E691, which is 553054824081.
        QTest::addColumn<QString>("ik3");
        // The last four bytes of the same reversed UID, left in hex: C4A2E691 for 0123456789.
        QTest::addColumn<QString>("uz");
        // The hex digits of the UZ column read backwards, as a decimal number of ten digits:
        // C4A2E691 becomes 196E2A4C, which is 426650188.
        QTest::addColumn<QString>("dorma");
        // The last four bytes without any reversal, cut to nine decimal digits, the same number as
        // the X-Wert.
        QTest::addColumn<QString>("acticon");
        // Only the lowest 26 bits count, and of their decimal number the last seven digits. For
        // 0123456789 these bits are 3456789 in hex, which is 54880137, and 4880137 remains.
        QTest::addColumn<QString>("elv");
        QTest::newRow("zero") << "0000000000"
                              << "0000000000000"
                              << "00000000"
                              << "0000000000"
                              << "000000000"
                              << "0000000";
        QTest::newRow("all F") << "FFFFFFFFFF"
                               << "1099511627775"
                               << "FFFFFFFF"
                               << "4294967295"
                               << "294967295"
                               << "7108863";
        QTest::newRow("0123456789") << "0123456789"
                                    << "0553054824081"
                                    << "C4A2E691"
                                    << "0426650188"
                                    << "591751049"
                                    << "4880137";
        QTest::newRow("00FFA1B2C3") << "00FFA1B2C3"
                                    << "0004286926275"
                                    << "FF854DC3"
                                    << "1020549375"
                                    << "288787139"
                                    << "0928707";
        QTest::newRow("1A2B3C4D5E") << "1A2B3C4D5E"
                                    << "0381517869690"
                                    << "D43CB27A"
                                    << "2804663117"
                                    << "725372254"
                                    << "4283614";
        QTest::newRow("FEDCBA9876") << "FEDCBA9876"
                                    << "0546456803694"
                                    << "3B5D196E"
                                    << "3868317107"
                                    << "703216246"
                                    << "2228726";
        QTest::newRow("8000000001") << "8000000001"
                                    << "0004294967424"
                                    << "00000080"
                                    << "0134217728"
                                    << "000000001"
                                    << "0000001";
        QTest::newRow("0000000080") << "0000000080"
                                    << "0000000000001"
                                    << "00000001"
                                    << "0268435456"
                                    << "000000128"
                                    << "0000128";
        // Compared with the row before, only the first byte is set as well. Reversed it is 01
        // above the other four bytes, which adds 4294967296 to IK3 and leaves the remaining
        // columns unchanged.
        QTest::newRow("8000000080 first byte") << "8000000080"
                                               << "0004294967297"
                                               << "00000001"
                                               << "0268435456"
                                               << "000000128"
                                               << "0000128";
        // Exactly the 26 bits that the last column uses are set, so it shows the same 7108863 as
        // the row with all bits set, while Acticon differs between the two.
        QTest::newRow("0003FFFFFF") << "0003FFFFFF"
                                    << "0003238002687"
                                    << "C0FFFFFF"
                                    << "4294967052"
                                    << "067108863"
                                    << "7108863";
        QTest::newRow("0100989680") << "0100989680"
                                    << "0549757479169"
                                    << "00196901"
                                    << "0278302976"
                                    << "010000000"
                                    << "0000000";
        QTest::newRow("lower case") << "00ffa1b2c3"
                                    << "0004286926275"
                                    << "FF854DC3"
                                    << "1020549375"
                                    << "288787139"
                                    << "0928707";
    }
    void bitForms()
    {
        QFETCH(QString, uid);
        QFETCH(QString, ik3);
        QFETCH(QString, uz);
        QFETCH(QString, dorma);
        QFETCH(QString, acticon);
        QFETCH(QString, elv);
        const TransponderForms forms = formsOf(uid);
        QCOMPARE(latin1(forms[FieldIk313]), ik3);
        // Both fields are compared with one column, because they show the same thirteen digits.
        QCOMPARE(latin1(forms[FieldIs13]), ik3);
        QCOMPARE(latin1(forms[FieldUz]), uz);
        QCOMPARE(latin1(forms[FieldDorma]), dorma);
        QCOMPARE(latin1(forms[FieldActicon]), acticon);
        QCOMPARE(latin1(forms[FieldElv]), elv);
    }

    // The field is read with an explicit length of ten. The second text is typed in lower case and
    // has to come out in upper case.
    void mirroredUid()
    {
        QCOMPARE(latin1({formsOf(QStringLiteral("0123456789")).mirrored, 10}), QStringLiteral("80C4A2E691"));
        QCOMPARE(latin1({formsOf(QStringLiteral("ffffffffff")).mirrored, 10}), QStringLiteral("FFFFFFFFFF"));
    }

    // Reading IK3 undoes the reversal within each byte: the number 1 is the last byte 01, which
    // reversed gives the UID 0000000080.
    void ik3Backward_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("uz");
        QTest::newRow("zero") << "0000000000000"
                              << "0000000000"
                              << "00000000";
        QTest::newRow("0553054824081") << "0553054824081"
                                       << "0123456789"
                                       << "C4A2E691";
        QTest::newRow("one") << "0000000000001"
                             << "0000000080"
                             << "00000001";
        QTest::newRow("largest uid") << "1099511627775"
                                     << "FFFFFFFFFF"
                                     << "FFFFFFFF";
        // The limit is the same as for IK2, because reversing bits within bytes keeps a value
        // within forty bits.
        QTest::newRow("one above the largest") << "1099511627776"
                                               << "<no UID>"
                                               << "00000000";
        QTest::newRow("thirteen nines") << "9999999999999"
                                        << "<no UID>"
                                        << "4E729FFF";
    }
    void ik3Backward()
    {
        QFETCH(QString, typed);
        QFETCH(QString, uid);
        QFETCH(QString, uz);
        QCOMPARE(uidOrNone(InputForm::Ik313, typed), uid);
        // There are forms to compare only when the number gave a UID. In the rows without one, the
        // comparison above decides alone.
        if (const std::optional<UidValue> value = read(InputForm::Ik313, typed))
            QCOMPARE(latin1(FormsOfUid(*value)[FieldUz]), uz);
    }

    // The one front end: what it makes of texts that are not, or not quite, a number of their form.
    void readingTypedText_data()
    {
        QTest::addColumn<InputForm>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("blanks"); // 0 skipped, 1 invalid
        QTest::addColumn<InputProblem>("problem");
        // Whether the characters that count are as many as the form has. Skipped blanks do not
        // count, while invalid characters do, so "012345678G" is full width and "0G" is not.
        QTest::addColumn<bool>("fullWidth");
        const auto skip = 0;
        const auto count = 1;
        QTest::newRow("uid") << InputForm::Uid << "0123456789" << skip << InputProblem::None << true;
        QTest::newRow("uid lower case") << InputForm::Uid << "01234567ab" << skip << InputProblem::None << true;
        QTest::newRow("uid with blanks") << InputForm::Uid << " 01 2345 6789 " << skip << InputProblem::None << true;
        QTest::newRow("uid nine") << InputForm::Uid << "012345678" << skip << InputProblem::WrongLength << false;
        QTest::newRow("uid eleven") << InputForm::Uid << "01234567890" << skip << InputProblem::WrongLength << false;
        QTest::newRow("uid G") << InputForm::Uid << "012345678G" << skip << InputProblem::InvalidCharacter << true;
        // Two faults at once: an invalid character is reported before a wrong length.
        QTest::newRow("uid invalid before length")
            << InputForm::Uid << "0G" << skip << InputProblem::InvalidCharacter << false;
        QTest::newRow("uid tab") << InputForm::Uid << "01234\t6789" << skip << InputProblem::InvalidCharacter << true;
        // The last character becomes the single byte E4, so the text is nine bytes long and not
        // full width; the invalid character is still what is reported.
        QTest::newRow("uid beyond ASCII")
            << InputForm::Uid << QStringLiteral("01234567\u00e4") << skip << InputProblem::InvalidCharacter << false;
        QTest::newRow("empty") << InputForm::Uid << "" << skip << InputProblem::WrongLength << false;
        // A text of more than 255 bytes is refused by its raw length. Without its 256 blanks this
        // one would be a proper UID of ten digits.
        QTest::newRow("over 255") << InputForm::Uid << QString(256, QLatin1Char(' ')) + QStringLiteral("0123456789")
                                  << skip << InputProblem::WrongLength << false;
        // The last pair is 16, one above the largest value of a hex digit. Length and characters
        // are in order, so the pair itself is the problem.
        QTest::newRow("zk20 pair 16") << InputForm::Zk20 << "08001204100214060916" << skip
                                      << InputProblem::InvalidZkPair << true;
        QTest::newRow("zk20 letter") << InputForm::Zk20 << "0800120410021406090a" << skip
                                     << InputProblem::InvalidCharacter << true;
        QTest::newRow("zk20 blanks skipped")
            << InputForm::Zk20 << "0800 1204 1002 1406 0901" << skip << InputProblem::None << true;
        // Nineteen digits and a blank. Where blanks are invalid they also count as characters,
        // which makes the text full width; skipped, the blank would leave it one digit short.
        QTest::newRow("zk20 blank counts")
            << InputForm::Zk20 << "0800120410021406090 " << count << InputProblem::InvalidCharacter << true;
        QTest::newRow("ik2 beyond the largest uid")
            << InputForm::Ik213 << "1099511627776" << skip << InputProblem::NoUid << true;
        QTest::newRow("ik2 sign") << InputForm::Ik213 << "+004886718345" << skip << InputProblem::InvalidCharacter
                                  << true;
        QTest::newRow("ik3 thirteen nines")
            << InputForm::Ik313 << "9999999999999" << skip << InputProblem::NoUid << true;
        QTest::newRow("ik3 blank counts")
            << InputForm::Ik313 << "055305482408 " << count << InputProblem::InvalidCharacter << true;
        // Eleven digits and a blank make twelve of thirteen characters, so the blank is reported
        // although the length is wrong too.
        QTest::newRow("ik3 short with blank")
            << InputForm::Ik313 << "05530548240 " << count << InputProblem::InvalidCharacter << false;
    }
    void readingTypedText()
    {
        QFETCH(InputForm, form);
        QFETCH(QString, text);
        QFETCH(int, blanks);
        QFETCH(InputProblem, problem);
        QFETCH(bool, fullWidth);
        const InputReading reading =
            ReadTransponderInput(form, bytes(text), blanks ? Blanks::Invalid : Blanks::Skipped);
        // Problem and width are compared separately, because an invalid character can come with
        // either width.
        QCOMPARE(reading.problem, problem);
        QCOMPARE(reading.fullWidth, fullWidth);
    }

    // Every byte in every place of a UID: the ten digits are read all at once, so a byte next to
    // the digits' ranges, beyond ASCII or a blank must not pass for a digit or change another.
    void everyByteInEveryPlaceOfAUid()
    {
        const std::string uid = "0123456789";
        for (std::size_t place = 0; place < uid.size(); ++place) {
            for (int c = 0; c < 256; ++c) {
                std::string text = uid;
                // Covers the zero byte as well: the string carries its own length, so that byte
                // does not shorten the text.
                text[place] = static_cast<char>(c);
                const InputReading reading = ReadTransponderInput(InputForm::Uid, text);
                const bool digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
                // A blank is skipped and leaves nine digits, hence the wrong length; each other
                // byte that is no digit counts as a character and is invalid.
                const InputProblem problem = digit      ? InputProblem::None
                                             : c == ' ' ? InputProblem::WrongLength
                                                        : InputProblem::InvalidCharacter;
                QVERIFY2(reading.problem == problem, text.c_str());
                QVERIFY2(reading.fullWidth == (c != ' '), text.c_str());
                if (!digit) continue;
                // Setting bit 0x20 turns an upper-case letter into its lower-case one, so one
                // formula serves both: 'B' and 'b' give 11. The cast comes before the shift below,
                // which goes up to 36 bits and would not fit an int.
                const auto value = static_cast<UidValue>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
                const int shift = 4 * (9 - static_cast<int>(place));
                // Clears the four bits of the digit at this place and puts the new value there,
                // which also shows that no neighbouring digit changed. With 'B' at place 3 the
                // shift is 24, and 0123456789 becomes 012B456789.
                QCOMPARE(reading.uid, (0x0123456789ULL & ~(0xFULL << shift)) | value << shift);
            }
        }
    }

    // A line of a list, as the window and lumo-convert both read it: the blanks around it, a
    // control character, and why it gives no number in either language.
    void listLines_data()
    {
        QTest::addColumn<InputForm>("form");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        const auto uid = InputForm::Uid;
        // Blanks are cut only at the ends. The one between the digits stays in the text and is
        // skipped when the number is read.
        QTest::newRow("blanks around and inside")
            << uid << QByteArray(" \t\v\f01234 56789 \r") << QByteArray("01234 56789") << false << false << ""
            << "converted";
        // Nothing is left after cutting, so the line counts as empty, and its reading still
        // reports the wrong length of a text without characters.
        QTest::newRow("nothing but blanks")
            << uid << QByteArray(" \t\r\v\f ") << QByteArray() << true << false << "falsche Länge"
            << "wrong length";
        // The length 11 is given because the text would otherwise end at the zero byte. The
        // literal is split because "\056" would be read as one octal escape, a full stop.
        QTest::newRow("zero byte") << uid
                                   << QByteArray("01234\0"
                                                 "56789",
                                                 11)
                                   << QByteArray("01234\0"
                                                 "56789",
                                                 11)
                                   << false << true << "Steuerzeichen"
                                   << "invalid character";
        // With 301 bytes the text is over the limit, so the reading says wrong length and not
        // invalid character. The control character is noted apart from that and decides the German
        // reason.
        QTest::newRow("control character, too long")
            << uid << QByteArray(300, '0') + "\x1b" << QByteArray(300, '0') + "\x1b" << false << true << "Steuerzeichen"
            << "wrong length";
        // The byte 85 is a control character but not one of the blanks that are cut, so it stays
        // at the end of the text.
        QTest::newRow("C1 control character")
            << uid << QByteArray("0123456789\x85") << QByteArray("0123456789\x85") << false << true << "Steuerzeichen"
            << "invalid character";
        // The byte A0 is neither cut nor a control character. The literal is split because a hex
        // escape takes in every hex digit that follows it.
        QTest::newRow("non-breaking space is text") << uid
                                                    << QByteArray("\xa0"
                                                                  "0123456789")
                                                    << QByteArray("\xa0"
                                                                  "0123456789")
                                                    << false << false << "ungültiges Zeichen"
                                                    << "invalid character";
        QTest::newRow("zk20 pair") << InputForm::Zk20 << QByteArray("08001204100214060916")
                                   << QByteArray("08001204100214060916") << false << false
                                   << "ZK-20-Paar nicht zwischen 00 und 15"
                                   << "not a valid ZK-20 pair";
        QTest::newRow("no uid") << InputForm::Ik213 << QByteArray(" 9999999999999") << QByteArray("9999999999999")
                                << false << false << "keine UID zu dieser Nummer"
                                << "no UID for this number";
    }
    void listLines()
    {
        QFETCH(InputForm, form);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, text);
        QFETCH(bool, empty);
        QFETCH(bool, control);
        QFETCH(QString, german);
        QFETCH(QString, english);
        const ListLine read =
            ReadListLine(form, std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
        QCOMPARE(QByteArray(read.text.data(), static_cast<qsizetype>(read.text.size())), text);
        QCOMPARE(read.empty, empty);
        QCOMPARE(read.control, control);
        // The German reason is asked for with the control flag and the English one below without
        // it. That is why one line can expect "Steuerzeichen" beside "wrong length".
        const ReasonText reason = ReasonOf(read.reading.problem, read.control);
        QCOMPARE(QString::fromUtf8(reason.german.data(), static_cast<qsizetype>(reason.german.size())), german);
        const ReasonText said = ReasonOf(read.reading.problem);
        QCOMPARE(QString::fromUtf8(said.english.data(), static_cast<qsizetype>(said.english.size())), english);
    }

    void allFormsOfOneUid()
    {
        const TransponderForms f = FormsOfUid(0x0123456789);
        // The order has to follow the field numbers from FieldUid to FieldUz, because the loop
        // uses the distance from FieldUid as the index. A field added between them needs its text
        // at the same place here, or later fields are compared with the wrong text and the last
        // one reads past the array.
        const char* const expected[] = {"0123456789",       "23456789",      "08001204100214060901",
                                        "1204100214060901", "0004886718345", "4886718345",
                                        "0553054824081",    "0553054824081", "591751049",
                                        "0426650188",       "591751049",     "4880137",
                                        "C4A2E691"};
        for (int field = FieldUid; field <= FieldUz; ++field)
            QCOMPARE(latin1(f[field]), QString::fromLatin1(expected[field - FieldUid]));
    }

    // Every form that can be typed leads back to the UID it came from, in upper and lower case.
    void roundTrips()
    {
        // The fixed seed gives the same numbers in each run.
        QRandomGenerator random(4711);
        // The edges come first: nothing set, the lowest bit, the highest bit of the last and of
        // the first byte, and the largest values.
        std::vector<UidValue> values = {0, 1, 0x80, 0x0123456789, MaxUidValue, MaxUidValue - 1, 0x8000000000};
        for (int i = 0; i < 20000; ++i)
            values.push_back(random.generate64() & MaxUidValue);
        // These forms keep all forty bits. A shortened one cannot lead back: 0123456789 and
        // FF23456789 have the same ComLock text.
        const std::pair<InputForm, int> typed[] = {{InputForm::Uid, FieldUid},
                                                   {InputForm::Zk20, FieldZk20},
                                                   {InputForm::Ik213, FieldIk213},
                                                   {InputForm::Ik313, FieldIk313}};
        for (UidValue v : values) {
            const TransponderForms f = FormsOfUid(v);
            for (const auto& [form, field] : typed) {
                const std::string text(f[field]);
                QCOMPARE(ReadTransponderInput(form, text).uid, v);
                // Lower case makes a difference for the UID form only; the others consist of
                // decimal digits.
                QCOMPARE(ReadTransponderInput(form, latin1(text).toLower().toStdString()).uid, v);
            }
        }
    }

    // The decimal digits against the library's text, at the edges of each group of digits.
    void decimalDigits()
    {
        std::vector<std::uint64_t> values = {0,
                                             9,
                                             10,
                                             99,
                                             100,
                                             9999,
                                             10000,
                                             99999999,
                                             100000000,
                                             9999999999999999ULL,
                                             4294967295ULL,
                                             999999999999ULL,
                                             1000000000000ULL,
                                             MaxUidValue};
        QRandomGenerator random(17);
        for (int i = 0; i < 100000; ++i)
            values.push_back(random.generate64() & MaxUidValue);
        for (std::uint64_t v : values) {
            // eightDigits is given values below 100000000 here, so only the last eight decimal
            // digits are tested: 4294967295 becomes 94967295, and 100000000 becomes 0, shown as
            // eight zeros.
            const auto a = static_cast<std::uint32_t>(v % 100000000);
            const std::uint64_t eight = digits::eightDigits(a);
            // The result holds the characters themselves, the first digit in the first byte of
            // memory, so its eight bytes are read as text.
            QCOMPARE(QString::fromLatin1(reinterpret_cast<const char*>(&eight), 8),
                     QString::number(a).rightJustified(8, QLatin1Char('0')));
        }
    }

    // The hex digits and the bit and byte reversals against the library and a byte at a time.
    void hexDigitsAndReversals()
    {
        std::vector<std::uint64_t> values = {0, 9, 10, 0x0123456789, 0x8000000000, 0x00FFFFFFFF, MaxUidValue};
        QRandomGenerator random(23);
        for (int i = 0; i < 100000; ++i)
            values.push_back(random.generate64() & MaxUidValue);
        // Digits 1 to 8 and 3 to 10.
        const auto words = [](const digits::TenHexDigits& hex) {
            // Both words hold eight characters and overlap in digits 3 to 8. For 0123456789 they
            // are "01234567" and "23456789".
            return QStringList{QString::fromLatin1(reinterpret_cast<const char*>(&hex.front), 8),
                               QString::fromLatin1(reinterpret_cast<const char*>(&hex.back), 8)};
        };
        const auto expected = [](std::uint64_t value) {
            const QString hex = QString::number(value, 16).toUpper().rightJustified(10, QLatin1Char('0'));
            return QStringList{hex.left(8), hex.mid(2)};
        };
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::uint64_t v = values[i];
            // Taken from the other end of the list, so the two values of a call differ except in
            // the middle, and results given back in the wrong order would show. Over the whole
            // loop each entry stands once in first and once in second place.
            const std::uint64_t w = values[values.size() - 1 - i];
            QCOMPARE(words(digits::tenHexDigits(v)), expected(v));
            // Two at a time, as the forms take them (in lanes where the processor has them).
            const digits::TenHexDigitsTwice both = digits::tenHexDigitsTwice(v, w);
            QCOMPARE(words(both.first), expected(v));
            QCOMPARE(words(both.second), expected(w));

            // The expected values are put together byte by byte over all eight bytes, including
            // the upper three, which are zero for a UID.
            std::uint64_t reversed = 0, swapped = 0, nibbles = 0;
            for (int n = 0; n < 8; ++n) {
                const auto byte = static_cast<std::uint8_t>(v >> (8 * n));
                const std::uint8_t mirrored = digits::bitsReversed(byte);
                reversed |= std::uint64_t{mirrored} << (8 * n);
                // Swapping the halves of the mirrored byte puts the two hex digits back in their
                // places, each with its own bits reversed: 23 is mirrored to C4 and becomes 4C.
                // The mask removes the bits that the shift moves above the byte.
                nibbles |= std::uint64_t((mirrored >> 4) | (mirrored << 4 & 0xF0)) << (8 * n);
                // Byte n goes to place 7 - n of the full eight bytes, so 0123456789 becomes
                // 8967452301000000 and not a five-byte number.
                swapped |= std::uint64_t{byte} << (8 * (7 - n));
            }
            QCOMPARE(digits::bitsReversedInBytes(v), reversed);
            QCOMPARE(digits::bitsReversedInNibbles(v), nibbles);
            QCOMPARE(digits::byteSwapped(v), swapped);
        }
    }
};

// Runs the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestConversions)
#include "test_conversions.moc"
