// lumo-convert through its entry function on in-memory streams, and once as a real process.
#include "cli/cli.h"
#include "cli/lines.h"
#include "conversion/extended.h"
#include "conversion/fields.h"
#include "conversion/forms.h"
#include "conversion/input.h"
#include "transponder_examples.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

using namespace lumo;

using namespace Qt::StringLiterals;

namespace {
// Checks the converter by comparing its exit status, output and error text with expected values.
// Most tests go through convert, which gives cli::run fresh in-memory streams and returns the
// three results as a Run. Expected rows come mainly from windowValues and extendedValues, which
// call the form functions directly, so the program has to agree with them digit for digit. The
// tests of failing streams call cli::run themselves, because convert builds only working ones.
struct Run {
    // Stays at -1, which no test expects, until cli::run returns. The tests expect 0 for success,
    // 1 when a number or a stream failed and 2 for wrong usage.
    int status = -1;
    QString out;
    QString err;
};

// Runs lumo-convert with the arguments (without the program name) on the given standard input.
Run convert(const QStringList& arguments, const QByteArray& input = {})
{
    std::vector<std::string> storage{"lumo-convert"};
    for (const QString& a : arguments)
        storage.push_back(a.toStdString());
    // Pointers are taken only once storage has all its strings: a later push_back could move them
    // and leave earlier c_str() pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& s : storage)
        argv.push_back(s.c_str());
    std::istringstream in(input.toStdString());
    std::ostringstream out;
    std::ostringstream err;
    Run run;
    // The count alone ends the list, as argv has no null pointer after the last argument.
    run.status = cli::run(static_cast<int>(argv.size()), argv.data(), in, out, err);
    run.out = QString::fromStdString(out.str());
    run.err = QString::fromStdString(err.str());
    return run;
}

// Splits output into lines without counting the final newline as one more: "a\nb\n" gives two
// entries and empty text gives none. Only one empty entry is dropped, so a surplus blank line at
// the end still makes a comparison fail.
QStringList lines(const QString& text)
{
    QStringList list = text.split(QLatin1Char('\n'));
    if (!list.isEmpty() && list.last().isEmpty()) list.removeLast();
    return list;
}

// Fields 4 to 16 in field order.
QStringList captions()
{
    QStringList list;
    for (int field = FieldUid; field <= FieldUz; ++field)
        list << QString::fromStdU16String(Text(ColumnCaption(field)));
    return list;
}

// The values the window shows for a UID, fields 4 to 16.
UidValue uidValue(const QString& uid)
{
    // Only the uid of the result is used and no error is looked at, so callers have to pass a
    // valid UID.
    return ReadTransponderInput(InputForm::Uid, uid.toLatin1().toStdString()).uid;
}

// The caller gives the length, so the digits need no closing null character.
QString latin1(const char* text, std::size_t size)
{
    return QString::fromLatin1(text, static_cast<qsizetype>(size));
}

// The entry for a field is at index field - FieldUid, the same order as captions() and fieldKeys.
// Tests join or pair these lists by position, so they have to change together.
QStringList windowValues(const QString& uid)
{
    const TransponderForms forms = FormsOfUid(uidValue(uid));
    QStringList list;
    for (int field = FieldUid; field <= FieldUz; ++field)
        list << latin1(forms[field].data(), forms[field].size());
    return list;
}

// Mirrored UID and DEZ 10 come from the window's forms, the other five from ExtendedForms. The
// order is that of the extra csv columns and of extendedKeys.
QStringList extendedValues(const QString& uid)
{
    const TransponderForms f = FormsOfUid(uidValue(uid));
    const ExtendedForms e = ExtendedFormsOfUid(uidValue(uid));
    // The parameter is a reference so that the array type is kept and sizeof gives the number of
    // digits. Passed by value, the array would become a pointer and sizeof would give the
    // pointer's size.
    auto s = [](const auto& digits) { return latin1(digits, sizeof digits); };
    return {s(f.mirrored), s(e.dez8), s(f.dez10), s(e.dez5_5), s(e.dez3_5a), s(e.dez3_5b), s(e.dez3_5c)};
}

// JSON names of fields 4 to 16, paired by index with windowValues.
const QStringList fieldKeys{QStringLiteral("uid"),    QStringLiteral("comlock"), QStringLiteral("zk20"),
                            QStringLiteral("zk16"),   QStringLiteral("ik2_13"),  QStringLiteral("ik2_10"),
                            QStringLiteral("ik3_13"), QStringLiteral("is13"),    QStringLiteral("xwert"),
                            QStringLiteral("dorma"),  QStringLiteral("acticon"), QStringLiteral("elv"),
                            QStringLiteral("uz")};
// JSON names of the added forms, paired by index with extendedValues.
const QStringList extendedKeys{QStringLiteral("mirrored"), QStringLiteral("dez8"),    QStringLiteral("dez10"),
                               QStringLiteral("dez5_5"),   QStringLiteral("dez3_5a"), QStringLiteral("dez3_5b"),
                               QStringLiteral("dez3_5c")};

// Position among fields 4 to 16 of the field that a form is typed into.
int inputFieldIndex(const QString& from)
{
    // The result indexes windowValues, not the field numbers themselves. The two IK forms use
    // their 13-digit fields, because the shorter ones are refused as input; "uid" falls through to
    // 0, the first entry.
    if (from == QLatin1String("zk20")) return FieldZk20 - FieldUid;
    if (from == QLatin1String("ik2")) return FieldIk213 - FieldUid;
    if (from == QLatin1String("ik3")) return FieldIk313 - FieldUid;
    return 0;
}

// An output stream that refuses every byte, as a full disk or a closed pipe does.
class RefusingBuffer : public std::streambuf {
protected:
    // Taking 0 characters makes a block write fail. Single characters go through overflow instead,
    // so both are overridden and no way of writing succeeds.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// An input stream whose device fails after some lines, as a read error on a disk does.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string text) : text_(std::move(text))
    {
        // The whole text becomes the read area, so underflow is called only once it is used up.
        // The pointers have to come from the member text_, since the parameter has been moved
        // from.
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    // The reading functions of std::istream catch this exception and set badbit, which tells a
    // device error from an ordinary end of input.
    int_type underflow() override { throw std::ios_base::failure("device error"); }

private:
    std::string text_;
};
} // namespace

// Qt Test runs a slot that has a _data partner once for each of its rows. The tests share no
// changing state, so each can run alone.
class TestCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The transponder of the window's typical pass, typed in each of the four input forms.
    void everyInputForm_data()
    {
        // All rows name one transponder, so every one has to give the same csv row.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("number");
        QTest::newRow("uid") << "uid"
                             << "0123456789";
        // Blanks between the digits do not count towards the length: these 14 characters hold the
        // ten digits needed.
        QTest::newRow("uid lower case with blanks") << "uid"
                                                    << "01 23 45 67 89";
        // Each byte of the UID has its bits reversed, and each half byte is then written as a
        // decimal pair: 01 becomes 80, written 08 00, and 23 becomes C4, written 12 04.
        QTest::newRow("zk20") << "zk20"
                              << "08001204100214060901";
        // The UID read as one number in decimal, filled with zeros to 13 digits: 0x0123456789 is
        // 4886718345.
        QTest::newRow("ik2") << "ik2"
                             << "0004886718345";
        // The mirrored UID in decimal: 0x80C4A2E691 is 553054824081, with one zero in front to
        // make 13 digits.
        QTest::newRow("ik3") << "ik3"
                             << "0553054824081";
        QTest::newRow("ik3 with blanks") << "ik3"
                                         << "055 305 482 4081";
    }
    void everyInputForm()
    {
        QFETCH(QString, from);
        QFETCH(QString, number);
        const Run run = convert({QStringLiteral("--from"), from, QStringLiteral("--format"), QStringLiteral("csv")},
                                number.toUtf8() + '\n');
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        // Here the expected row is the ready list from transponder_examples.h, so this test does
        // not depend on windowValues.
        const QStringList& expected = Transponder0123456789;
        QCOMPARE(lines(run.out), QStringList({captions().join(QLatin1Char(';')), expected.join(QLatin1Char(';'))}));
    }

    // Every form reads back to the UID it came from, for UIDs that reach the ends of each form.
    void formsReadBack_data()
    {
        QTest::addColumn<QString>("uid");
        // The ends of the range show lost leading zeros and overflow. 8000000001 mirrors to
        // 0100000080, since bits are reversed within each byte while the bytes keep their places,
        // so a mix-up of the two would show.
        for (const char* uid : {"0000000000", "FFFFFFFFFF", "8000000001", "1A2B3C4D5E", "00FFA1B2C3", "FEDCBA9876"})
            QTest::newRow(uid) << uid;
    }
    void formsReadBack()
    {
        QFETCH(QString, uid);
        const QStringList values = windowValues(uid);
        const QStringList args{QStringLiteral("--format"), QStringLiteral("csv")};
        // value(1) gives an empty string when the row is absent, so the comparison fails instead
        // of reading past the end of the list.
        QCOMPARE(lines(convert(args + QStringList{uid}).out).value(1), values.join(QLatin1Char(';')));
        const struct {
            const char* from;
            int field;
        } typed[] = {{"zk20", FieldZk20}, {"ik2", FieldIk213}, {"ik3", FieldIk313}};
        // The number typed is taken from the UID's own row, and the whole row has to come back,
        // not just the UID.
        for (const auto& t : typed) {
            const Run run = convert(
                args + QStringList{QStringLiteral("--from"), QLatin1String(t.from), values[t.field - FieldUid]});
            QCOMPARE(run.status, 0);
            QCOMPARE(lines(run.out).value(1), values.join(QLatin1Char(';')));
        }
    }

    // The csv rows are written from the forms' digits straight, not from what the window
    // shows: the same values for UIDs all over the range, each form in its column.
    void csvRowsAsTheWindowShows()
    {
        // The fixed seed gives the same UIDs in every run, so a failure can be repeated.
        QRandomGenerator random(31);
        QStringList uids{QStringLiteral("0000000000"), QStringLiteral("FFFFFFFFFF"), QStringLiteral("8000000001")};
        // The mask keeps the lower 40 bits. Hexadecimal text has no leading zeros, so FF has to be
        // filled up to 00000000FF, because a UID is accepted only with ten digits.
        for (int i = 0; i < 3000; ++i)
            uids << QString::number(random.generate64() & MaxUidValue, 16)
                        .toUpper()
                        .rightJustified(10, QLatin1Char('0'));
        const QByteArray input = uids.join(QLatin1Char('\n')).toLatin1() + '\n';
        const QStringList csv = {QStringLiteral("--format"), QStringLiteral("csv")};
        const Run plain = convert(csv, input);
        const Run extended = convert(csv + QStringList{QStringLiteral("--extended")}, input);
        QCOMPARE(plain.status, 0);
        QCOMPARE(extended.status, 0);
        const QStringList plainRows = lines(plain.out).mid(1);
        const QStringList extendedRows = lines(extended.out).mid(1);
        // The counts are compared first, since the loop indexes both row lists by the position of
        // the UID.
        QCOMPARE(plainRows.size(), uids.size());
        QCOMPARE(extendedRows.size(), uids.size());
        for (qsizetype i = 0; i < uids.size(); ++i) {
            QCOMPARE(plainRows[i], windowValues(uids[i]).join(QLatin1Char(';')));
            QCOMPARE(extendedRows[i], (windowValues(uids[i]) + extendedValues(uids[i])).join(QLatin1Char(';')));
        }
    }

    void textFormat()
    {
        // Without options, numbers are read as UIDs from standard input and written as text.
        const Run run = convert({}, "0123456789\n1A2B3C4D5E\n");
        QCOMPARE(run.status, 0);
        QStringList expected;
        for (const QString& uid : {QStringLiteral("0123456789"), QStringLiteral("1A2B3C4D5E")}) {
            // The empty line stands between two transponders, not after the last: 13 lines, one
            // empty, 13 lines.
            if (!expected.isEmpty()) expected << QString();
            const QStringList values = windowValues(uid);
            for (int i = 0; i < values.size(); ++i)
                expected << captions()[i] + QStringLiteral(": ") + values[i];
        }
        QCOMPARE(lines(run.out), expected);
    }

    // Captions that hold the separator are quoted, as a spreadsheet reads them.
    void csvSeparators_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("character");
        QTest::newRow("semicolon") << "semicolon"
                                   << ";";
        QTest::newRow("tab") << "tab"
                             << "\t";
        QTest::newRow("comma") << "comma"
                               << ",";
        QTest::newRow("space") << "space"
                               << " ";
    }
    void csvSeparators()
    {
        QFETCH(QString, separator);
        QFETCH(QString, character);
        const Run run = convert({QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--separator"),
                                 separator, QStringLiteral("1A2B3C4D5E")});
        QCOMPARE(run.status, 0);
        QStringList header;
        // Quoting depends on the separator in use, so a caption with a blank in it is quoted for
        // "space" but not for "tab" unless it holds a tab too.
        for (const QString& caption : captions())
            header << (caption.contains(character) ? QLatin1Char('"') + caption + QLatin1Char('"') : caption);
        // The values are joined without quotes, since none of these forms contains one of the four
        // separators.
        QCOMPARE(lines(run.out),
                 QStringList({header.join(character), windowValues(QStringLiteral("1A2B3C4D5E")).join(character)}));
    }

    void json_data()
    {
        QTest::addColumn<bool>("extended");
        QTest::newRow("window forms") << false;
        QTest::newRow("extended") << true;
    }
    void json()
    {
        QFETCH(bool, extended);
        QStringList args{QStringLiteral("--format"), QStringLiteral("json")};
        if (extended) args << QStringLiteral("--extended");
        const QStringList uids{QStringLiteral("0123456789"), QStringLiteral("FFFFFFFFFF")};
        const Run run = convert(args, (uids.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        QCOMPARE(run.status, 0);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(run.out.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(doc.isArray());
        const QJsonArray array = doc.array();
        QCOMPARE(array.size(), uids.size());
        for (int i = 0; i < uids.size(); ++i) {
            const QJsonObject object = array[i].toObject();
            const QStringList keys = extended ? fieldKeys + extendedKeys : fieldKeys;
            const QStringList values =
                extended ? windowValues(uids[i]) + extendedValues(uids[i]) : windowValues(uids[i]);
            // The count shows surplus names, which the loop over the expected ones would not
            // notice. The loop also requires strings: toString() is empty for a JSON number, and a
            // number would lose the leading zeros of 0004886718345.
            QCOMPARE(object.size(), keys.size());
            for (int k = 0; k < keys.size(); ++k)
                QCOMPARE(object.value(keys[k]).toString(), values[k]);
        }
    }

    // No number at all is still well-formed output: an empty array, a header without rows.
    void emptyInput_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("output");
        QTest::newRow("text") << "text"
                              << "";
        QTest::newRow("csv") << "csv" << captions().join(QLatin1Char(';')) + QLatin1Char('\n');
        QTest::newRow("json") << "json"
                              << "[]\n";
    }
    void emptyInput()
    {
        QFETCH(QString, format);
        QFETCH(QString, output);
        // Blank lines are skipped rather than reported, so this input holds no number and still
        // ends with status 0.
        const Run run = convert({QStringLiteral("--format"), format}, "\n  \n");
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, output);
        QCOMPARE(run.err, QString());
    }

    void extendedForms_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QStringList>("forms");
        // The last four bytes, 23 45 67 89, give the decimal forms. DEZ 8 is 0x456789 = 4548489,
        // DEZ 10 is 0x23456789 = 591751049 and DEZ 5.5 is 0x2345 and 0x6789. The 3.5 forms all end
        // in 0x6789 = 26505 and differ in the byte in front: A takes 01, B takes 23 = 35 and C
        // takes 45 = 69.
        QTest::newRow("0123456789") << "0123456789"
                                    << QStringList{u"80C4A2E691"_s, u"04548489"_s,  u"0591751049"_s, u"09029.26505"_s,
                                                   u"001.26505"_s,  u"035.26505"_s, u"069.26505"_s};
        // Every part reaches its largest value, so the widths are full: three bytes give 16777215
        // and two give 65535.
        QTest::newRow("all ones") << "FFFFFFFFFF"
                                  << QStringList{u"FFFFFFFFFF"_s, u"16777215"_s,  u"4294967295"_s, u"65535.65535"_s,
                                                 u"255.65535"_s,  u"255.65535"_s, u"255.65535"_s};
        QTest::newRow("all zero") << "0000000000"
                                  << QStringList{u"0000000000"_s, u"00000000"_s,  u"0000000000"_s, u"00000.00000"_s,
                                                 u"000.00000"_s,  u"000.00000"_s, u"000.00000"_s};
        // Wiegand-26 facility code 1, card number 1: byte 1 stays out of every decimal form.
        QTest::newRow("facility 1 card 1")
            << "AB00010001" << QStringList{u"D500800080"_s, u"00065537"_s,  u"0000065537"_s, u"00001.00001"_s,
                                           u"171.00001"_s,  u"000.00001"_s, u"001.00001"_s};
    }
    void extendedForms()
    {
        QFETCH(QString, uid);
        QFETCH(QStringList, forms);
        const Run run = convert({QStringLiteral("--extended"), QStringLiteral("--format"), QStringLiteral("csv"), uid});
        QCOMPARE(run.status, 0);
        // Splitting at each semicolon works because no caption contains one; a quoted caption
        // would be torn apart.
        const QStringList header = lines(run.out).value(0).split(QLatin1Char(';'));
        QCOMPARE(header.mid(captions().size()), QStringList({u"Mirrored UID"_s, u"DEZ 8"_s, u"DEZ 10"_s, u"DEZ 5.5"_s,
                                                             u"DEZ 3.5A"_s, u"DEZ 3.5B"_s, u"DEZ 3.5C"_s}));
        QCOMPARE(lines(run.out).value(1), (windowValues(uid) + forms).join(QLatin1Char(';')));
    }

    // Each bad line: one message naming it, left out of the output, and the batch goes on.
    void badLines_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("uid too short") << "uid" << QByteArray("012345678") << "\"012345678\": wrong length";
        QTest::newRow("uid too long") << "uid" << QByteArray("0123456789A") << "\"0123456789A\": wrong length";
        QTest::newRow("uid not hex") << "uid" << QByteArray("012345678G") << "\"012345678G\": invalid character";
        // Unlike a blank, a tab between digits is not skipped. The message shows it as \x09, so
        // control characters do not reach the terminal as they are.
        QTest::newRow("uid with a tab inside")
            << "uid" << QByteArray("01234\t56789") << "\"01234\\x0956789\": invalid character";
        // The two UTF-8 bytes of the letter are shown one by one. With them the line is ten bytes
        // long, so the length is not what is wrong.
        QTest::newRow("uid with umlaut") << "uid" << QByteArray("01234567\xc3\xa4")
                                         << "\"01234567\\xC3\\xA4\": invalid character";
        // A pair stands for half a byte, so 15 is the largest.
        QTest::newRow("zk20 pair 16") << "zk20" << QByteArray("16001204100214060901")
                                      << "\"16001204100214060901\": not a valid ZK-20 pair";
        QTest::newRow("zk20 hex letter") << "zk20" << QByteArray("0800120410021406090A")
                                         << "\"0800120410021406090A\": invalid character";
        // This is 2 to the power of 40, one more than FFFFFFFFFF, and has the right 13 digits, so
        // only the range check can refuse it.
        QTest::newRow("ik2 above the largest UID")
            << "ik2" << QByteArray("1099511627776") << "\"1099511627776\": no UID for this number";
        QTest::newRow("ik3 above the largest UID")
            << "ik3" << QByteArray("9999999999999") << "\"9999999999999\": no UID for this number";
        // The number of 0123456789 without its leading zeros: they are required, not filled in.
        QTest::newRow("ik2 ten digits") << "ik2" << QByteArray("4886718345") << "\"4886718345\": wrong length";
        // With the sign the text is 13 characters long, so the length check passes and the sign
        // itself has to be refused.
        QTest::newRow("ik3 with a sign") << "ik3" << QByteArray("+553054824081")
                                         << "\"+553054824081\": invalid character";
        // Only the first 40 characters are shown, followed by dots, which keeps the message short
        // whatever the input.
        QTest::newRow("a very long line is shown cut")
            << "uid" << QByteArray(100000, '7') << u"\""_s + QString(40, QLatin1Char('7')) + u"...\": wrong length"_s;
    }
    void badLines()
    {
        QFETCH(QString, from);
        QFETCH(QByteArray, line);
        QFETCH(QString, message);
        const QStringList good{QStringLiteral("0123456789"), QStringLiteral("1A2B3C4D5E")};
        // The bad line lies between two good ones typed in the same form, so the row after it
        // shows that the batch went on.
        const QByteArray input = windowValues(good[0])[inputFieldIndex(from)].toUtf8() + '\n' + line + '\n' +
                                 windowValues(good[1])[inputFieldIndex(from)].toUtf8() + '\n';
        const Run run =
            convert({QStringLiteral("--from"), from, QStringLiteral("--format"), QStringLiteral("csv")}, input);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("lumo-convert: line 2: ") + message + QLatin1Char('\n'));
        QCOMPARE(lines(run.out).mid(1), QStringList({windowValues(good[0]).join(QLatin1Char(';')),
                                                     windowValues(good[1]).join(QLatin1Char(';'))}));
    }

    // Line numbers count every line of the input, the skipped ones too; arguments are counted apart.
    void messagesNameTheirPlace()
    {
        const Run lines = convert({}, "\xEF\xBB\xBF"
                                      "0123456789\r\n"
                                      "\r\n"
                                      "   \t\n"
                                      "xyz\n"
                                      "  1a2b3c4d5e  \n"
                                      "12");
        QCOMPARE(lines.status, 1);
        QCOMPARE(lines.err, QStringLiteral("lumo-convert: line 4: \"xyz\": invalid character\n"
                                           "lumo-convert: line 6: \"12\": wrong length\n"));
        // The search text also occurs in "Mirrored UID: ", so counting transponders this way works
        // only without --extended.
        QCOMPARE(lines.out.count(QStringLiteral("UID: ")), 2);
        QVERIFY(lines.out.contains(QStringLiteral("UID: 1A2B3C4D5E\n")));

        // Once numbers are given as arguments, standard input is not converted: "ignored" would
        // otherwise bring a second message.
        const Run arguments = convert({QStringLiteral("0123456789"), QStringLiteral("0123")}, "ignored\n");
        QCOMPARE(arguments.status, 1);
        QCOMPARE(arguments.err, QStringLiteral("lumo-convert: argument 2: \"0123\": wrong length\n"));
        QCOMPARE(arguments.out.count(QStringLiteral("UID: ")), 1);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("complaint");
        QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << "--bogus";
        QTest::newRow("unknown input form") << QStringList{u"--from"_s, u"hex"_s} << "hex";
        QTest::newRow("unknown format") << QStringList{u"--format"_s, u"xml"_s} << "xml";
        QTest::newRow("unknown separator") << QStringList{u"--separator"_s, u"pipe"_s} << "pipe";
        QTest::newRow("option without value") << QStringList{u"--from"_s} << "--from";
    }
    void usageErrors()
    {
        // The number on standard input is valid, so empty output shows that the options are
        // checked before anything is converted.
        QFETCH(QStringList, arguments);
        QFETCH(QString, complaint);
        const Run run = convert(arguments, "0123456789\n");
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.startsWith(QStringLiteral("lumo-convert: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(complaint), qPrintable(run.err));
        QVERIFY(run.err.contains(QStringLiteral("Usage: lumo-convert [OPTIONS] [NUMBER ...]")));
    }

    void helpAndVersion()
    {
        const Run help = convert({QStringLiteral("--help")}, "0123456789\n");
        QCOMPARE(help.status, 0);
        QCOMPARE(help.err, QString());
        // Every option is explained with an example of its own.
        for (const char* option : {"--from", "--format", "--separator", "--extended"}) {
            const qsizetype start = help.out.indexOf(QLatin1String("\n  ") + QLatin1String(option));
            QVERIFY2(start >= 0, option);
            qsizetype end = help.out.indexOf(QLatin1String("\n  -"), start + 1);
            const qsizetype paragraph = help.out.indexOf(QLatin1String("\n\n"), start + 1);
            // An option's text ends at the next option or at the first empty line, whichever comes
            // first. Without this, an example further down could be counted for an option that has
            // none.
            if (end < 0 || (paragraph >= 0 && paragraph < end)) end = paragraph;
            QVERIFY2(help.out.mid(start, end - start).contains(QStringLiteral("Example: ")), option);
        }
        QVERIFY(help.out.contains(QStringLiteral("Exit status")));

        const Run version = convert({QStringLiteral("--version")});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QStringLiteral("lumo-convert " LUMO_VERSION "\n"));
    }

    // Blanks around a number are ignored however many there are; text beyond what is kept is not.
    void longLines()
    {
        const QByteArray blanks(10000, ' ');
        const Run run = convert({QStringLiteral("--format"), QStringLiteral("csv")},
                                blanks + '\n' + "0123456789" + blanks + "\r\n" + blanks.left(3000) + "0123456789" +
                                    blanks + '\n' + blanks + "0123456789\n");
        QCOMPARE(run.err, QStringLiteral("lumo-convert: line 4: \"...\": wrong length\n"));
        QCOMPARE(lines(run.out).size(), 3);
        QCOMPARE(run.status, 1);
    }

    // A failed write is not reported as success.
    void outputFails()
    {
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::istringstream in("0123456789\n1A2B3C4D5E\n");
        std::ostringstream err;
        const char* argv[] = {"lumo-convert", "--format", "csv"};
        QCOMPARE(cli::run(3, argv, in, out, err), 1);
        // Two rows and a header could not be written, yet the failure is reported just once.
        QCOMPARE(QString::fromStdString(err.str()), QStringLiteral("lumo-convert: cannot write the output\n"));
    }

    // A read error ends the batch with what was converted so far and a failure status.
    void inputFails()
    {
        FailingBuffer failing("0123456789\n1A2B3C4D5E\n");
        std::istream in(&failing);
        std::ostringstream out;
        std::ostringstream err;
        const char* argv[] = {"lumo-convert", "--format", "csv"};
        QCOMPARE(cli::run(3, argv, in, out, err), 1);
        // Both numbers were complete before the error, so the header and two rows are there.
        // Status 1 keeps this from passing for a list that simply ended.
        QCOMPARE(lines(QString::fromStdString(out.str())).size(), 3);
        QCOMPARE(QString::fromStdString(err.str()), QStringLiteral("lumo-convert: cannot read the input\n"));
    }

    // Lines of any length cost no more memory than the longest line kept; the length is still known.
    void lineReaderBoundsLongLines()
    {
        const std::string huge(3'000'000, 'A');
        std::istringstream in("short\n" + huge + "\nlast");
        cli::LineReader reader(in, 16);
        cli::Line line;
        QVERIFY(reader.next(line));
        QCOMPARE(std::string(line.text), std::string("short"));
        QVERIFY(!line.cut());
        QVERIFY(reader.next(line));
        // The text stops at the limit given to the reader while length goes on counting, and the
        // difference between them is what cut() reports.
        QCOMPARE(line.text.size(), std::size_t{16});
        QCOMPARE(line.length, huge.size());
        QVERIFY(line.cut());
        // The rest of the long line has been read past, so the next call starts at "last" and not
        // in the middle of the A's. A last line without a newline still counts as a line.
        QVERIFY(reader.next(line));
        QCOMPARE(std::string(line.text), std::string("last"));
        QVERIFY(!reader.next(line));
        // next() returns false both at the end and after an error; failed() tells the two apart.
        QVERIFY(!reader.failed());
    }

    // The real program, fed through a pipe: a supplier's list as it arrives.
    void realProcess()
    {
        QFile list(QStringLiteral(LUMO_TEST_DATA "/cli_supplier_list.txt"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        QProcess process;
        process.start(QStringLiteral(LUMO_CONVERT), {QStringLiteral("--format"), QStringLiteral("csv")});
        QVERIFY(process.waitForStarted());
        process.write(list.readAll());
        // The program reads until its input ends. Without closing the channel it would go on
        // waiting, and the wait below would give up after 30 seconds.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(30000));
        // Checked before the exit code, which means something only if the program did not crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QStringList out = lines(QString::fromUtf8(process.readAllStandardOutput()));
        QCOMPARE(out.value(0), captions().join(QLatin1Char(';')));
        QCOMPARE(out.mid(1), QStringList({windowValues(QStringLiteral("0123456789")).join(QLatin1Char(';')),
                                          windowValues(QStringLiteral("1A2B3C4D5E")).join(QLatin1Char(';')),
                                          windowValues(QStringLiteral("00FFA1B2C3")).join(QLatin1Char(';'))}));
        // Eight digits are left once the blanks are taken out, two short of a UID. This one line
        // is why the exit code is 1 although three rows were written.
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 QStringLiteral("lumo-convert: line 4: \"12 34 56 78\": wrong length\n"));
    }
};

// Starts without a graphical application, so no display is needed. The .moc file has to be
// included because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
