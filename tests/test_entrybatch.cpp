// The owner of the collected entries, without a window: after every kind of change a process
// killed at that moment leaves a recovery file from which the next start builds the same table,
// byte for byte in the list file, knowing what the last list file holds; and the recovery file
// finds a folder where the program's own takes none.
#include "table/entrybatch.h"
#include "table/listfile.h"

#include "folder_mounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace lumo;

using namespace Qt::StringLiterals;
using lumo::EntryBatch;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The list file of every column that the batch's table gives.
QByteArray listFile(const EntryBatch& batch, const QString& path)
{
    QFile::remove(path);
    lumo::FieldTicks all;
    all.fill(true);
    const lumo::ListFileResult result =
        lumo::writeListFile(path, batch.model(), batch.count(), all, lumo::ListSeparator::Semicolon);
    if (!result.ok()) return "error: " + result.error.toUtf8();
    return readAll(path);
}

TableEntry entry(int number, const QString& name, std::optional<lumo::UidValue> uid)
{
    TableEntry e;
    e.runningNumber = number;
    e.name = name;
    e.personnelNumber = u"P%1"_s.arg(number);
    e.uid = uid;
    if (!uid) e.shownOtherwise = {{3, u"hand\tgetippt"_s}};
    return e;
}

// One thing the operator does to the table, as the window tells the batch.
using Step = std::function<void(EntryBatch&)>;

// What a kill right now would leave: the recovery file as the system has it.
struct Killed {
    QByteArray bytes;
    qint32 runningNumber = 0;
};

} // namespace

class TestEntryBatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedAfterEveryChange_data();
    void killedAfterEveryChange();
    void restoredTableRecordsItselfAgain();
    void emptyRowEditIsNoChange();
    void readOnlyFolderHandsOnToTheUsersOwn();
    void noFolderTakesTheFile();
    void fullDiskToldOnce();
};

void TestEntryBatch::killedAfterEveryChange_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<int>("unsaved");
    const Step take = [](EntryBatch& b) {
        b.append(entry(b.count() + 1, u"Müller"_s, lumo::UidValue(0x0123456789 + b.count())));
    };
    const Step typedByHand = [](EntryBatch& b) { b.append(entry(b.count() + 1, u"Łukasz\\n"_s, std::nullopt)); };
    const Step edit = [](EntryBatch& b) { b.model().setData(b.model().index(0, 2), u"Zoë\tBrückner"_s); };
    const Step editUid = [](EntryBatch& b) {
        b.model().setData(b.model().index(b.count() - 1, EntryTableModel::UidColumn), u"00FFA1B2C3"_s);
    };
    const Step remove = [](EntryBatch& b) { b.removeLast(); };
    const Step number = [](EntryBatch& b) { b.setRunningNumber(-40); };
    const Step written = [](EntryBatch& b) { b.wroteList(u"/ordner/Liste.txt"_s); };
    // A slice of a list: 300 take-overs handed to the system at once.
    const Step slice = [](EntryBatch& b) {
        for (int i = 0; i < 300; ++i)
            b.append(entry(b.count() + 1, QString(), lumo::UidValue(i) << 8));
    };
    using L = QList<Step>;
    QTest::newRow("take-over") << L{take} << 1;
    QTest::newRow("take-over of hand-typed fields") << L{take, typedByHand} << 2;
    QTest::newRow("cell edit") << L{take, take, edit} << 2;
    QTest::newRow("UID edited") << L{take, editUid} << 1;
    QTest::newRow("deletion") << L{take, take, remove} << 1;
    QTest::newRow("deletion down to none") << L{take, remove} << 0;
    QTest::newRow("running number") << L{take, number} << 1;
    QTest::newRow("a list's slice") << L{take, slice} << 301;
    QTest::newRow("written to a file") << L{take, take, written} << 0;
    QTest::newRow("written, then taken over") << L{take, written, take, take} << 2;
    QTest::newRow("written, then a saved entry edited") << L{take, take, written, take, edit} << 3;
    QTest::newRow("written, then deleted into the saved") << L{take, take, written, remove} << 1;
    QTest::newRow("written, deleted after, the saved kept") << L{take, written, take, remove} << 0;
    QTest::newRow("written twice") << L{take, written, slice, written, take} << 1;
}

// After each step a kill: the file read back builds the table again, which writes the same list
// file and knows as much of what is saved as the running table.
void TestEntryBatch::killedAfterEveryChange()
{
    QFETCH(QList<Step>, steps);
    QFETCH(int, unsaved);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    EntryBatch batch;
    QVERIFY2(batch.openJournal({folder}), qPrintable(batch.journalError()));
    batch.setRunningNumber(1);
    qint32 runningNumber = 1;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        steps[i](batch);
        batch.flush();
        const QString step = u"after step %1"_s.arg(i + 1);
        // The kill: the file as it lies now.
        const QByteArray bytes = readAll(batch.journalPath());
        QString error;
        const std::optional<lumo::RecoveredChanges> read = lumo::readRecoveryFile(bytes, error);
        QVERIFY2(read, qPrintable(step + u": "_s + error));
        EntryBatch again;
        qint32 restoredNumber = 0;
        for (const lumo::TableChange& change : read->changes)
            if (!again.restore(change, 0)) restoredNumber = change.number;
        if (!read->changes.empty() && read->changes.back().kind == lumo::TableChange::Kind::RunningNumber)
            runningNumber = restoredNumber;
        QCOMPARE(again.count(), batch.count());
        QCOMPARE(read->entries(), batch.count());
        QCOMPARE(again.unsavedCount(), batch.unsavedCount());
        QCOMPARE(read->state.unsaved(), batch.unsavedCount());
        QCOMPARE(again.savedFile(), batch.savedFile());
        QCOMPARE(listFile(again, dir.filePath(u"again.txt"_s)), listFile(batch, dir.filePath(u"batch.txt"_s)));
        QCOMPARE(restoredNumber == 0 ? runningNumber : restoredNumber, runningNumber);
    }
    QCOMPARE(batch.unsavedCount(), unsaved);
    QCOMPARE(batch.holdsUnsaved(), unsaved > 0);
}

// A restored table is recorded in the new run's file as it comes back: a second kill brings it
// back again, saved part and all.
void TestEntryBatch::restoredTableRecordsItselfAgain()
{
    QTemporaryDir dir;
    QByteArray first;
    {
        EntryBatch batch;
        QVERIFY(batch.openJournal({dir.path() + u'/'}));
        for (int i = 0; i < 5; ++i)
            batch.append(entry(i + 1, u"Name %1"_s.arg(i), lumo::UidValue(1000 + i)));
        batch.wroteList(u"C:\\Listen\\Liste.txt"_s);
        batch.append(entry(6, u"danach"_s, lumo::UidValue(7)));
        batch.flush();
        first = readAll(batch.journalPath());
        batch.keepJournalAtEnd(); // killed
    }
    EntryBatch second;
    QVERIFY(second.openJournal({dir.path() + u'/'}));
    std::vector<lumo::LeftBehind> left = second.takeLeftBehind();
    QCOMPARE(left.size(), std::size_t{1});
    QString error;
    const auto read = lumo::readRecoveryFile(first, error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->state.saved, 5);
    QCOMPARE(read->state.savedFile, u"C:\\Listen\\Liste.txt"_s);
    for (const lumo::TableChange& change : read->changes)
        second.restore(change, 0);
    QCOMPARE(lumo::removeLeftBehind(left.front()), QString());
    second.flush();
    QCOMPARE(second.unsavedCount(), 1);
    const auto again = lumo::readRecoveryFile(readAll(second.journalPath()), error);
    QVERIFY2(again, qPrintable(error));
    QCOMPARE(again->state.entries, 6);
    QCOMPARE(again->state.saved, 5);
    QCOMPARE(again->state.savedFile, u"C:\\Listen\\Liste.txt"_s);
}

// Text typed into the one empty row of an empty table is no entry: nothing is recorded, so the
// recovery file stays readable (an edit of a row that is not there made it a damaged file).
void TestEntryBatch::emptyRowEditIsNoChange()
{
    QTemporaryDir dir;
    EntryBatch batch;
    QVERIFY(batch.openJournal({dir.path() + u'/'}));
    batch.model().setData(batch.model().index(0, 2), u"vorab"_s);
    batch.append(entry(1, u"Erste"_s, lumo::UidValue(42)));
    batch.flush();
    QString error;
    const auto read = lumo::readRecoveryFile(readAll(batch.journalPath()), error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->entries(), 1);
    QCOMPARE(batch.unsavedCount(), 1);
}

// A used portable folder that cannot be written (a write-protected stick): the recovery file goes
// to the user's own folder, and the next start finds it there.
void TestEntryBatch::readOnlyFolderHandsOnToTheUsersOwn()
{
    QTemporaryDir dir;
    const QString program = dir.path() + u"/stick/"_s;
    const QString user = dir.path() + u"/config/lumo/"_s; // made when it is needed
    QVERIFY(QDir().mkpath(program));
    // Left there by a run while the stick could still be written.
    QByteArray earlier = "lumo Wiederherstellung 1\nE\t0\t1\t-\t\tfrüher\n";
    {
        QFile file(program + u"LUMO_Wiederherstellung_1.txt"_s);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
    }
    const ReadOnlyFolder readOnly(program);
    if (!readOnly.refuses()) QSKIP("no read-only mount here");
    QString kept;
    {
        EntryBatch batch;
        QVERIFY2(batch.openJournal({program, user}), qPrintable(batch.journalError()));
        QVERIFY2(batch.journalPath().startsWith(QDir::fromNativeSeparators(user)), qPrintable(batch.journalPath()));
        // The earlier run's file is offered though no lock can be made beside it.
        const std::vector<lumo::LeftBehind> left = batch.takeLeftBehind();
        QCOMPARE(left.size(), std::size_t{1});
        QCOMPARE(readAll(left.front().path), earlier);
        batch.append(entry(1, u"geschützt"_s, lumo::UidValue(1)));
        batch.flush();
        kept = batch.journalPath();
        batch.keepJournalAtEnd();
    }
    EntryBatch next;
    QVERIFY(next.openJournal({program, user}));
    const std::vector<lumo::LeftBehind> left = next.takeLeftBehind();
    QCOMPARE(left.size(), std::size_t{2});
    QCOMPARE(left.back().path, kept);
}

// Where neither folder takes the file, the batch says so and why, naming both.
void TestEntryBatch::noFolderTakesTheFile()
{
    QTemporaryDir dir;
    const QString program = dir.path() + u"/stick/"_s;
    const QString user = dir.path() + u"/config/"_s;
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(user));
    const ReadOnlyFolder programReadOnly(program);
    const ReadOnlyFolder userReadOnly(user);
    if (!programReadOnly.refuses() || !userReadOnly.refuses()) QSKIP("no read-only mount here");
    EntryBatch batch;
    QVERIFY(!batch.openJournal({program, user}));
    QVERIFY(batch.journalPath().isEmpty());
    const QString error = batch.journalError();
    QVERIFY2(error.contains(QDir::toNativeSeparators(program)) && error.contains(QDir::toNativeSeparators(user)),
             qPrintable(error));
    QVERIFY2(error.contains(u"kann nicht geschrieben werden"_s), qPrintable(error));
    // The table works all the same.
    batch.append(entry(1, u"ungeschützt"_s, lumo::UidValue(1)));
    batch.flush();
    QCOMPARE(batch.count(), 1);
}

// The disk fills up under the recovery file: the batch says so once, with the system's reason, and
// the table goes on; what went in before reads back.
void TestEntryBatch::fullDiskToldOnce()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/klein/"_s;
    QVERIFY(QDir().mkpath(folder));
    const SmallFileSystem small(folder, 64);
    if (!small.mounted()) QSKIP("no small file system here");
    EntryBatch batch;
    QVERIFY2(batch.openJournal({folder}), qPrintable(batch.journalError()));
    QStringList told;
    batch.onJournalFailed([&told](const QString& reason) { told << reason; });
    // Records of about 100 bytes, flushed one by one as take-overs are, far beyond 64 KiB.
    for (int i = 0; i < 2000; ++i) {
        batch.append(entry(i + 1, QString(100, u'x'), lumo::UidValue(i)));
        batch.flush();
    }
    QCOMPARE(told.size(), 1);
    QVERIFY2(!told.front().isEmpty(), "no reason given");
    QCOMPARE(batch.count(), 2000);
    QString error;
    const auto read = lumo::readRecoveryFile(readAll(batch.journalPath()), error);
    QVERIFY2(read, qPrintable(error));
    QVERIFY(read->entries() > 100 && read->entries() < 2000);
}

QTEST_GUILESS_MAIN(TestEntryBatch)
#include "test_entrybatch.moc"
