/*
 * Checks how bytes become lines of text and how lines become a saved file. Two decoders are
 * compared with tables of bytes: decodeTextLines ends the text at a NUL, whereas decodeListLines
 * keeps the NUL in its line, also recognises UTF-16 without a mark, and can refuse the bytes with
 * a message. loadTextLines and saveTextLines are then run on real files in temporary folders. The
 * last test makes saving fail through a size limit or a full file system and checks the message,
 * the old bytes and the folder's contents.
 */
#include "failing_writes.h"

#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace lumo;

using namespace Qt::StringLiterals;

namespace {

// Gives the bytes without a byte-order mark, since the encoder writes one only when asked. Rows
// that need a mark put it in front themselves. The encoding is passed through, so the UTF-32 row
// can use this function too.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding);
    return encoder(text);
}

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The same help text in every encoding and with every line end gives the same lines.
    void decodesEncodingsAndLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // The empty entry stands for the blank line in the middle. The line end after the last
        // line closes that line and does not begin a fourth, empty one.
        const QStringList umlauts{QStringLiteral("Übernehmen"), QString(), QStringLiteral("Größe: 5 €")};
        const QString crlf = QStringLiteral("Übernehmen\r\n\r\nGröße: 5 €\r\n");

        QTest::newRow("UTF-8 with byte-order mark, CR LF") << QByteArray("\xEF\xBB\xBF") + crlf.toUtf8() << umlauts;
        QTest::newRow("UTF-16 LE with mark")
            << QByteArray("\xFF\xFE") + utf16(crlf, QStringConverter::Utf16LE) << umlauts;
        QTest::newRow("UTF-16 BE with mark")
            << QByteArray("\xFE\xFF") + utf16(crlf, QStringConverter::Utf16BE) << umlauts;
        // In Windows-1252, DC is Ü, F6 is ö, DF is ß and 80 is €. The literal is split after DC
        // and DF because a hexadecimal escape would otherwise swallow the letters b and e that
        // follow.
        QTest::newRow("Windows-1252 without mark, CR LF") << QByteArray("\xDC"
                                                                        "bernehmen\r\n\r\nGr\xF6\xDF"
                                                                        "e: 5 \x80\r\n")
                                                          << umlauts;
        QTest::newRow("Windows-1252, LF only") << QByteArray("\xDC"
                                                             "bernehmen\n\nGr\xF6\xDF"
                                                             "e: 5 \x80\n")
                                               << umlauts;
        QTest::newRow("UTF-8 with mark, lone CR")
            << QByteArray("\xEF\xBB\xBF") + QString(crlf).remove(u'\n').toUtf8() << umlauts;
        QTest::newRow("no line end after the last line") << QByteArray("a\r\nb") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("mixed line ends") << QByteArray("a\rb\nc\r\nd") << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        // CR LF is one line end only in this order. Reversed, each of the two ends a line, which
        // leaves an empty line between a and b.
        QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList{u"a"_s, u""_s, u"b"_s};
        QTest::newRow("blank line at the end is kept") << QByteArray("a\r\n\r\n") << QStringList{u"a"_s, u""_s};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("only a mark") << QByteArray("\xEF\xBB\xBF") << QStringList{};
        QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{u""_s};
        // The length of 9 has to be given, because a QByteArray made from the literal alone would
        // stop at the NUL. The c in the same line and the d after it are dropped.
        QTest::newRow("NUL ends the text") << QByteArray("a\r\nb\0c\r\nd", 9) << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("NUL in UTF-16 ends the text")
            << QByteArray("\xFF\xFE") + utf16(QStringLiteral("x\ny"), QStringConverter::Utf16LE) + QByteArray(2, '\0') +
                   utf16(QStringLiteral("z"), QStringConverter::Utf16LE)
            << QStringList{u"x"_s, u"y"_s};
        // Behind the first character the three bytes are no mark, so the text is read as
        // Windows-1252 and they become three ordinary characters.
        QTest::newRow("mark only counts at the start")
            << QByteArray("a\xEF\xBB\xBF") << QStringList{u"a\u00EF\u00BB\u00BF"_s};
        // After the mark come three whole units, a, LF and b, and then a single byte. This half
        // unit becomes U+FFFD at the end of the last line, and the lines before it are kept.
        QTest::newRow("UTF-16 with an odd last byte keeps its lines") << QByteArray("\xFF\xFE"
                                                                                    "a\0\n\0b\0c",
                                                                                    9)
                                                                      << QStringList{u"a"_s, u"b\uFFFD"_s};
        QTest::newRow("tabs and blanks unchanged") << QByteArray("\t x  \r\n") << QStringList{u"\t x  "_s};
    }

    void decodesEncodingsAndLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(decodeTextLines(bytes), lines);
    }

    // A list of numbers keeps a NUL in its line, to be named there, and is recognised as UTF-16
    // without a mark where every second byte is zero; zero bytes without that pattern are no text.
    void decodesListsOfNumbers_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines"); // none: unreadable
        const QString list = QStringLiteral("0123456789\r\n00ffa1b2c3\r\n");
        const QStringList numbers{QStringLiteral("0123456789"), QStringLiteral("00ffa1b2c3")};
        // The same nine bytes as in the table above, but here the NUL stays between b and c, and
        // the third line is still delivered.
        QTest::newRow("NUL within a line")
            << QByteArray("a\r\nb\0c\r\nd", 9)
            << QStringList{u"a"_s, QStringLiteral("b") + QChar(0) + QStringLiteral("c"), u"d"_s};
        QTest::newRow("UTF-16 LE without mark") << utf16(list, QStringConverter::Utf16LE) << numbers;
        QTest::newRow("UTF-16 BE without mark") << utf16(list, QStringConverter::Utf16BE) << numbers;
        // The ü is U+00FC, so its upper byte is zero as well and the pattern of a zero in every
        // second place is not broken.
        QTest::newRow("UTF-16 LE without mark, one umlaut")
            << utf16(QStringLiteral("Müller\n") + list, QStringConverter::Utf16LE)
            << QStringList{QStringLiteral("Müller")} + numbers;
        QTest::newRow("UTF-16 LE with mark")
            << QByteArray("\xFF\xFE") + utf16(list, QStringConverter::Utf16LE) << numbers;
        // Each character here is one byte followed by three zeros, which is not the UTF-16
        // pattern, so the bytes are refused.
        QTest::newRow("UTF-32 LE") << utf16(list, QStringConverter::Utf32LE) << QStringList();
        QTest::newRow("Windows-1252") << QByteArray("M\xFCller\r\n") << QStringList{QStringLiteral("Müller")};
    }

    void decodesListsOfNumbers()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QString error;
        const std::optional<QStringList> decoded = decodeListLines(bytes, error);
        // An empty list in the table means that decoding has to fail with a message; a readable
        // file without lines therefore cannot be described in this table.
        if (lines.isEmpty()) {
            QVERIFY(!decoded);
            QVERIFY(!error.isEmpty());
        } else {
            QCOMPARE(decoded, std::optional<QStringList>(lines));
        }
    }

    void loadsFromFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hilfe.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF\xC3\xA4\r\nb\r\n");
        // The file has to be closed before it is loaded, since the bytes may still be in the write
        // buffer. C3 A4 is ä in UTF-8.
        file.close();
        QString error;
        QCOMPARE(loadTextLines(path, error), std::optional<QStringList>({QStringLiteral("ä"), QStringLiteral("b")}));
        QVERIFY(error.isEmpty());
    }

    void missingFileIsAnErrorNamingIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fehlt.txt"));
        QString error;
        QVERIFY(!loadTextLines(path, error));
        QVERIFY2(error.contains(QStringLiteral("fehlt.txt")), qPrintable(error));
    }

    // Saving is the list file's way: the ANSI page, CR LF after every line, no mark.
    void savesInAnsiWithCrLf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Liste.txt"));
        QString error;
        // Ł has no place in Windows-1252 and is saved as a question mark without the save failing;
        // ä becomes the single byte E4, and the empty line is a bare CR LF.
        QVERIFY(saveTextLines(path, {QStringLiteral("1;Mäx;"), QString(), QStringLiteral("Ł")}, error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("1;M\xE4x;\r\n\r\n?\r\n"));
    }
    // A write that the system stops part way (a file size limit, a full file system) fails at
    // the write or, for a small file in the save file's buffer, only at its flush: either way it
    // is a failure naming the file and the reason, the file that was there keeps its bytes, and
    // no temporary or half file stays beside it.
    void failedWritesKeepTheOldFile_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("reason");
        const QString tooLarge = QStringLiteral("File too large");
        const QString noSpace = QStringLiteral("No space left on device");
        QTest::newRow("size limit, new small file") << false << false << 20 << tooLarge;
        QTest::newRow("size limit, small file over an old one") << false << true << 20 << tooLarge;
        QTest::newRow("size limit, large file over an old one") << false << true << 20000 << tooLarge;
        QTest::newRow("full disk, new small file") << true << false << 20 << noSpace;
        QTest::newRow("full disk, small file over an old one") << true << true << 20 << noSpace;
        QTest::newRow("full disk, large file over an old one") << true << true << 20000 << noSpace;
    }

    void failedWritesKeepTheOldFile()
    {
        QFETCH(bool, fullDisk);
        QFETCH(bool, oldFile);
        QFETCH(int, lines);
        QFETCH(QString, reason);
        QTemporaryDir plain;
        const SmallFileSystem small;
        // Only the rows with a full disk need the mounted file system, so the others still run
        // where mounting is not allowed.
        if (fullDisk && !small.isMounted()) QSKIP("no file system of its own can be mounted here (only root may)");
        const QString folder = fullDisk ? small.path() : plain.path();
        const QString path = QDir(folder).filePath(QStringLiteral("Liste.txt"));
        const QByteArray old("alte Liste\r\n");
        if (oldFile) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), old.size());
        }
        // The order matters: the old file is written while there is still room, then the folder is
        // listed, and only then is the disk filled.
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        if (fullDisk) QVERIFY(small.fill());
        // A line has 34 characters and CR LF, 36 bytes in all: 20 lines make 720 bytes and 20000
        // lines make 720000, so the large rows cannot wait in a small buffer until the flush.
        const QStringList text(lines, QStringLiteral("1;0123456789;08001204100214060901;"));
        QString error;
        // Declared outside the block so that the result outlives the limit. The limit applies to
        // the whole process and should be gone before the checks below read files or print
        // anything.
        bool saved = false;
        {
            const FileSizeLimit limit(100);
            if (!fullDisk && !limit.isSet()) QSKIP("the system here has no file size limit per process");
            saved = saveTextLines(path, text, error);
        }
        QVERIFY(!saved);
        QVERIFY2(error.startsWith(QStringLiteral("Die Datei \u201E%1\u201C kann nicht gespeichert werden: ")
                                      .arg(QDir::toNativeSeparators(path))),
                 qPrintable(error));
        // The end of the message has to be the system's own reason, which tells the two kinds of
        // failure apart.
        QVERIFY2(error.endsWith(reason), qPrintable(error));
        QFile file(path);
        if (oldFile) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), old);
        } else {
            QVERIFY(!file.exists());
        }
        QStringList after = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        // The first listing was made before fill(), so this file would count as a new one. Any
        // other name that was not there before makes the comparison fail, including a hidden
        // temporary file.
        after.removeAll(QStringLiteral("Fuellung"));
        QCOMPARE(after, before);
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_textfile.moc"
