#include "conversion/fields.h"
#include "conversion/primitives.h"
#include "message_recorder.h"

#include <QTest>

#include <stdexcept>

using namespace lumo;

class TestPrimitives : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void byteToHex()
    {
        QCOMPARE(qs(ByteToHex(0)), QStringLiteral("00"));
        QCOMPARE(qs(ByteToHex(165)), QStringLiteral("A5"));
        QCOMPARE(qs(ByteToHex(255)), QStringLiteral("FF"));
    }

    void hexPairToByte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("upper pair") << "A5" << 165;
        QTest::newRow("lower letter skipped") << "a5" << 5;
        QTest::newRow("skipped first") << "xA" << 10;
        QTest::newRow("skipped second") << "Ax" << 10;
        QTest::newRow("two symbols") << "??" << 0;
        QTest::newRow("only first two count") << "FF12" << 255;
    }
    void hexPairToByte()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(int(HexPairToByte(tx(text))), value);
    }

    void hexToInt64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("uid") << "0123456789" << qint64(4886718345);
        QTest::newRow("largest uid") << "FFFFFFFFFF" << qint64(1099511627775);
        QTest::newRow("lower case skipped") << "00ffa1b2c3" << qint64(0x123);
        QTest::newRow("letters skipped") << "12abXYZ" << qint64(18);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("no hex digit") << "xyz -" << qint64(0);
        QTest::newRow("sixteen F is -1") << "FFFFFFFFFFFFFFFF" << qint64(-1);
        QTest::newRow("largest positive") << "7FFFFFFFFFFFFFFF" << std::numeric_limits<qint64>::max();
        QTest::newRow("seventeen digits wrap") << "1FFFFFFFFFFFFFFFF" << qint64(-1);
        QTest::newRow("255 characters") << QString(255, QLatin1Char('1')) << qint64(0x1111111111111111);
    }
    void hexToInt64()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(HexToInt64(tx(text)), value);
    }

    void hexPairToBits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bits");
        QTest::newRow("pair") << "A5"
                              << "10100101";
        QTest::newRow("one digit") << "A"
                                   << "00001010";
        QTest::newRow("empty") << ""
                               << "00000000";
        QTest::newRow("skipped letter") << "g5"
                                        << "00000101";
        QTest::newRow("longer text") << "0123"
                                     << "00000001";
    }
    void hexPairToBits()
    {
        QFETCH(QString, text);
        QFETCH(QString, bits);
        QCOMPARE(qs(HexPairToBits(tx(text))), bits);
    }

    void bitsAndBytes()
    {
        QCOMPARE(qs(ByteToBits(177)), QStringLiteral("10110001"));
        QCOMPARE(qs(ByteToBits(0)), QStringLiteral("00000000"));
        QCOMPARE(int(BitsToByte(u"10110001")), 177);
        QCOMPARE(int(BitsToByte(u"10110001111")), 177);
        QCOMPARE(int(BitsToByte(u"0000000x")), 0);
        QCOMPARE(int(BitsToByte(u"00000002")), 2);
        for (int v = 0; v < 256; ++v)
            QCOMPARE(int(BitsToByte(ByteToBits(static_cast<std::uint8_t>(v)))), v);
    }

    void rangeErrors()
    {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, HexPairToByte(u"A"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, HexToInt64(Text(256, u'1')));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, BitsToByte(u"1011000"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, BitsToByte(u"99999999"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, FieldWidth(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, ColumnCaption(17));
    }

    void fitToWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("fitted");
        QTest::newRow("cut keeps the last") << "0123456789" << 8 << "23456789";
        QTest::newRow("pad with zeros") << "4886718345" << 13 << "0004886718345";
        QTest::newRow("empty to nine") << "" << 9 << "000000000";
        QTest::newRow("cut to three") << "12345" << 3 << "345";
        QTest::newRow("own length") << "ABC" << 3 << "ABC";
        QTest::newRow("zero width unchanged") << "ABC" << 0 << "ABC";
        QTest::newRow("negative width unchanged") << "ABC" << -5 << "ABC";
        QTest::newRow("zero before a sign") << "-42" << 5 << "00-42";
    }
    void fitToWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, fitted);
        QCOMPARE(qs(FitToWidth(tx(text), width)), fitted);
    }

    void blanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("pairs with blanks") << " 01 23 45 67 89 "
                                           << "0123456789"
                                           << " 01 23 45 67 89";
        QTest::newRow("tab stays") << "01\t23 "
                                   << "01\t23"
                                   << "01\t23";
        QTest::newRow("non-breaking space stays")
            << QStringLiteral("01\u00A0") << QStringLiteral("01\u00A0") << QStringLiteral("01\u00A0");
        QTest::newRow("inner and leading kept by trim") << "  AB  "
                                                        << "AB"
                                                        << "  AB";
        QTest::newRow("blanks only") << "    "
                                     << ""
                                     << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("cut to 255 first") << QString(255, QLatin1Char('A')) + QStringLiteral("B")
                                          << QString(255, QLatin1Char('A')) << QString(255, QLatin1Char('A'));
    }
    void blanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, removed);
        QFETCH(QString, trimmed);
        QCOMPARE(qs(RemoveSpaces(tx(text))), removed);
        QCOMPARE(qs(TrimTrailingSpaces(tx(text))), trimmed);
    }

    void zeroPadInt64_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("padded");
        QTest::newRow("zero to ten") << 10 << qint64(0) << "0000000000";
        QTest::newRow("zeros behind the sign") << 8 << qint64(-42) << "-0000042";
        QTest::newRow("never cut") << 3 << qint64(12345) << "12345";
        QTest::newRow("smallest value") << 0 << std::numeric_limits<qint64>::min() << "-9223372036854775808";
    }
    void zeroPadInt64()
    {
        QFETCH(int, width);
        QFETCH(qint64, value);
        QFETCH(QString, padded);
        QCOMPARE(qs(ZeroPadInt64(static_cast<std::uint8_t>(width), value)), padded);
    }

    void decimalToInt64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("value");
        QTest::newRow("leading zeros") << "0004886718345" << true << qint64(4886718345);
        QTest::newRow("largest") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
        QTest::newRow("plus sign") << "+12" << true << qint64(12);
        QTest::newRow("too large") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        QTest::newRow("letter") << "12A4" << false << qint64(0);
        QTest::newRow("blank") << " 12" << false << qint64(0);
    }
    void decimalToInt64()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, value);
        std::int64_t got = 0;
        QCOMPARE(DecimalToInt64(tx(text), got), valid);
        if (valid) QCOMPARE(got, value);
    }

    void inputChecks_data()
    {
        QTest::addColumn<bool>("hex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("hex digits") << true << "01234567AB" << true;
        QTest::newRow("hex lower case") << true << "01234567ab" << false;
        QTest::newRow("hex blank among digits") << true << "01234 67AB" << false;
        QTest::newRow("hex empty") << true << "" << true;
        QTest::newRow("decimal digits") << false << "0004886718345" << true;
        QTest::newRow("decimal with X") << false << "00048867183X5" << false;
        QTest::newRow("decimal sign") << false << "-004886718345" << false;
        QTest::newRow("decimal hex letter") << false << "000488671834A" << false;
    }
    void inputChecks()
    {
        QFETCH(bool, hex);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        MessageRecorder boxes;
        int reports = 0;
        bool enabled = !valid;
        auto button = [&](bool state) {
            ++reports;
            enabled = state;
        };
        QCOMPARE(hex ? CheckHexInput(tx(text), button) : CheckDecimalInput(tx(text), button), valid);
        QCOMPARE(reports, 1);
        QCOMPARE(enabled, valid);
        QCOMPARE(boxes.infos, valid ? QStringList{} : QStringList{QStringLiteral("Eingabe enthält ungültige Zeichen")});
        QVERIFY(boxes.errors.isEmpty());
    }

    void fieldTable()
    {
        const int widths[] = {0, 0, 0, 10, 8, 20, 16, 13, 10, 13, 13, 9, 10, 9, 7, 8};
        for (int f = 1; f <= FieldCount; ++f)
            QCOMPARE(FieldWidth(f), widths[f - 1]);
        QCOMPARE(qs(Text(ColumnCaption(1))), QStringLiteral("Lfdnr."));
        QCOMPARE(qs(Text(ColumnCaption(4))), QStringLiteral("UID"));
        QCOMPARE(qs(Text(ColumnCaption(6))), QStringLiteral("Honeywell ZK - 20"));
        QCOMPARE(qs(Text(ColumnCaption(16))), QStringLiteral("U+Z Wert"));
    }
};

QTEST_GUILESS_MAIN(TestPrimitives)
#include "test_primitives.moc"
