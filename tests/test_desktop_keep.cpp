// The real lumo program on a real X desktop, where nothing the operator collected may be lost:
// closed by the window manager with unsaved entries, killed and started again, started beside a
// damaged recovery file or a second copy, killed after an export, run from a read-only portable
// folder, and a name beyond the list file's code page. The program
// is the built lumo, or the one named by LUMO_EXECUTABLE; LUMO_LAUNCHER names a program to start
// it with (such as wine).
#include "folder_mounts.h"
#include "lumo_run.h"
#include "recovery_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#ifdef Q_OS_LINUX
#include <csignal>
#endif

using namespace lumorun;
using namespace Qt::StringLiterals;

namespace {

// Running number, personnel number, name and UID go into the file, so entries wait for
// "Übernehmen"; the window tall enough to show the table.
const QByteArray Settings = "[InListe]\r\nwert1=1\r\nwert2=1\r\nwert3=1\r\nwert5=1\r\ntrenner=0\r\n"
                            "[Form]\r\nTop=30\r\nLeft=40\r\nWidth=600\r\nHeight=800\r\n";

// Waits until the one recovery file in the folder holds every one of `records`.
bool recorded(const QString& folder, const QList<QByteArray>& records)
{
    return desktop::waitFor([&] {
        const QStringList files = recoveryFiles(folder);
        const QByteArray bytes = files.size() == 1 ? readFile(QDir(folder).filePath(files.front())) : QByteArray();
        return !bytes.isEmpty() && std::all_of(records.cbegin(), records.cend(),
                                               [&](const QByteArray& record) { return bytes.contains(record); });
    });
}

// No box of that title comes up within a second.
bool noBox(const Desktop& desktop, const QString& title)
{
    return !desktop::waitFor([&] { return !desktop.windows(title).isEmpty(); }, 1000);
}

QString uid(int i)
{
    return u"%1"_s.arg(i, 10, 10, QLatin1Char('0'));
}

} // namespace

class TestDesktopKeep : public lumorun::DesktopTest {
    Q_OBJECT

private Q_SLOTS:
    void closeWithUnsavedEntries_data();
    void closeWithUnsavedEntries();
    void closeAfterExportAsksNothing();
    void killedRunComesBack();
    void damagedRecoveryFileIsKept();
    void twoCopiesInOneFolder();
    void nameBeyondTheCodePage_data();
    void nameBeyondTheCodePage();
    void killedAfterAnExport_data();
    void killedAfterAnExport();
    void readOnlyPortableFolder();
    void logoutClosesWithoutAQuestion_data();
    void logoutClosesWithoutAQuestion();
};

void TestDesktopKeep::closeWithUnsavedEntries_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<bool>("closes");
    // Return is the default button: a card reader's Return saves, never discards.
    QTest::newRow("Return: save") << u"Return"_s << true << true;
    QTest::newRow("N: do not save") << u"n"_s << false << true;
    QTest::newRow("Escape: stay open") << u"Escape"_s << false << false;
}

void TestDesktopKeep::closeWithUnsavedEntries()
{
    QFETCH(QString, keys);
    QFETCH(bool, saves);
    QFETCH(bool, closes);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(u"LUMO_.ini"_s), Settings));
    Lumo lumo(desktop_, folder.path());
    QVERIFY(lumo.start());
    QVERIFY(lumo.read(uid(1)));
    QVERIFY(lumo.read(uid(2)));
    const QByteArray settingsBefore = readFile(folder.filePath(u"LUMO_.ini"_s));

    QVERIFY(lumo.askToClose());
    QVERIFY(lumo.answer(keys));
    if (saves) QVERIFY(lumo.saveAs(u"Liste.txt"_s) && lumo.answer(u"Return"_s, u"Informationen"_s));
    if (!closes) {
        QVERIFY(noBox(desktop_, u"Informationen"_s));
        QVERIFY(lumo.running());
        QVERIFY(!desktop_.windows(FormTitle).isEmpty());
        QCOMPARE(readFile(folder.filePath(u"LUMO_.ini"_s)), settingsBefore); // written only on closing
        QVERIFY(!QFileInfo::exists(folder.filePath(u"hilfe.fnt"_s)));
        // The next read goes into the table as before.
        QVERIFY(lumo.read(uid(3)));
        QVERIFY(lumo.askToClose());
        QVERIFY(lumo.answer(u"n"_s));
    }
    QVERIFY(lumo.ended());
    QCOMPARE(readFile(folder.filePath(u"Liste.txt"_s)),
             saves ? QByteArray("1;;;0000000001;\r\n2;;;0000000002;\r\n") : QByteArray());
    QVERIFY(readFile(folder.filePath(u"LUMO_.ini"_s)) != settingsBefore);
    QVERIFY(QFileInfo::exists(folder.filePath(u"hilfe.fnt"_s)));
    QCOMPARE(recoveryFiles(folder.path()), QStringList());
}

void TestDesktopKeep::closeAfterExportAsksNothing()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(u"LUMO_.ini"_s), Settings));
    Lumo lumo(desktop_, folder.path());
    QVERIFY(lumo.start());
    QVERIFY(lumo.read(uid(1)));
    QVERIFY(lumo.exportedRows(u"Liste.txt"_s));
    QVERIFY(lumo.close());
    QCOMPARE(readFile(folder.filePath(u"Liste.txt"_s)), QByteArray("1;;;0000000001;\r\n"));
}

// Ten reads and a cell edit, then kill -9: the next start brings the table back, and the list
// file written then is the one the run that was not killed writes.
void TestDesktopKeep::killedRunComesBack()
{
    // Three reads, the personnel number of the first row edited in its cell, seven reads more.
    const auto work = [this](Lumo& lumo) {
        for (int i = 1; i <= 10; ++i) {
            if (!lumo.read(uid(i))) return false;
            if (i == 3 && !(lumo.clickCell(0, 1) && desktop_.type(u"4711\n"_s) && lumo.clickField(lumo::FieldUid)))
                return false;
        }
        return true;
    };

    QTemporaryDir same;
    QVERIFY(writeFile(same.filePath(u"LUMO_.ini"_s), Settings));
    QByteArray expected;
    {
        Lumo lumo(desktop_, same.path());
        QVERIFY(lumo.start());
        QVERIFY(work(lumo));
        QVERIFY(lumo.read(uid(11)));
        QVERIFY(lumo.exportedRows(u"Liste.txt"_s));
        QVERIFY(lumo.close());
        expected = readFile(same.filePath(u"Liste.txt"_s));
        QVERIFY2(expected.startsWith("1;4711;;0000000001;\r\n2;;;0000000002;\r\n"), expected.constData());
        QVERIFY(expected.endsWith("11;;;0000000011;\r\n"));
    }

    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(u"LUMO_.ini"_s), Settings));
    {
        Lumo lumo(desktop_, folder.path());
        QVERIFY(lumo.start());
        QVERIFY(work(lumo));
        // The last read and the edit are in the recovery file as soon as the table shows them.
        QVERIFY(recorded(folder.path(), {"C\t0\t1\t4711\n", "E\t9\t10\t"}));
        lumo.kill();
    }
    QCOMPARE(recoveryFiles(folder.path()).size(), 1);
    Lumo again(desktop_, folder.path());
    QVERIFY(again.start(0, true));
    QVERIFY(again.answer(u"w"_s));
    QVERIFY(again.clickField(lumo::FieldUid));
    QVERIFY(again.read(uid(11)));
    QVERIFY(again.exportedRows(u"Liste.txt"_s));
    QCOMPARE(readFile(folder.filePath(u"Liste.txt"_s)), expected);
    QVERIFY(again.close());
    QCOMPARE(recoveryFiles(folder.path()), QStringList());
}

void TestDesktopKeep::damagedRecoveryFileIsKept()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(u"LUMO_.ini"_s), Settings));
    const QByteArray damaged("lumo Wiederherstellung 1\nE\t0\t1\t12345\tPers");
    QVERIFY(writeFile(folder.filePath(u"LUMO_Wiederherstellung_1.txt"_s), damaged));
    Lumo lumo(desktop_, folder.path());
    QVERIFY(lumo.start(0, true));
    QVERIFY(lumo.answer(u"Return"_s, u"Fehler"_s));
    const QStringList kept = recoveryFiles(folder.path(), u"LUMO_Wiederherstellung_1_beschaedigt_*"_s);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(readFile(folder.filePath(kept.front())), damaged);
    QVERIFY(lumo.read(uid(1)));
    QVERIFY(lumo.close(true));
}

// Two copies in one folder: the second is offered nothing of the first, each keeps its own file,
// and closing one leaves the other's.
void TestDesktopKeep::twoCopiesInOneFolder()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(u"LUMO_.ini"_s), Settings));
    Lumo first(desktop_, folder.path());
    QVERIFY(first.start());
    QVERIFY(first.read(uid(1)));
    Lumo second(desktop_, folder.path());
    QVERIFY(second.start(1));
    QVERIFY(noBox(desktop_, QuestionTitle));
    QVERIFY(second.read(uid(2)));
    QVERIFY(desktop::waitFor([&] { return recoveryFiles(folder.path()).size() == 2; }));
    QVERIFY(second.close(true));
    QCOMPARE(recoveryFiles(folder.path()).size(), 1);
    QVERIFY(readFile(folder.filePath(recoveryFiles(folder.path()).front())).contains("E\t0\t1\t1\t"));
    QVERIFY(first.close(true));
    QCOMPARE(recoveryFiles(folder.path()), QStringList());
}

void TestDesktopKeep::nameBeyondTheCodePage_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QByteArray>("list");
    QTest::newRow("with the nearest letters") << u"s"_s << QByteArray("1;;Lukasz Z\xF3lc;0000000001;\r\n");
    QTest::newRow("cancelled") << u"Escape"_s << QByteArray();
}

void TestDesktopKeep::nameBeyondTheCodePage()
{
    QFETCH(QString, keys);
    QFETCH(QByteArray, list);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(u"LUMO_.ini"_s), Settings));
    Lumo lumo(desktop_, folder.path());
    QVERIFY(lumo.start());
    // Pasted, as xdotool types characters beyond the keyboard's map unreliably.
    QVERIFY(lumo.clickField(lumo::FieldName));
    QVERIFY(desktop_.setClipboard(u"Łukasz Żółć"_s) && desktop_.key(u"ctrl+v"_s));
    QVERIFY(lumo.clickField(lumo::FieldUid));
    QVERIFY(lumo.read(uid(1)));
    QVERIFY(lumo.click(AlsDateiSichernButton));
    QVERIFY(lumo.saveAs(u"Liste.txt"_s));
    const std::optional<QString> box = desktop_.waitForWindow(QuestionTitle);
    if (!box) desktop_.run(u"import"_s, {u"-window"_s, u"root"_s, u"/tmp/keep-nobox.png"_s});
    QVERIFY(box);
    if (qEnvironmentVariableIsSet("LUMO_KEEP_SHOTS"))
        desktop_.run(u"import"_s, {u"-window"_s, u"root"_s, qEnvironmentVariable("LUMO_KEEP_SHOTS")});
    QVERIFY(lumo.answer(keys));
    if (!list.isEmpty()) QVERIFY(lumo.dismissBox(u"Informationen"_s));
    QCOMPARE(readFile(folder.filePath(u"Liste.txt"_s)), list);
    QVERIFY(lumo.askToClose());
    if (list.isEmpty()) QVERIFY(lumo.answer(u"n"_s));
    QVERIFY(lumo.ended());
}

void TestDesktopKeep::killedAfterAnExport_data()
{
    QTest::addColumn<int>("after"); // reads after the export
    QTest::newRow("nothing after the export") << 0;
    QTest::newRow("one read after the export") << 1;
}

// Two reads exported, perhaps one more, then kill -9: with nothing after the export the next start
// asks nothing and closes without a question; otherwise it offers the table, and the table
// restored asks at the close about the one read after the export.
void TestDesktopKeep::killedAfterAnExport()
{
    QFETCH(int, after);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(u"LUMO_.ini"_s), Settings));
    {
        Lumo lumo(desktop_, folder.path());
        QVERIFY(lumo.start());
        QVERIFY(lumo.read(uid(1)));
        QVERIFY(lumo.read(uid(2)));
        QVERIFY(lumo.exportedRows(u"Liste.txt"_s));
        for (int i = 1; i <= after; ++i)
            QVERIFY(lumo.read(uid(2 + i)));
        QVERIFY(recorded(folder.path(),
                         after == 0 ? QList<QByteArray>{"W\t2\t"} : QList<QByteArray>{"W\t2\t", "E\t2\t3\t"}));
        lumo.kill();
    }
    Lumo again(desktop_, folder.path());
    if (after == 0) {
        QVERIFY(again.start());
        QVERIFY(noBox(desktop_, QuestionTitle));
        QVERIFY(again.close()); // the table is empty: no question
        QCOMPARE(recoveryFiles(folder.path()), QStringList());
        return;
    }
    QVERIFY(again.start(0, true));
    QVERIFY(again.answer(u"w"_s));
    QVERIFY(again.close(true)); // asked, about the read after the export
    QCOMPARE(recoveryFiles(folder.path()), QStringList());
}

// A used portable folder on a write-protected medium (a read-only mount, which binds root too):
// the reads are protected in the user's own folder, and after kill -9 the next start offers them.
void TestDesktopKeep::readOnlyPortableFolder()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(u"LUMO_.ini"_s), Settings));
    const QString program = folder.filePath(QFileInfo(Lumo::executable()).fileName());
    QVERIFY(QFile::copy(Lumo::executable(), program));
    const ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.refuses()) QSKIP("no read-only mount here");
    // The user's own folder as lumo on Linux finds it; under Wine it is %APPDATA%\lumo in the prefix,
    // and the entries offered at the next start show that the file was there.
    const QString user = underWine() ? QString() : desktop_.environment().value(u"XDG_CONFIG_HOME"_s) + u"/lumo"_s;
    const QStringList before = recoveryFiles(user);
    {
        Lumo lumo(desktop_, folder.path());
        QVERIFY(lumo.start());
        QVERIFY(noBox(desktop_, u"Fehler"_s));
        QVERIFY(lumo.read(uid(1)));
        QVERIFY(lumo.read(uid(2)));
        if (user.isEmpty())
            QTest::qWait(500); // the records reach the system before the next read is handled
        else
            QVERIFY(desktop::waitFor([&] {
                for (const QString& file : recoveryFiles(user))
                    if (!before.contains(file) && readFile(user + u'/' + file).contains("E\t1\t2\t")) return true;
                return false;
            }));
        lumo.kill();
    }
    Lumo again(desktop_, folder.path());
    QVERIFY(again.start(0, true));
    QVERIFY(again.answer(u"w"_s));
    QVERIFY(again.askToClose());
    QVERIFY(again.answer(u"n"_s));
    // The settings and the help font cannot be written beside the program: each says so.
    QVERIFY(again.answer(u"Return"_s, u"Fehler"_s));
    QVERIFY(again.answer(u"Return"_s, u"Fehler"_s));
    QVERIFY(again.ended());
    if (!user.isEmpty()) QCOMPARE(recoveryFiles(user), before);
}

void TestDesktopKeep::logoutClosesWithoutAQuestion_data()
{
#ifdef Q_OS_LINUX
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("entries");
    // The window open at the signal, over the converter window: the close question, or the help
    // window that F1 opens.
    QTest::addColumn<QString>("open");
    QTest::newRow("SIGTERM, a logout") << int(SIGTERM) << 3 << QString();
    QTest::newRow("SIGHUP, the terminal closed") << int(SIGHUP) << 3 << QString();
    QTest::newRow("SIGTERM, empty table") << int(SIGTERM) << 0 << QString();
    QTest::newRow("SIGTERM while the close question is open") << int(SIGTERM) << 3 << QuestionTitle;
    QTest::newRow("SIGTERM while the help window is open") << int(SIGTERM) << 2 << u"Hilfe"_s;
#endif
}

// A logout or shutdown on Linux sends SIGTERM: lumo ends at once and asks nothing, a question
// that was open included; the settings and the help font are written as at a close (the window's
// new place is in the file), and unsaved entries stay in the recovery file and are offered at the
// next start. Under Wine the logout is Windows' own, its end-session messages, sent by wineboot as
// Windows sends them to every program at a logout.
void TestDesktopKeep::logoutClosesWithoutAQuestion()
{
#ifndef Q_OS_LINUX
    QSKIP("a signal to end the program is Linux's; Windows tells of a logout by its own messages");
#else
    QFETCH(int, signal);
    if (underWine() && signal != SIGTERM) QSKIP("a Windows program has no other signal: a logout is one message");
    QFETCH(int, entries);
    QFETCH(QString, open);
    // The UID alone goes into the file, so a typed UID is taken over at once.
    const QByteArray settings = "[InListe]\r\nwert1=1\r\nwert5=1\r\ntrenner=0\r\n"
                                "[Form]\r\nTop=30\r\nLeft=40\r\nWidth=600\r\nHeight=800\r\n";
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(u"LUMO_.ini"_s), settings));
    QVERIFY(writeFile(folder.filePath(u"hilfe.txt"_s), "Hilfe\r\n"));
    QElapsedTimer ending;
    {
        Lumo lumo(desktop_, folder.path());
        QVERIFY(lumo.start());
        for (int i = 1; i <= entries; ++i)
            QVERIFY(desktop_.type(uid(i)));
        if (entries > 0)
            QVERIFY(desktop::waitFor([&] {
                const QStringList files = recoveryFiles(folder.path());
                return files.size() == 1 && readFile(folder.filePath(files.front()))
                                                .contains("E\t" + QByteArray::number(entries - 1) + '\t');
            }));
        // Moved, so that the settings written at the end differ from those read at the start.
        QVERIFY(desktop_.xdotool({u"windowmove"_s, lumo.window(), u"300"_s, u"200"_s}));
        QVERIFY(desktop::waitFor([&] {
            const std::optional<QRect> outer = desktop_.settledOuterRect(lumo.window());
            return outer && outer->left() != 40;
        }));
        const QRect moved = desktop_.settledOuterRect(lumo.window()).value_or(QRect());
        if (open == QuestionTitle) QVERIFY(lumo.askToClose());
        if (open == u"Hilfe"_s) QVERIFY(desktop_.key(u"F1"_s));
        if (!open.isEmpty()) QVERIFY(desktop_.waitForWindow(open));
        ending.start();
        if (underWine()) {
            // In the program's Wine session, on its display.
            QProcess logout;
            logout.setProcessEnvironment(desktop_.environment());
            logout.start(qEnvironmentVariable("LUMO_LAUNCHER"), {u"wineboot"_s, u"--end-session"_s});
            QVERIFY(logout.waitForFinished(desktop::WaitMs));
            QCOMPARE(logout.exitCode(), 0);
        } else
            QCOMPARE(::kill(static_cast<pid_t>(lumo.processId()), signal), 0);
        // Windows ends a program once it has answered the end of the session, so under Wine it may
        // be ended by the system before it returns.
        QVERIFY(underWine() ? lumo.gone() : lumo.ended());
        qInfo("ended %lld ms after the signal", static_cast<long long>(ending.elapsed()));
        if (!open.isEmpty()) QVERIFY(desktop_.windows(open).isEmpty());
        const QByteArray written = readFile(folder.filePath(u"LUMO_.ini"_s));
        QVERIFY2(written.contains("Left=" + QByteArray::number(moved.left()) + "\r\n"), written.constData());
        QVERIFY2(written.contains("Top=" + QByteArray::number(moved.top()) + "\r\n"), written.constData());
        QCOMPARE(readFile(folder.filePath(u"hilfe.fnt"_s)).size(), 532);
    }
    QCOMPARE(recoveryFiles(folder.path()).size(), entries > 0 ? 1 : 0);
    Lumo again(desktop_, folder.path());
    if (entries == 0) {
        QVERIFY(again.start());
        QVERIFY(noBox(desktop_, QuestionTitle));
        QVERIFY(again.close());
        return;
    }
    QVERIFY(again.start(0, true));
    QVERIFY(again.answer(u"w"_s));
    QVERIFY(desktop_.activate(again.window()));
    const std::optional<QStringList> rows = again.exportedRows(u"Liste.txt"_s, true);
    QVERIFY(rows);
    QStringList expected;
    for (int i = 1; i <= entries; ++i)
        expected << u"%1;%2;"_s.arg(i).arg(uid(i));
    QCOMPARE(*rows, expected);
    QVERIFY(again.close());
    QCOMPARE(recoveryFiles(folder.path()), QStringList());
#endif
}

QTEST_MAIN(TestDesktopKeep)
#include "test_desktop_keep.moc"
