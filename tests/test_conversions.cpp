#include "conversion/bitformats.h"
#include "conversion/digits.h"
#include "conversion/forms.h"
#include "conversion/ik2.h"
#include "conversion/input.h"
#include "conversion/primitives.h"
#include "conversion/xwert.h"
#include "conversion/zk.h"
#include "message_recorder.h"

#include <QRandomGenerator>
#include <QTest>

using namespace lumo;

namespace {
const QString invalidValue =
    QStringLiteral("Eingabefeld enthält ungültigen Wert. Dieser kann nicht in UID umgerechnet werden");

QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString orNone(const std::optional<Text>& text)
{
    return text ? qs(*text) : QStringLiteral("<no UID>");
}
} // namespace

class TestConversions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zkPairs()
    {
        const char16_t* pairs[16] = {u"00", u"08", u"04", u"12", u"02", u"10", u"06", u"14",
                                     u"01", u"09", u"05", u"13", u"03", u"11", u"07", u"15"};
        for (unsigned d = 0; d < 16; ++d) {
            Text text = u"<";
            HexDigitToZkPair(hexDigit(d), text);
            QCOMPARE(qs(text), QStringLiteral("<") + qs(pairs[d]));
            QCOMPARE(ZkPairToHexDigit(pairs[d]), hexDigit(d));
        }
        for (char16_t notHex : {u'a', u' ', u'G', u'?'}) {
            Text text;
            HexDigitToZkPair(notHex, text);
            QVERIFY(text.empty());
        }
        for (const char16_t* notPair : {u"16", u"99", u"1", u"015", u" 1", u"1A", u""})
            QCOMPARE(ZkPairToHexDigit(notPair), u'x');
    }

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
        const auto forms = UidToZkForms(tx(uid));
        QVERIFY(forms);
        QCOMPARE(qs(forms->comLock), comLock);
        QCOMPARE(qs(forms->zk20), zk20);
        QCOMPARE(qs(forms->zk16), zk16);

        MessageRecorder boxes;
        const ZkBackward back = Zk20ToUidForms(tx(zk20));
        QCOMPARE(back.status, ZkBackward::Status::Ok);
        QCOMPARE(qs(back.uid), qs(CleanInput(tx(uid))));
        QCOMPARE(qs(back.comLock), comLock);
        QCOMPARE(qs(back.zk16), zk16);
        QVERIFY(boxes.errors.isEmpty());
    }

    void zkWrongLength()
    {
        MessageRecorder boxes;
        QVERIFY(!UidToZkForms(u"012345678"));
        QVERIFY(!UidToZkForms(u"01234567 8"));
        QCOMPARE(Zk20ToUidForms(u"0800120410021406090").status, ZkBackward::Status::NoResult);
        QVERIFY(boxes.errors.isEmpty() && boxes.infos.isEmpty());
    }

    void zkInvalidPair()
    {
        MessageRecorder boxes;
        QCOMPARE(Zk20ToUidForms(u"08001204100214060916").status, ZkBackward::Status::Invalid);
        QCOMPARE(boxes.errors, QStringList{invalidValue});
        boxes.clear();
        QCOMPARE(Zk20ToUidForms(u"99999999999999999999").status, ZkBackward::Status::Invalid);
        QCOMPARE(boxes.errors.size(), 1); // once, however many pairs are wrong
    }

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
        QTest::newRow("eleven digits cut") << "02540BE400"
                                           << "0010000000000"
                                           << "0000000000";
        QTest::newRow("all F") << "FFFFFFFFFF"
                               << "1099511627775"
                               << "9511627775";
        QTest::newRow("zero") << "0000000000"
                              << "0000000000000"
                              << "0000000000";
        // Texts of more than fifteen hex digits wrap into negative values, whose minus sign shows.
        QTest::newRow("fifteen digits") << "7FFFFFFFFFFFFFF"
                                        << "0752303423487"
                                        << "2303423487";
        QTest::newRow("sixteen F is -1") << "FFFFFFFFFFFFFFFF"
                                         << "00000000000-1"
                                         << "00000000-1";
        QTest::newRow("smallest value") << "8000000000000000"
                                        << "2036854775808"
                                        << "6854775808";
        QTest::newRow("seventeen digits wrap to zero") << "10000000000000000"
                                                       << "0000000000000"
                                                       << "0000000000";
    }
    void ik2Forward()
    {
        QFETCH(QString, uid);
        QFETCH(QString, ik213);
        QFETCH(QString, ik210);
        const Ik2Forms forms = UidToIk2Forms(tx(uid));
        QCOMPARE(qs(forms.ik213), ik213);
        QCOMPARE(qs(forms.ik210), ik210);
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
        QTest::newRow("largest uid") << "1099511627775"
                                     << "FFFFFFFFFF";
        QTest::newRow("one above the largest") << "1099511627776"
                                               << "<no UID>";
        QTest::newRow("thirteen nines") << "9999999999999"
                                        << "<no UID>";
        QTest::newRow("not a number") << "12A4"
                                      << "<no UID>";
    }
    void ik2Backward()
    {
        QFETCH(QString, typed);
        QFETCH(QString, uid);
        QCOMPARE(orNone(Ik2ToUid(tx(typed))), uid);
    }

    void xWert_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << "0000000000"
                              << "0"
                              << "000000000";
        QTest::newRow("0123456789") << "0123456789"
                                    << "591751049"
                                    << "591751049";
        QTest::newRow("1A2B3C4D5E") << "1A2B3C4D5E"
                                    << "725372254"
                                    << "725372254";
        QTest::newRow("eight digits") << "0100989680"
                                      << "10000000"
                                      << "010000000";
        QTest::newRow("ten digits cut") << "00FFA1B2C3"
                                        << "4288787139"
                                        << "288787139";
        QTest::newRow("1000000000") << "003B9ACA00"
                                    << "1000000000"
                                    << "000000000";
        QTest::newRow("all F") << "FFFFFFFFFF"
                               << "4294967295"
                               << "294967295";
        QTest::newRow("first byte ignored") << "00FFFFFFFF"
                                            << "4294967295"
                                            << "294967295";
        QTest::newRow("8000000001") << "8000000001"
                                    << "1"
                                    << "000000001";
        QTest::newRow("lower case") << "00ffa1b2c3"
                                    << "4288787139"
                                    << "288787139";
        QTest::newRow("nine characters") << "012345678"
                                         << ""
                                         << "000000000";
        QTest::newRow("eleven after blanks go") << "0123 4567890"
                                                << ""
                                                << "000000000";
    }
    void xWert()
    {
        QFETCH(QString, uid);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        const Text x = XWertText(tx(uid));
        QCOMPARE(qs(x), value);
        QCOMPARE(qs(FitToWidth(x, 9)), shown);
    }

    void powerOf16()
    {
        QCOMPARE(PowerOf16(0), qint64(1));
        QCOMPARE(PowerOf16(7), qint64(0x10000000));
        QCOMPARE(PowerOf16(15), qint64(0x1000000000000000));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, PowerOf16(16));
    }

    void bitForms_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("ik3");
        QTest::addColumn<QString>("uz");
        QTest::addColumn<QString>("dorma");
        QTest::addColumn<QString>("acticon");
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
        QTest::newRow("8000000080 first byte") << "8000000080"
                                               << "0004294967297"
                                               << "00000001"
                                               << "0268435456"
                                               << "000000128"
                                               << "0000128";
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
        const Text comLock = UidToZkForms(tx(uid))->comLock;
        const BitForms forms = RegroupBits(tx(uid), comLock);
        QCOMPARE(qs(forms.ik313), ik3);
        QCOMPARE(qs(forms.is13), ik3);
        QCOMPARE(qs(forms.uz), uz);
        QCOMPARE(qs(forms.dorma), dorma);
        QCOMPARE(qs(forms.acticon), acticon);
        QCOMPARE(qs(forms.elv), elv);
    }

    void mirroredUid()
    {
        QCOMPARE(qs(MirroredUid(u"0123456789")), QStringLiteral("80C4A2E691"));
        QCOMPARE(qs(MirroredUid(u"ffffffffff")), QStringLiteral("FFFFFFFFFF"));
    }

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
        QTest::newRow("one above the largest") << "1099511627776"
                                               << "<no UID>"
                                               << "00000000";
        QTest::newRow("thirteen nines") << "9999999999999"
                                        << "<no UID>"
                                        << "4E729FFF";
        QTest::newRow("short number") << "12345"
                                      << "0000000C9C"
                                      << "00003039";
    }
    void ik3Backward()
    {
        QFETCH(QString, typed);
        QFETCH(QString, uid);
        QFETCH(QString, uz);
        MessageRecorder boxes;
        QCOMPARE(orNone(Ik3ToUid(tx(typed))), uid);
        QCOMPARE(qs(FitToWidth(DecimalToHex(tx(typed)), 8)), uz);
        QVERIFY(boxes.errors.isEmpty());
    }

    void decimalToHex()
    {
        QCOMPARE(qs(DecimalToHex(u"0553054824081")), QStringLiteral("80C4A2E691"));
        QCOMPARE(qs(DecimalToHex(u"1099511627776")), QStringLiteral("10000000000"));
        QCOMPARE(qs(DecimalToHex(u"12345")), QStringLiteral("0000003039"));
    }

    void notAnInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("letter") << "12A4"
                                << "Fehler bei Umrechnung von 12A4 in ganze Zahl";
        QTest::newRow("empty") << ""
                               << "Fehler bei Umrechnung von  in ganze Zahl";
    }
    void notAnInteger()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        MessageRecorder boxes;
        QCOMPARE(orNone(Ik3ToUid(tx(text))), QStringLiteral("0000000000"));
        QCOMPARE(qs(DecimalToHex(tx(text))), QStringLiteral("00000000"));
        QCOMPARE(boxes.errors, (QStringList{message, message}));
    }

    void allFormsOfOneUid()
    {
        const TransponderForms f = FormsOfUid(0x0123456789);
        const QStringList expected = {"0123456789",       "23456789",      "08001204100214060901",
                                      "1204100214060901", "0004886718345", "4886718345",
                                      "0553054824081",    "0553054824081", "591751049",
                                      "0426650188",       "591751049",     "4880137",
                                      "C4A2E691"};
        for (int field = FieldUid; field <= FieldUz; ++field)
            QCOMPARE(latin1(f[field]), expected[field - FieldUid]);
    }

    // Every form that can be typed leads back to the UID it came from, in upper and lower case.
    void roundTrips()
    {
        QRandomGenerator random(4711);
        std::vector<UidValue> values = {0, 1, 0x80, 0x0123456789, MaxUidValue, MaxUidValue - 1, 0x8000000000};
        for (int i = 0; i < 20000; ++i)
            values.push_back(random.generate64() & MaxUidValue);
        const std::pair<InputForm, int> typed[] = {{InputForm::Uid, FieldUid},
                                                   {InputForm::Zk20, FieldZk20},
                                                   {InputForm::Ik213, FieldIk213},
                                                   {InputForm::Ik313, FieldIk313}};
        for (UidValue v : values) {
            const TransponderForms f = FormsOfUid(v);
            for (const auto& [form, field] : typed) {
                const std::string text(f[field]);
                QCOMPARE(ReadTransponderInput(form, text).uid, v);
                QCOMPARE(ReadTransponderInput(form, latin1(text).toLower().toStdString()).uid, v);
            }
        }
    }

    // The digit writers against the library's decimal text, at the edges of each group of digits.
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
                                             4294967295ULL,
                                             999999999999ULL,
                                             1000000000000ULL,
                                             MaxUidValue};
        QRandomGenerator random(17);
        for (int i = 0; i < 100000; ++i)
            values.push_back(random.generate64() & MaxUidValue);
        char out[16];
        auto fitted = [](std::uint64_t value, int width) {
            return QString::number(value).right(width).rightJustified(width, QLatin1Char('0'));
        };
        for (std::uint64_t v : values) {
            digits::putDecimal<13>(out, v);
            QCOMPARE(QString::fromLatin1(out, 13), fitted(v, 13));
            digits::putDecimal<10>(out, v & 0xFFFFFFFF);
            QCOMPARE(QString::fromLatin1(out, 10), fitted(v & 0xFFFFFFFF, 10));
            digits::putDecimal<7>(out, v & 0x3FFFFFF);
            QCOMPARE(QString::fromLatin1(out, 7), fitted(v & 0x3FFFFFF, 7));
            digits::putDecimal<3>(out, v & 0xFF);
            QCOMPARE(QString::fromLatin1(out, 3), fitted(v & 0xFF, 3));
        }
    }
};

QTEST_GUILESS_MAIN(TestConversions)
#include "test_conversions.moc"
