/*
 * Drives the recovery journal from both ends: changes recorded through it are read back from the
 * bytes on disk, and hand-written bytes that break the format are given to the reader, which must
 * refuse them with a fitting reason. The other tests open several journals over one temporary
 * folder and check which files each run creates, finds from earlier runs and removes. A journal's
 * lifetime matters throughout, because its destruction removes the file unless keepAtEnd() was
 * called before.
 */
#include "recovery_files.h"
#include "table/recoveryjournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace lumo;

using namespace Qt::StringLiterals;
using lumo::TableChange;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers cannot tell
// the two apart.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the slots in the order declared here. Those that need files make their own
// temporary folder, so none depends on what another left behind.
class TestRecoveryJournal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void changesReadBackAsRecorded();
    void damagedFileRefused_data();
    void damagedFileRefused();
    void fileOfEachRunAndLeftBehind();
    void leftBehindKnownByItsName();
    void normalEndRemovesTheFile();
};

// Every kind of change, with the texts that divide records and fields, reads back as it went in.
void TestRecoveryJournal::changesReadBackAsRecorded()
{
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
    {
        lumo::RecoveryJournal journal(dir.path() + u'/');
        QVERIFY2(journal.isOpen(), qPrintable(journal.error()));
        path = journal.path();
        TableEntry first;
        first.runningNumber = -7;
        // Holds a real tab and then a backslash followed by the letter n. The latter must not come
        // back as a line feed, so the backslash itself has to survive escaping.
        first.personnelNumber = u"47\t11\\n"_s;
        first.name = u"Łukasz Żółć\r\nzwei"_s;
        first.uid = lumo::MaxUidValue;
        // Column 15 is given an empty text: it has to return as a pair of its own and not vanish
        // as if nothing had been recorded.
        first.shownOtherwise = {{3, u"01234 5678"_s}, {15, QString()}};
        journal.tookOver(0, first);
        TableEntry second;
        // The UID stays unset here, to come back as nullopt and not as zero.
        second.runningNumber = 2;
        journal.tookOver(1, second);
        journal.editedCell(0, 2, u"Müller 😀"_s);
        journal.deletedLast();
        journal.setRunningNumber(3);
        journal.wroteList(1, u"C:\\Listen\\Liste\tneu.txt"_s);
        // Without this the bytes read next could lack records still held in memory, as the journal
        // is still open.
        journal.flush();
        // In the file before the journal goes: a killed process has handed it over.
        bytes = readAll(path);
    }
    QString error;
    const std::optional<lumo::RecoveredChanges> read = lumo::readRecoveryFile(bytes, error);
    QVERIFY2(read, qPrintable(error));
    // Two entries taken over less one deleted leaves one, yet all six changes stay in the list: a
    // deletion is a record of its own and does not strike out the take-over before it.
    QCOMPARE(read->entries(), 1);
    QCOMPARE(read->changes.size(), std::size_t{6});
    const TableChange& taken = read->changes[0];
    QCOMPARE(taken.kind, TableChange::Kind::TakeOver);
    QCOMPARE(taken.entry.runningNumber, -7);
    QCOMPARE(taken.entry.personnelNumber, u"47\t11\\n"_s);
    QCOMPARE(taken.entry.name, u"Łukasz Żółć\r\nzwei"_s);
    QCOMPARE(taken.entry.uid, std::optional(lumo::MaxUidValue));
    QCOMPARE(taken.entry.shownOtherwise.size(), std::size_t{2});
    QCOMPARE(taken.entry.shownOtherwise[0], std::pair(3, u"01234 5678"_s));
    QCOMPARE(taken.entry.shownOtherwise[1], std::pair(15, QString()));
    QCOMPARE(read->changes[1].entry.uid, std::nullopt);
    QCOMPARE(read->changes[1].row, 1);
    QCOMPARE(read->changes[2].kind, TableChange::Kind::CellEdit);
    QCOMPARE(read->changes[2].text, u"Müller 😀"_s);
    QCOMPARE(read->changes[2].column, 2);
    QCOMPARE(read->changes[3].kind, TableChange::Kind::DeleteLast);
    QCOMPARE(read->changes[4].kind, TableChange::Kind::RunningNumber);
    QCOMPARE(read->changes[4].number, 3);
    QCOMPARE(read->changes[5].kind, TableChange::Kind::Written);
    // For a written list, row carries the number of entries in it, not a row index.
    QCOMPARE(read->changes[5].row, 1);
    QCOMPARE(read->changes[5].text, u"C:\\Listen\\Liste\tneu.txt"_s);
    QCOMPARE(read->state.saved, 1);
    QCOMPARE(read->state.savedFile, u"C:\\Listen\\Liste\tneu.txt"_s);
}

void TestRecoveryJournal::damagedFileRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray header = "lumo Wiederherstellung 1\n";
    QTest::newRow("another program's file") << QByteArray("[InListe]\r\nwert1=1\r\n") << u"keine"_s;
    QTest::newRow("another version") << QByteArray("lumo Wiederherstellung 2\nE\t0\n") << u"anderen Version"_s;
    // The last record has no closing line feed, which is reported as incomplete and not by a line
    // number.
    QTest::newRow("cut short in a record") << header + "E\t0\t1\t123\tP" << u"unvollständig"_s;
    QTest::newRow("garbage record") << header + "E\t0\t1\t-\t\t\n\x01\xff\n" << u"Zeile 3"_s;
    QTest::newRow("take-over into a row that is not the next") << header + "E\t1\t1\t-\t\t\n" << u"Zeile 2"_s;
    QTest::newRow("edit of a row that is not there") << header + "C\t0\t2\tx\n" << u"Zeile 2"_s;
    QTest::newRow("edit of the running number column") << header + "E\t0\t1\t-\t\t\nC\t0\t0\t9\n" << u"Zeile 3"_s;
    QTest::newRow("deletion in an empty table") << header + "D\n" << u"Zeile 2"_s;
    // 1099511627776 is 2 to the power of 40, one more than 40 bits can hold.
    QTest::newRow("UID beyond 40 bits") << header + "E\t0\t1\t1099511627776\t\t\n" << u"Zeile 2"_s;
    // 2147483648 is one more than the largest signed 32-bit number.
    QTest::newRow("running number beyond 32 bits") << header + "N\t2147483648\n" << u"Zeile 2"_s;
    QTest::newRow("unknown escape") << header + "E\t0\t1\t-\t\\x\t\n" << u"Zeile 2"_s;
    // The byte C3 opens a two-byte sequence, but a tab follows where the second byte belongs.
    QTest::newRow("not UTF-8") << header + "E\t0\t1\t-\t\xc3\t\n" << u"Zeile 2"_s;
    QTest::newRow("column without text") << header + "E\t0\t1\t-\t\t\t3\n" << u"Zeile 2"_s;
    QTest::newRow("list file of an empty table") << header + "W\t0\tListe.txt\n" << u"Zeile 2"_s;
    QTest::newRow("list file of more entries than there are") << header + "E\t0\t1\t-\t\t\nW\t2\tListe.txt\n"
                                                              << u"Zeile 3"_s;
    // The count of 1 matches the one entry taken over, so the absent name is the only fault.
    QTest::newRow("list file without a name") << header + "E\t0\t1\t-\t\t\nW\t1\n" << u"Zeile 3"_s;
}

void TestRecoveryJournal::damagedFileRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(!lumo::readRecoveryFile(bytes, error));
    // Only a fragment of the German message is compared; rewording the reader's errors must keep
    // these fragments or change the table above.
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// Two runs in one folder each write their own file; the file of a run that is gone is left
// behind for the next, and only for one.
void TestRecoveryJournal::fileOfEachRunAndLeftBehind()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    // Held by pointer so that this run can end in mid-test while the second goes on.
    auto first = std::make_unique<lumo::RecoveryJournal>(folder);
    lumo::RecoveryJournal second(folder);
    QVERIFY(first->isOpen() && second.isOpen());
    QVERIFY(first->path() != second.path());
    QVERIFY(second.takeLeftBehind().empty()); // the first is running
    first->setRunningNumber(5);
    first->keepAtEnd(); // as a process killed: the file stays, its lock goes
    const QString left = first->path();
    first.reset();
    QVERIFY(QFile::exists(left));

    lumo::RecoveryJournal third(folder);
    std::vector<lumo::LeftBehind> found = third.takeLeftBehind();
    // One and not two: the second journal is still running, so its file is not offered.
    QCOMPARE(found.size(), std::size_t{1});
    QCOMPARE(found.front().path, left);
    QVERIFY(third.path() != left && third.path() != second.path());
    lumo::RecoveryJournal fourth(folder); // while the third holds it, nobody else takes it
    QVERIFY(fourth.takeLeftBehind().empty());

    const QString kept = lumo::setAside(found.front(), u"abgelegt"_s);
    QVERIFY(QFile::exists(kept));
    QVERIFY(!QFile::exists(left));
    // Lets go of the entry first, so that the empty result below comes from the new name and not
    // from a hold on the file.
    found.clear();
    lumo::RecoveryJournal fifth(folder); // a file set aside is not offered again
    QVERIFY(fifth.takeLeftBehind().empty());
}

// Only a file with the name a run gives its recovery file, in any case of the letters, counts as
// left behind, in the order of the names; the new run's number comes after the highest of them.
void TestRecoveryJournal::leftBehindKnownByItsName()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QStringList left{u"LUMO_Wiederherstellung_7.txt"_s, u"lumo_wiederherstellung_12.TXT"_s};
    // In turn: no digits, ten digits, a letter after the digits, a further suffix, a name as set
    // aside, and a missing prefix.
    const QStringList others{
        u"LUMO_Wiederherstellung_.txt"_s,           u"LUMO_Wiederherstellung_1234567890.txt"_s,
        u"LUMO_Wiederherstellung_3a.txt"_s,         u"LUMO_Wiederherstellung_3.txt.bak"_s,
        u"LUMO_Wiederherstellung_3_abgelegt.txt"_s, u"Wiederherstellung_4.txt"_s,
    };
    // The files stay empty, as being found depends on the name and not on the content.
    for (const QString& name : left + others) {
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // If folders counted, the new journal would be number 51 instead of 13.
    QVERIFY(QDir(folder).mkdir(u"LUMO_Wiederherstellung_50.txt"_s)); // a folder, not a file

    lumo::RecoveryJournal journal(folder);
    QVERIFY2(journal.isOpen(), qPrintable(journal.error()));
    QStringList found;
    for (const lumo::LeftBehind& file : journal.takeLeftBehind())
        found << QFileInfo(file.path).fileName();
    QCOMPARE(found, left);
    // The highest number left is 12, so 13 follows; the free numbers below, such as 8, are not
    // filled.
    QCOMPARE(QFileInfo(journal.path()).fileName(), u"LUMO_Wiederherstellung_13.txt"_s);
}

// The counterpart to keepAtEnd(): a journal that simply goes out of scope takes its file along,
// even with a change flushed to it.
void TestRecoveryJournal::normalEndRemovesTheFile()
{
    QTemporaryDir dir;
    {
        lumo::RecoveryJournal journal(dir.path() + u'/');
        journal.setRunningNumber(1);
        journal.flush();
        QCOMPARE(recoveryFiles(dir.path()).size(), 1);
    }
    QCOMPARE(recoveryFiles(dir.path()), QStringList());
    // Looks at files of whatever name, so that nothing else the journal put beside its recovery
    // file may remain either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// Runs on a QCoreApplication, so this test needs no display.
QTEST_GUILESS_MAIN(TestRecoveryJournal)
#include "test_recoveryjournal.moc"
