/*
 * Exercises IniFile and parseProfileInteger: finding a setting in INI text, turning it into a
 * number or flag, and writing it back with the rest of the file unchanged. QtTest calls each _data
 * slot first, then runs the slot of the same name once per row, which fetches its columns by name.
 * Most tests hand bytes straight to an IniFile and compare bytes() afterwards; the later ones go
 * through load and save in a temporary folder. HandMade feeds both the lookup table and the write
 * table, so an edit to it shifts the expected results of both.
 */
#include "platform/inifile.h"

#include "data/failures_inputs.h"
#include "platform/ansi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace lumo;

using namespace Qt::StringLiterals;

namespace {

// A file as an operator leaves it after editing by hand: comments, odd spelling, blanks,
// quotes, a duplicate key and a duplicate section, LF line ends and no line end at the end.
const QByteArray HandMade = "; Einstellungen von Hand\n"
                            "[InListe]\n"
                            "  WERT1 = 0  \n"
                            "wert2=\"1\"\n"
                            "wert3='7'\n"
                            "wert1=1\n"
                            "\n"
                            "# alt\n"
                            "[ form ]\n"
                            "Top=10\n"
                            "\n"
                            "\n"
                            "[InListe]\n"
                            "wert5=1\n"
                            "[Leer]";

// The text in UTF-16 of that byte order, behind its byte-order mark, as Notepad saves "Unicode".
QByteArray utf16(QStringView text, QStringConverter::Encoding encoding)
{
    // A fresh encoder for each call matters: it puts the mark before its first output, so one
    // reused for a second text would leave that text without a mark.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

} // namespace

// Holds no fields: every test builds its own IniFile and, where it needs a disk, its own temporary
// folder, so a single test or row can be run alone.
class TestIniFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty optional stands for refused text, which keeps it apart from a number that was read.
    // The accepted spellings come first, the refused ones from "empty" on.
    void parsesIntegers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint32>>("value");
        using V = std::optional<qint32>;
        QTest::newRow("decimal") << "2" << V(2);
        // Blanks are skipped in front but not behind: "   42" gives 42, while "1 " further down is
        // refused.
        QTest::newRow("leading blanks") << "   42" << V(42);
        QTest::newRow("plus sign") << "+7" << V(7);
        QTest::newRow("minus sign") << "-5" << V(-5);
        QTest::newRow("leading zeros") << "007" << V(7);
        QTest::newRow("0x lower") << "0x10" << V(16);
        QTest::newRow("0X upper, hex digits either case") << "0XaB" << V(0xAB);
        // The x counts as a hex prefix even without the 0 before it: x1f is 1 * 16 + 15 = 31.
        QTest::newRow("x prefix") << "x1f" << V(31);
        QTest::newRow("X prefix") << "X1F" << V(31);
        QTest::newRow("dollar prefix") << "$FF" << V(255);
        QTest::newRow("negative hex") << "-0x10" << V(-16);
        QTest::newRow("largest") << "2147483647" << V(std::numeric_limits<qint32>::max());
        // The digits alone make 2147483648, one more than the largest qint32. A parser that
        // collected them in a qint32 before applying the sign would overflow on this valid value.
        QTest::newRow("smallest") << "-2147483648" << V(std::numeric_limits<qint32>::min());
        QTest::newRow("largest hex") << "0x7FFFFFFF" << V(std::numeric_limits<qint32>::max());
        QTest::newRow("empty") << "" << V();
        QTest::newRow("only blanks") << "   " << V();
        QTest::newRow("word") << "yes" << V();
        QTest::newRow("only a sign") << "-" << V();
        QTest::newRow("only a prefix") << "0x" << V();
        QTest::newRow("only a dollar") << "$" << V();
        QTest::newRow("trailing letter") << "12a" << V();
        // Letters count as digits only behind a prefix. Without one, "1F" is refused whole instead
        // of yielding the 1 in front.
        QTest::newRow("hex digit without prefix") << "1F" << V();
        QTest::newRow("two signs") << "+-1" << V();
        QTest::newRow("blank after the sign") << "- 1" << V();
        QTest::newRow("trailing blank") << "1 " << V();
        QTest::newRow("decimal point") << "1.5" << V();
        QTest::newRow("above the range") << "2147483648" << V();
        QTest::newRow("below the range") << "-2147483649" << V();
        // 0x80000000 is 2147483648, one past the largest value. It must be refused and not wrap
        // round to the smallest negative number.
        QTest::newRow("hex above the range") << "0x80000000" << V();
        // Too many digits even for a 64-bit sum, so a range check made once after the last digit
        // would come too late.
        QTest::newRow("far above the range") << "99999999999999999999999999" << V();
        // U+0663 is a decimal digit to Unicode, and QChar would report it as 3. The row holds the
        // parser to the ASCII digits.
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << V();
    }

    void parsesIntegers()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint32>, value);
        QCOMPARE(parseProfileInteger(text), value);
    }

    // Every row looks into HandMade. An empty optional means that no such key was found, which is
    // different from a key with an empty value.
    void readsLikeTheProfileFunctions_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QString>>("value");
        using V = std::optional<QString>;
        // The file has "  WERT1 = 0  " and, further down, "wert1=1". The lookup must ignore case
        // and surrounding blanks and stop at the first match, hence 0 and not 1.
        QTest::newRow("case and blanks ignored, first duplicate wins") << "inliste"
                                                                       << "wert1" << V(u"0"_s);
        QTest::newRow("double quotes removed") << "InListe"
                                               << "wert2" << V(u"1"_s);
        QTest::newRow("single quotes removed") << "InListe"
                                               << "WERT3" << V(u"7"_s);
        QTest::newRow("blanks inside the brackets") << "Form"
                                                    << "top" << V(u"10"_s);
        // wert5 stands only under the second [InListe]. Sections of the same name are not merged,
        // so the key counts as missing.
        QTest::newRow("second section of the same name is not read") << "InListe"
                                                                     << "wert5" << V();
        QTest::newRow("comment is no key") << "InListe"
                                           << "# alt" << V();
        QTest::newRow("missing section") << "Formhilfe"
                                         << "Top" << V();
        QTest::newRow("empty section at the end") << "Leer"
                                                  << "x" << V();
    }

    void readsLikeTheProfileFunctions()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(std::optional<QString>, value);
        const IniFile ini(HandMade);
        QCOMPARE(ini.value(section, key), value);
    }

    // A section's name reaches to the last "]" of its line; a line without one is no header.
    void brokenSectionHeaders_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QString>>("value");
        using V = std::optional<QString>;
        // "[InListe" opens no section, so the wert1=0 below it is still read as a key of [Form].
        QTest::newRow("key after an unclosed header belongs to the section before") << "Form"
                                                                                    << "wert1" << V(u"0"_s);
        QTest::newRow("unclosed header names no section") << "InListe"
                                                          << "wert1" << V();
        // The line is "[Formhilfe]]". Its name runs to the last bracket and is "Formhilfe]", so
        // Top=2 is found under that name and the plain "Formhilfe" gets 3 from the next section.
        QTest::newRow("second closing bracket is part of the name") << "Formhilfe]"
                                                                    << "Top" << V(u"2"_s);
        QTest::newRow("the section of the proper name comes later") << "Formhilfe"
                                                                    << "Top" << V(u"3"_s);
        // The header line is "[a]b] ; c": what follows the last bracket is dropped, and the name
        // is "a]b".
        QTest::newRow("bracket inside the name") << "a]b"
                                                 << "k" << V(u"4"_s);
    }

    void brokenSectionHeaders()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(std::optional<QString>, value);
        const IniFile ini("[Form]\r\nTop=1\r\n[InListe\r\nwert1=0\r\n[Formhilfe]]\r\nTop=2\r\n"
                          "[Formhilfe]\r\nTop=3\r\n[a]b] ; c\r\nk=4\r\n");
        QCOMPARE(ini.value(section, key), value);
    }

    void readsTypedValues()
    {
        const IniFile ini("[a]\r\nn=0x10\r\nb=yes\r\nz=0\r\nq=\"5\"\r\n");
        QCOMPARE(ini.readInteger(u"a", u"n", -1), 16);
        // "yes" is present but is no number, so the caller's default comes back just as for a
        // missing key.
        QCOMPARE(ini.readInteger(u"a", u"b", -1), -1);
        QCOMPARE(ini.readInteger(u"a", u"q", -1), 5);
        QCOMPARE(ini.readInteger(u"a", u"missing", 9), 9);
        // A flag is read as a number: 0x10 is 16, and a value other than 0 counts as true here.
        QCOMPARE(ini.readBool(u"a", u"n", false), true);
        // Asked with both defaults, because a single call could not tell a "yes" taken for true
        // from one that falls back to the default.
        QCOMPARE(ini.readBool(u"a", u"b", false), false);
        QCOMPARE(ini.readBool(u"a", u"b", true), true);
        QCOMPARE(ini.readBool(u"a", u"z", true), false);
    }

    // A write touches the line of its key and nothing else; new keys and sections go where
    // the profile functions put them.
    void writesOnlyWhatItMust_data()
    {
        // Each row gives the file before, one write, and the exact bytes expected after it.
        // Results derived from HandMade use replace(), which changes every occurrence, so the text
        // searched for must stand there exactly once.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        // The line is rebuilt with the key as the file spells it and without its blanks. The later
        // duplicate wert1=1 stays, as reads stop at the first.
        QTest::newRow("existing key keeps the file's spelling")
            << HandMade << "INLISTE"
            << "wert1"
            << "1" << QByteArray(HandMade).replace("  WERT1 = 0  \n", "WERT1=1\n");
        // wert2="1" already reads as 1, so writing 1 must leave the line alone; rebuilding it
        // would lose the quotes.
        QTest::newRow("same value keeps the line's bytes, quotes and blanks") << HandMade << "InListe"
                                                                              << "wert2"
                                                                              << "1" << HandMade;
        // Two blank lines part [ form ] from the next header. The new key goes above them,
        // directly under Top=10, so that the gap between the sections remains.
        QTest::newRow("new key after the last non-blank line of its section, before blank lines")
            << HandMade << "Form"
            << "Left"
            << "-3" << QByteArray(HandMade).replace("Top=10\n", "Top=10\nLeft=-3\n");
        QTest::newRow("new key in the first section of a duplicate name, after the comment")
            << HandMade << "InListe"
            << "trenner"
            << "2" << QByteArray(HandMade).replace("# alt\n", "# alt\ntrenner=2\n");
        // HandMade ends in "[Leer]" without a line end. The first "\n" of the expected text closes
        // that header; without it the key would be glued to the bracket.
        QTest::newRow("new key into an empty last section without a line end") << HandMade << "Leer"
                                                                               << "k"
                                                                               << "v" << HandMade + "\nk=v\n";
        // The new lines end in LF because the file's lines do. An empty file offers no model, and
        // the row "file from scratch" expects CR LF there.
        QTest::newRow("new section at the end, in the file's line ends")
            << QByteArray("[a]\nx=1\n") << "Formhilfe"
            << "Top"
            << "5" << QByteArray("[a]\nx=1\n[Formhilfe]\nTop=5\n");
        QTest::newRow("new section after a last line without a line end")
            << QByteArray("[a]\r\nx=1") << "b"
            << "y"
            << "2" << QByteArray("[a]\r\nx=1\r\n[b]\r\ny=2\r\n");
        QTest::newRow("file from scratch has CR LF") << QByteArray() << "InListe"
                                                     << "wert1"
                                                     << "1" << QByteArray("[InListe]\r\nwert1=1\r\n");
        // The mark stands directly before the bracket on the first line. The header must be
        // recognised in spite of it, or a second [a] would be added at the end.
        QTest::newRow("byte-order mark before the first section is kept")
            << QByteArray("\xEF\xBB\xBF[a]\r\nx=1\r\n") << "a"
            << "x"
            << "2" << QByteArray("\xEF\xBB\xBF[a]\r\nx=2\r\n");
        // The x=1 above [a] belongs to no section, so it is neither found nor changed, and the
        // write adds a new x under [a].
        QTest::newRow("keys before the first section belong to none") << QByteArray("x=1\r\n[a]\r\n") << "a"
                                                                      << "x"
                                                                      << "2" << QByteArray("x=1\r\n[a]\r\nx=2\r\n");
        QTest::newRow("no key under an unclosed header: its section comes new at the end")
            << QByteArray("[Form]\r\nTop=1\r\n[InListe\r\n") << "InListe"
            << "wert2"
            << "1" << QByteArray("[Form]\r\nTop=1\r\n[InListe\r\n[InListe]\r\nwert2=1\r\n");
        QTest::newRow("value with quotes is replaced") << QByteArray("[a]\r\nx = \"1\" \r\n") << "a"
                                                       << "x"
                                                       << "0" << QByteArray("[a]\r\nx=0\r\n");
    }

    void writesOnlyWhatItMust()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        IniFile ini(before);
        ini.writeString(section, key, value);
        QCOMPARE(ini.bytes(), after);
        // Parses the written bytes afresh. This catches a write that lands where a lookup does not
        // reach, such as behind an earlier duplicate.
        QCOMPARE(IniFile(ini.bytes()).value(section, key), std::optional<QString>(value));
    }

    // A file in UTF-16 with its byte-order mark reads as its twin in the ANSI page and takes
    // every write as the twin does, in its own encoding behind its mark.
    void utf16FilesWriteLikeTheirAnsiTwins_data() { writesOnlyWhatItMust_data(); }

    // Runs the rows of writesOnlyWhatItMust in both byte orders, with the table's ANSI bytes
    // converted to text and then encoded.
    void utf16FilesWriteLikeTheirAnsiTwins()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // fromAnsi would turn the three bytes of the mark into three characters of text. The skip
        // ends this row only.
        if (before.startsWith("\xEF\xBB\xBF")) QSKIP("a UTF-8 mark is text of the first line, not one of UTF-16");
        for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            IniFile ini(utf16(fromAnsi(before), encoding));
            // Loading alone must not alter a byte, checked before the write so that a difference
            // in the final comparison can be put down to the write.
            QCOMPARE(ini.bytes(), utf16(fromAnsi(before), encoding));
            const IniFile twin(before);
            // Six keys in four sections, 24 lookups. Many are absent from the file at hand, and
            // both sides must then agree on the empty optional too.
            for (const char16_t* name : {u"wert1", u"wert2", u"wert3", u"wert5", u"Top", u"x"})
                for (const char16_t* of : {u"InListe", u"form", u"a", u"Leer"})
                    QCOMPARE(ini.value(of, name), twin.value(of, name));
            ini.writeString(section, key, value);
            QCOMPARE(ini.bytes(), utf16(fromAnsi(after), encoding));
            QCOMPARE(IniFile(ini.bytes()).value(section, key), std::optional<QString>(value));
        }
    }

    // What the ANSI page cannot hold, a byte of a character that looks like a line end, and a
    // last byte that makes no character: read as text, kept byte for byte on a write elsewhere.
    void utf16KeepsWhatAnsiCannotHold()
    {
        // U+0A0D is stored as the bytes 0D 0A in little-endian order, and U+0D0A is in big-endian
        // order. Splitting lines on bytes instead of characters would cut the Name line in two in
        // either encoding.
        const QString text = u"; Zutritt Łódź – Жук 東京\r\n[Form]\r\nName=\u0A0D\u0D0A\r\nTop=1\r\n"_s;
        for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            // The extra byte makes the length odd, so half a UTF-16 unit is left over at the end.
            const QByteArray bytes = utf16(text, encoding) + 'x';
            IniFile ini(bytes);
            QCOMPARE(ini.bytes(), bytes);
            QCOMPARE(ini.value(u"Form", u"Name"), std::optional<QString>(u"\u0A0D\u0D0A"_s));
            QCOMPARE(ini.readInteger(u"Form", u"Top", 0), 1);
            ini.writeInteger(u"Form", u"Top", 2);
            // Adds a section at the end of the text. The leftover byte must still come last,
            // behind the new lines, or each character after it would be read shifted by one byte.
            ini.writeInteger(u"InListe", u"wert1", 1);
            QString expected = text;
            expected.replace(u"Top=1"_s, u"Top=2"_s);
            QCOMPARE(ini.bytes(), utf16(expected + u"[InListe]\r\nwert1=1\r\n"_s, encoding) + 'x');
        }
    }

    // UTF-16 without a mark holds no setting that Windows reads, and a setting written into it
    // would make it a file of two encodings: refused as unreadable, left as it is.
    void unmarkedUtf16IsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LUMO_.ini"));
        for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            // Cuts off the two bytes of the mark, FF FE or FE FF, and leaves the encoded text as
            // it was.
            const QByteArray bytes = utf16(u"[InListe]\r\nwert2=1\r\n", encoding).sliced(2);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
            QString error;
            IniFile ini;
            QVERIFY(!ini.load(path, error));
            // The path alone could also come from a file that fails to open; the German words show
            // that the missing mark was the reason.
            QVERIFY2(error.contains(QDir::toNativeSeparators(path)) && error.contains(u"ohne Byte-Order-Mark"_s),
                     qPrintable(error));
        }
    }

    void writesTypedValues()
    {
        // Starts from an empty object: the first write creates [s], the others follow in the order
        // of the calls. Flags are stored as 1 and 0, and the smallest qint32 must come out in full
        // although it has no positive counterpart.
        IniFile ini;
        ini.writeBool(u"s", u"on", true);
        ini.writeBool(u"s", u"off", false);
        ini.writeInteger(u"s", u"neg", -1);
        ini.writeInteger(u"s", u"min", std::numeric_limits<qint32>::min());
        QCOMPARE(ini.bytes(), QByteArray("[s]\r\non=1\r\noff=0\r\nneg=-1\r\nmin=-2147483648\r\n"));
    }

    void loadsAndSavesFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LUMO_.ini"));
        QString error;
        IniFile ini;
        QVERIFY(ini.load(path, error)); // a missing file reads as empty
        QVERIFY(ini.bytes().isEmpty());
        ini.writeInteger(u"a", u"b", 1);
        QVERIFY(ini.save(path, error));
        IniFile again;
        QVERIFY(again.load(path, error));
        QCOMPARE(again.readInteger(u"a", u"b", 0), 1);
        // The same string went through both loads and the save, so success must leave it empty,
        // the load of the missing file included.
        QVERIFY(error.isEmpty());
    }

    void unreadableFileIsAnError()
    {
        // A missing file loads as an empty one, but a path that exists and cannot be read must
        // fail. Otherwise the caller would take it for a file without settings.
        QTemporaryDir dir;
        QString error;
        IniFile ini;
        QVERIFY(!ini.load(dir.path(), error)); // a folder where the file should be
        QVERIFY(error.contains(QDir::toNativeSeparators(dir.path())));
    }

    // A hand-made file of one huge line or of random bytes is read at once, and whatever is
    // not valid reads as its default.
    void largeDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // 10 << 20 is 10,485,760 sevens, far above the range of qint32, so wert1 must fall back to
        // its default.
        QTest::newRow("10 MB in one line") << QByteArray("[InListe]\r\nwert1=") + QByteArray(10 << 20, '7');
        QTest::newRow("10 MB of random bytes") << failures::randomSettings();
    }

    void largeDamagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LUMO_.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QElapsedTimer timer;
        timer.start();
        QString error;
        IniFile ini;
        // Damaged content is no load error; it shows up later as single settings that read as
        // their defaults.
        QVERIFY(ini.load(path, error));
        for (int i = 1; i <= 17; ++i)
            QCOMPARE(ini.readBool(u"InListe", QStringLiteral("wert%1").arg(i), true), true);
        // The default asked for in the re-read is 5, so a result of 0 can only come from the value
        // written here.
        ini.writeInteger(u"InListe", u"wert1", 0);
        QCOMPARE(IniFile(ini.bytes()).readInteger(u"InListe", u"wert1", 5), 0);
        // The time is logged and not checked, so a slow machine does not fail the test.
        qInfo("read, 17 lookups, a write and a re-read: %lld ms", static_cast<long long>(timer.elapsed()));
    }
};

// Starts a QCoreApplication, which is enough as no test here opens a window; the tests therefore
// run without a display.
QTEST_GUILESS_MAIN(TestIniFile)
#include "test_inifile.moc"
