/*
 * Checks the field table and two text helpers, partly with Qt's data-driven tests. The data rows
 * hold QString, which QCOMPARE can print when a case fails, while the functions under test work on
 * UTF-16 text. So tx converts the input and qs the result, and each case goes through both.
 */
#include "conversion/fields.h"
#include "conversion/primitives.h"

#include <QTest>

#include <stdexcept>

using namespace lumo;

namespace {
QString qs(const Text& text)
{
    return QString::fromStdU16String(text);
}
Text tx(const QString& text)
{
    return text.toStdU16String();
}
} // namespace

class TestPrimitives : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rangeErrors()
    {
        // Fields are numbered 1 to 16, so 0 and 17 are the nearest values outside, one at each
        // end.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, FieldWidth(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, ColumnCaption(17));
    }

    void fitToWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("fitted");
        // Ten characters into width 8 lose the first 10 - 8 = 2; the end of the text survives.
        QTest::newRow("cut keeps the last") << "0123456789" << 8 << "23456789";
        QTest::newRow("pad with zeros") << "4886718345" << 13 << "0004886718345";
        QTest::newRow("empty to nine") << "" << 9 << "000000000";
        QTest::newRow("cut to three") << "12345" << 3 << "345";
        QTest::newRow("own length") << "ABC" << 3 << "ABC";
        QTest::newRow("zero width unchanged") << "ABC" << 0 << "ABC";
        QTest::newRow("negative width unchanged") << "ABC" << -5 << "ABC";
        // Padding does not look at the content: 5 - 3 = 2 zeros go in front of the minus.
        QTest::newRow("zero before a sign") << "-42" << 5 << "00-42";
    }
    void fitToWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, fitted);
        QCOMPARE(qs(FitToWidth(tx(text), width)), fitted);
    }

    void trailingBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("pairs with blanks") << " 01 23 45 67 89 "
                                           << " 01 23 45 67 89";
        QTest::newRow("tab stays") << "01\t23 "
                                   << "01\t23";
        QTest::newRow("non-breaking space stays") << QStringLiteral("01\u00A0") << QStringLiteral("01\u00A0");
        QTest::newRow("inner and leading kept") << "  AB  "
                                                << "  AB";
        QTest::newRow("blanks only") << "    "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        // 256 characters go in and 255 come out: the B is lost to the length limit, not to the
        // trimming.
        QTest::newRow("cut to 255 first")
            << QString(255, QLatin1Char('A')) + QStringLiteral("B") << QString(255, QLatin1Char('A'));
    }
    void trailingBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(qs(TrimTrailingSpaces(tx(text))), trimmed);
    }

    void fieldTable()
    {
        const int widths[] = {0, 0, 0, 10, 8, 20, 16, 13, 10, 13, 13, 9, 10, 9, 7, 8};
        // Field f sits at index f - 1. A new field needs its width in the array too, or the loop
        // reads past the end.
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
