/*
 * Hands small item models to writeListFile and compares the file on disk byte for byte, together
 * with the result's ok(), linesWritten and error. The tests cover three outcomes: a file written,
 * nothing to write, and a target that cannot be written. In the last two, whatever was on the disk
 * before has to be there unchanged afterwards. Each row works in a new temporary folder, with its
 * model built by table() and its choice of fields by ticks().
 */
#include "table/listfile.h"

#include "conversion/fields.h"

#include "file_fixtures.h"

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace lumo;

using namespace Qt::StringLiterals;

namespace {

// The table as the window holds it below its header row: row r - 1 is entry r.
using Rows = QList<QStringList>;

// Rows may be shorter than FieldCount; the cells left over get no item at all, so the code under
// test also meets cells for which item() is null. The model takes ownership of each item that is
// set.
std::unique_ptr<QStandardItemModel> table(const Rows& rows)
{
    auto model = std::make_unique<QStandardItemModel>(static_cast<int>(rows.size()), FieldCount);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            model->setItem(r, c, new QStandardItem(rows[r][c]));
    return model;
}

// The two entries of the example: running number, personnel number, name, UID.
Rows exampleRows()
{
    return {{u"1"_s, u"4711"_s, u"Probe"_s, u"0123456789"_s}, {u"2"_s, QString(), u"Test"_s, u"00FFA1B2C3"_s}};
}

// Fields are numbered from 1 as in the list, the array from 0: ticks({1, 4}) sets the elements 0
// and 3. A field number of 0 would index before the start.
FieldTicks ticks(std::initializer_list<int> fields)
{
    FieldTicks ticked{};
    for (int field : fields)
        ticked[field - 1] = true;
    return ticked;
}

// Content of a file that was there before. Finding it unchanged is the proof that a run wrote
// nothing.
const QByteArray OldList = "alte Liste\r\n";

} // namespace

class TestListFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesTheFile_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<int>("entryCount");
        QTest::addColumn<FieldTicks>("ticked");
        QTest::addColumn<ListSeparator>("separator");
        QTest::addColumn<QByteArray>("file");

        // Each line has 1 + 1 + 10 + 1 characters and CR LF, 15 bytes, which makes 30 for the two.
        // A separator follows the last value too.
        QTest::newRow("design ticks, semicolon: the 30-byte file")
            << exampleRows() << 2 << ticks({1, 4}) << ListSeparator::Semicolon
            << QByteArray("1;0123456789;\r\n2;00FFA1B2C3;\r\n");
        // Entry 2 has no personnel number. As its running number already stands in the line, the
        // empty value still gets its separator: "2", tab, tab, "Test".
        QTest::newRow("fields 1 to 4, tab: an empty value after a value keeps its place")
            << exampleRows() << 2 << ticks({1, 2, 3, 4}) << ListSeparator::Tab
            << QByteArray("1\t4711\tProbe\t0123456789\t\r\n2\t\tTest\t00FFA1B2C3\t\r\n");
        // The same empty value now comes first in the line and is dropped with its separator, so
        // the UID of entry 2 moves to the front.
        QTest::newRow("fields 2 and 4, comma: an empty leading value leaves no trace")
            << exampleRows() << 2 << ticks({2, 4}) << ListSeparator::Comma
            << QByteArray("4711,0123456789,\r\n00FFA1B2C3,\r\n");
        QTest::newRow("blank after every value, the last one included")
            << exampleRows() << 2 << ticks({1, 4}) << ListSeparator::Blank
            << QByteArray("1 0123456789 \r\n2 00FFA1B2C3 \r\n");
        // Field 4 is ten characters wide. "12345" gets five zeros in front, while "AB0123456789"
        // has twelve characters and loses the first two, not the last.
        QTest::newRow("edited cells are brought to the field's width")
            << Rows{{u"1"_s, u""_s, u""_s, u"12345"_s}, {u"2"_s, u""_s, u""_s, u"AB0123456789"_s}} << 2 << ticks({4})
            << ListSeparator::Semicolon << QByteArray("0000012345;\r\n0123456789;\r\n");
        // Fields 5 and 16 are eight wide here: "1" gets seven zeros in front and the nine F are
        // cut to eight.
        QTest::newRow("every field of width > 0 is fitted, an empty one to zeros")
            << Rows{{u""_s, u""_s, u""_s, u""_s, u"1"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                     u""_s, u"FFFFFFFFF"_s}}
            << 1 << ticks({5, 16}) << ListSeparator::Semicolon << QByteArray("00000001;FFFFFFFF;\r\n");
        // No width applies to these fields: the leading zeros stay, and a name of 300 characters
        // is not cut.
        QTest::newRow("fields 1 to 3 are written as they are")
            << Rows{{u"0001"_s, u"007"_s, QString(300, u'n')}} << 1 << ticks({1, 2, 3}) << ListSeparator::Semicolon
            << "0001;007;" + QByteArray(300, 'n') + ";\r\n";
        QTest::newRow("no quoting: a separator inside a value stays")
            << Rows{{u"1"_s, u""_s, u"Maier, Hans"_s}} << 1 << ticks({1, 3}) << ListSeparator::Comma
            << QByteArray("1,Maier, Hans,\r\n");
        // The file has one byte per character: the a-umlaut becomes E4, and the Polish letter,
        // which has no byte there, becomes a question mark.
        QTest::newRow("umlaut as one byte, a character outside the page as ?")
            << Rows{{u"1"_s, u""_s, u"Jäger Łukasz"_s}} << 1 << ticks({3}) << ListSeparator::Semicolon
            << QByteArray("J\xE4ger ?ukasz;\r\n");
        // The middle entry produces no line, not even an empty one, so three entries give two
        // lines and linesWritten is 2.
        QTest::newRow("an entry without a value is left out")
            << Rows{{u""_s, u"x"_s}, {u""_s, u""_s}, {u""_s, u"y"_s}} << 3 << ticks({1, 2}) << ListSeparator::Semicolon
            << QByteArray("x;\r\ny;\r\n");
        // The model still has three rows, but the count passed in decides, so the third is not
        // written.
        QTest::newRow("rows beyond the entry count are deleted entries")
            << Rows{{u"1"_s}, {u"2"_s}, {u"3"_s}} << 2 << ticks({1}) << ListSeparator::Semicolon
            << QByteArray("1;\r\n2;\r\n");
    }

    void writesTheFile()
    {
        QFETCH(Rows, rows);
        QFETCH(int, entryCount);
        QFETCH(FieldTicks, ticked);
        QFETCH(ListSeparator, separator);
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Liste.txt"));
        // Three old lines are 36 bytes, more than the 30 of the first row; without truncation a
        // rest of the old text would remain.
        writeFile(path, OldList + OldList + OldList); // replaced, not appended to
        const auto model = table(rows);

        const ListFileResult result = writeListFile(path, *model, entryCount, ticked, separator);

        QCOMPARE(readFile(path), file);
        QVERIFY(result.ok());
        // Every written line ends with CR LF and no value in the table contains one, so counting
        // them gives the number of lines.
        QCOMPARE(result.linesWritten, file.count("\r\n"));
    }

    void nothingToWrite_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<int>("entryCount");
        QTest::addColumn<FieldTicks>("ticked");
        // The model has a row although the entry count is 0; it is the count that has to stop the
        // writing.
        QTest::newRow("no entries") << Rows{{u""_s, u""_s}} << 0 << ticks({1, 4});
        QTest::newRow("no ticked box") << exampleRows() << 2 << ticks({});
        // Both entries have a value in field 1, but only field 2 is ticked, and there they are
        // empty.
        QTest::newRow("only empty values in the ticked fields")
            << Rows{{u"1"_s, u""_s}, {u"2"_s, u""_s}} << 2 << ticks({2});
    }

    void nothingToWrite()
    {
        QFETCH(Rows, rows);
        QFETCH(int, entryCount);
        QFETCH(FieldTicks, ticked);
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("neu.txt"));
        const QString existing = dir.filePath(QStringLiteral("Liste.txt"));
        writeFile(existing, OldList);
        const auto model = table(rows);

        // Run for a path without a file and for one with a file, since writing nothing must
        // neither create the one nor empty the other.
        for (const QString& path : {fresh, existing}) {
            const ListFileResult result = writeListFile(path, *model, entryCount, ticked, ListSeparator::Semicolon);
            QVERIFY(result.ok());
            // Nothing written is no error: ok() holds, and only the zero tells the caller.
            QCOMPARE(result.linesWritten, 0);
        }

        QVERIFY(!QFile::exists(fresh));
        QCOMPARE(readFile(existing), OldList);
        // The complete list of files would also show a temporary file left under another name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Liste.txt"_s});
    }

    // A file that cannot be written: an error naming the file and the system's reason, the old
    // file as it was, no temporary file left behind.
    void unwritableTarget_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("refused"); // -1: nothing refused, else a Refused::Kind
        QTest::addColumn<QString>("refusedPath");
        // The missing folder is not created for the caller; the write fails instead.
        QTest::newRow("folder missing") << "fehlt/Liste.txt" << -1 << QString();
        // The test creates a folder named Liste.txt, and cleanPath() removes the slash, so the
        // path passed on names that folder.
        QTest::newRow("a folder of that name") << "Liste.txt/" << -1 << QString();
        QTest::newRow("a file where the folder should be") << "Datei/Liste.txt" << -1 << QString();
        // That the old file itself may be written does not help; without write access to its
        // folder the save has to fail.
        QTest::newRow("read-only folder, writable old file")
            << "nurlesen/Liste.txt" << int(Refused::ReadOnlyFolder) << "nurlesen";
        QTest::newRow("read-only folder, new file") << "nurlesen/Neu.txt" << int(Refused::ReadOnlyFolder) << "nurlesen";
        QTest::newRow("read-only file") << "offen/Liste.txt" << int(Refused::ReadOnlyFile) << "offen/Liste.txt";
    }

    void unwritableTarget()
    {
        QFETCH(QString, name);
        QFETCH(int, refused);
        QFETCH(QString, refusedPath);
        QTemporaryDir dir;
        // All targets are built for every row, so a row only has to name the path it tries.
        QDir(dir.path()).mkpath(QStringLiteral("Liste.txt"));
        writeFile(dir.filePath(QStringLiteral("Datei")), OldList);
        QDir(dir.path()).mkpath(QStringLiteral("nurlesen"));
        writeFile(dir.filePath(QStringLiteral("nurlesen/Liste.txt")), OldList);
        QDir(dir.path()).mkpath(QStringLiteral("offen"));
        writeFile(dir.filePath(QStringLiteral("offen/Liste.txt")), OldList);
        std::optional<Refused> refusal;
        // Made only after the files above were written, as they need their folders writable. Being
        // declared after dir, it is also destroyed before the temporary folder is removed.
        if (refused >= 0) refusal.emplace(dir.filePath(refusedPath), Refused::Kind(refused));
        const QString path = QDir::cleanPath(dir.filePath(name));
        const auto model = table(exampleRows());
        // Taken just before the call and with hidden entries, so that a leftover with a leading
        // dot would be noticed. Where the folder does not exist, both lists are empty.
        const QStringList before = QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden);

        const ListFileResult result = writeListFile(path, *model, 2, ticks({1, 4}), ListSeparator::Semicolon);
        QVERIFY(!result.ok());
        const QString& error = result.error;
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral(": ")), qPrintable(error));
        // A message ending in the colon would name the file but give no reason.
        QVERIFY2(!error.endsWith(QStringLiteral(": ")), qPrintable(error));
        // Applies only to rows whose target is an existing file; in the others there is no old
        // content to compare.
        if (QFileInfo(path).isFile()) QCOMPARE(readFile(path), OldList);
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden), before);
        // Row 1, column 3 is the UID of entry 2: a failed save must leave the table as it was.
        QCOMPARE(model->item(1, 3)->text(), QStringLiteral("00FFA1B2C3"));
    }

    void messages()
    {
        QCOMPARE(nothingSavedMessage(), QStringLiteral("Es wurde nichts gespeichert"));
        // The wording does not change for one entry; the plural is used for every number.
        QCOMPARE(entriesSavedMessage(1), QStringLiteral("Es wurden 1 Einträge gespeichert"));
        // The number is written without a thousands separator, whatever the locale.
        QCOMPARE(entriesSavedMessage(10000), QStringLiteral("Es wurden 10000 Einträge gespeichert"));
    }
};

// QStandardItemModel belongs to the GUI module of Qt, so this test runs with a full application
// object rather than a QCoreApplication.
QTEST_MAIN(TestListFile)
#include "test_listfile.moc"
