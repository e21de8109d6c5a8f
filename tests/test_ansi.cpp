#include "platform/ansi.h"

#include <QTest>

#include <algorithm>
#include <iterator>

using namespace lumo;
using namespace Qt::StringLiterals;

// Windows-1252 is the page the list file, help texts without a byte-order mark and the font
// name of "hilfe.fnt" are read and written in on every system but Windows.
class TestAnsi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void encodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII unchanged") << QStringLiteral("1;0123456789;") << QByteArray("1;0123456789;");
        QTest::newRow("umlauts are one byte each")
            << QStringLiteral("äöüÄÖÜß") << QByteArray("\xE4\xF6\xFC\xC4\xD6\xDC\xDF");
        QTest::newRow("euro sign and typographic quotes from the 80-9F range")
            << QStringLiteral("€ \u201Ex\u201C \u2013 \u0160\u017E\u0178")
            << QByteArray("\x80 \x84x\x93 \x96 \x8A\x9E\x9F");
        QTest::newRow("Latin-1 upper half")
            << QStringLiteral("\u00A0©°±µ¿ÿ") << QByteArray("\xA0\xA9\xB0\xB1\xB5\xBF\xFF");
        QTest::newRow("character outside the page becomes ?") << QStringLiteral("Łódź")
                                                              << QByteArray("?\xF3"
                                                                            "d?");
        QTest::newRow("Cyrillic and CJK become ?") << QStringLiteral("Жx中") << QByteArray("?x?");
        QTest::newRow("a character beyond UTF-16's first plane is one ?")
            << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
        QTest::newRow("a lone surrogate is one ?") << QString(QChar(0xD800)) + u'x' << QByteArray("?x");
        QTest::newRow("C1 control without a 1252 meaning becomes ?") << QString(QChar(0x80)) << QByteArray("?");
    }

    void encodes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(toWindows1252(text), bytes);
#ifndef Q_OS_WIN
        QCOMPARE(toAnsi(text), bytes);
#endif
    }

    // The system's own page, whichever the test runs under (on Windows the locale decides;
    // ctest runs this program once per page it knows, and says which in LUMO_ANSI_PAGE).
    void systemPage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        struct Row {
            int page;
            const char* name;
            QString text;
            QByteArray bytes;
        };
        const Row rows[] = {
            {1252, "1252: umlauts, sharp s and euro sign", QStringLiteral("äöüÄÖÜß€"),
             QByteArray("\xE4\xF6\xFC\xC4\xD6\xDC\xDF\x80")},
            {1252, "1252: Polish letters become ?, not look-alikes", QStringLiteral("Łódź Żak"),
             QByteArray("?\xF3"
                        "d? ?ak")},
            {1252, "1252: Cyrillic becomes ?", QStringLiteral("Жук"), QByteArray("???")},
            {1250, "1250: Polish letters", QStringLiteral("Łódź Żak"), QByteArray("\xA3\xF3\x64\x9F \xAF\x61k")},
            {1250, "1250: umlauts and sharp s as in 1252", QStringLiteral("äöüß"), QByteArray("\xE4\xF6\xFC\xDF")},
            {1250, "1250: letters of 1252 only become ?", QStringLiteral("àñ"), QByteArray("??")},
            {1251, "1251: Cyrillic", QStringLiteral("Жук"), QByteArray("\xC6\xF3\xEA")},
            {1251, "1251: umlauts become ?", QStringLiteral("Müller"), QByteArray("M?ller")},
            {932, "932: katakana in two bytes", QStringLiteral("カナ"), QByteArray("\x83\x4A\x83\x69")},
            {932, "932: Polish letter becomes ?", QStringLiteral("Ł1"), QByteArray("?1")},
            {65001, "65001: every character in UTF-8", QStringLiteral("Łódź Жук €"),
             QByteArray("\xC5\x81\xC3\xB3\x64\xC5\xBA \xD0\x96\xD1\x83\xD0\xBA \xE2\x82\xAC")},
        };
        for (const Row& row : rows)
            if (row.page == ansiCodePage()) QTest::newRow(row.name) << row.text << row.bytes;
        if (!std::any_of(std::begin(rows), std::end(rows), [](const Row& r) { return r.page == ansiCodePage(); }))
            QTest::newRow("a page without cases: round trip of ASCII only")
                << QStringLiteral("1;Meier;") << QByteArray("1;Meier;");
    }

    void systemPage()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const int expected = qEnvironmentVariableIntValue("LUMO_ANSI_PAGE");
        if (expected != 0) QCOMPARE(ansiCodePage(), expected);
        QCOMPARE(toAnsi(text), bytes);
        // Read back, the bytes give the text again wherever the page had every character.
        if (!bytes.contains('?')) QCOMPARE(fromAnsi(bytes), text);
        QCOMPARE(toAnsi(fromAnsi(bytes)), bytes);
    }

    // What the list file cannot hold, and the nearest letters written instead when the operator
    // agrees: the letter without its accent, the letters of a ligature, "?" where none is near.
    void nearestLetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("beyond");
        QTest::addColumn<QString>("nearest");
        QTest::newRow("all in the page") << QStringLiteral("Müller, Šimek € ß ?") << QStringList()
                                         << QStringLiteral("Müller, Šimek € ß ?");
        QTest::newRow("Polish, each once, in order")
            << QStringLiteral("Łukasz Żółć Łoś") << QStringList{u"Ł"_s, u"Ż"_s, u"ł"_s, u"ć"_s, u"ś"_s}
            << QStringLiteral("Lukasz Zólc Los");
        QTest::newRow("Turkish dotless i, breve, cedilla")
            << QStringLiteral("Yılmaz Doğan Şahin") << QStringList{u"ı"_s, u"ğ"_s, u"Ş"_s}
            << QStringLiteral("Yilmaz Dogan Sahin");
        QTest::newRow("Croatian and Czech")
            << QStringLiteral("Đurić Dvořák") << QStringList{u"Đ"_s, u"ć"_s, u"ř"_s} << QStringLiteral("Duric Dvorák");
        QTest::newRow("ligature by its letters")
            << QStringLiteral("ﬁx") << QStringList{u"ﬁ"_s} << QStringLiteral("fix");
        QTest::newRow("nothing near: ?") << QStringLiteral("李 Жx") << QStringList{u"李"_s, u"Ж"_s}
                                         << QStringLiteral("? ?x");
        QTest::newRow("beyond the first plane: one ?")
            << QStringLiteral("a\U0001F600b") << QStringList{u"\U0001F600"_s} << QStringLiteral("a?b");
    }

    void nearestLetters()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, beyond);
        QFETCH(QString, nearest);
        if (ansiCodePage() != 1252) QSKIP("the system's page is not Windows-1252");
        QCOMPARE(charactersBeyondAnsi(text), beyond);
        QCOMPARE(nearestInAnsi(text), nearest);
        QVERIFY(!toAnsi(nearestInAnsi(text)).contains('?') || nearest.contains(u'?'));
    }

    // Every byte means one character, the five undefined ones included, so a font name or a
    // help text in the page never loses a byte between reading and writing.
    void everyByteSurvivesARoundTrip()
    {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = static_cast<char>(i);
        const QString text = fromWindows1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(toWindows1252(text), all);
        QCOMPARE(text[0x80], QChar(0x20AC));
        QCOMPARE(text[0x81], QChar(0x81));
        QCOMPARE(text[0xE4], QChar(u'ä'));
    }
};

QTEST_GUILESS_MAIN(TestAnsi)
#include "test_ansi.moc"
