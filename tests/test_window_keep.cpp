// Nothing the operator collected is lost: the question before unsaved entries would go with the
// closing window, the list file's characters beyond its code page, and the recovery file that
// brings the table of a killed run back. Every test has its own program folder.
#include "folder_mounts.h"
#include "recovery_files.h"
#include "window_in_folder.h"

#include "table/recoveryjournal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using SaveAnswer = lumo::UserDialogs::SaveAnswer;

namespace {

// Drives the window through its buttons, edits and close(), then compares the dialog texts, the
// bytes of the list file and the files left in the folder. Answers go into the fake dialogs before
// the step that opens the dialog, since the click or close() returns only after the dialog has
// been answered. The recovery tests take a running window's recovery file, put its bytes back as
// the leftover of a dead process and start another window in the same folder. What that window
// asks for, restores or sets aside is then checked against the recorded bytes or an undisturbed
// session.
const QString ListName = u"Liste.txt"_s;

// The file's bytes; empty when there is none.
QByteArray listFile(const WindowInFolder& w)
{
    // A missing file and an empty one both give an empty array, so an expected empty list in the
    // data rows means that nothing was exported.
    return QFile::exists(w.path(ListName)) ? w.read(ListName) : QByteArray();
}

// Edits a cell as the operator does in the table's cell editor.
void editCell(WindowInFolder& w, int row, int column, const QString& text)
{
    // Rows here are the model's own, counted from 0 without the header. Column 2 is the name and
    // column 3 the UID.
    w.table().setData(w.table().index(row, column), text);
}

// A run of the window in a folder that ends as a killed process does: the recovery file stays as
// it was written, the window never closes.
QByteArray recordingOfKilledRun(const QString& folder, const std::function<void(WindowInFolder&)>& work)
{
    // The bytes are read while the window still lives, because its recovery file goes when w is
    // destroyed on return. Callers write them back to stage the killed run. An empty result means
    // that the window did not become active or that there was not exactly one recovery file;
    // callers must check for it, as QVERIFY cannot be used in a function that returns a value.
    WindowInFolder w(folder);
    if (!w.show()) return {};
    work(w);
    const QStringList files = recoveryFiles(folder);
    if (files.size() != 1) return {};
    return w.read(files.front());
}

// Puts a killed run's recovery file back into the folder, as the next start finds it.
bool leaveBehind(const QString& folder, const QByteArray& recorded)
{
    QFile file(QDir(folder).filePath(u"LUMO_Wiederherstellung_1.txt"_s));
    return !recorded.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(recorded) == recorded.size();
}

void exportList(WindowInFolder& w)
{
    w.dialogs->setNextFileName(w.path(ListName));
    w.saveButton()->click();
}

} // namespace

class TestWindowKeep : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closingAsksAboutUnsavedEntries_data();
    void closingAsksAboutUnsavedEntries();
    void closingWithoutQuestion_data();
    void closingWithoutQuestion();
    void charactersBeyondTheCodePage_data();
    void charactersBeyondTheCodePage();
    void manyValuesBeyondTheCodePageInTheDetails();
    void killedRunRestored();
    void killedRunDeclinedIsSetAside();
    void damagedRecoveryFileRefused_data();
    void damagedRecoveryFileRefused();
    void twoCopiesInOneFolder();
    void killedAfterAnExport_data();
    void killedAfterAnExport();
    void restoreGoesInSlices();
    void readOnlyPortableFolderProtectedAllTheSame();
    void noFolderForTheRecoveryFileToldOnce();
    void fullDiskUnderTheRecoveryFileToldOnce();
};

// Column names and types must match the QFETCH lines of the test, and the values in a row follow
// the order of the columns.
void TestWindowKeep::closingAsksAboutUnsavedEntries_data()
{
    QTest::addColumn<SaveAnswer>("answer");
    QTest::addColumn<bool>("fileChosen");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QByteArray>("list");
    QTest::newRow("save, file written") << SaveAnswer::Save << true << true
                                        << QByteArray("1;0123456789;\r\n2;00FFA1B2C3;\r\n");
    // Wanting to save is not enough: with the save dialog cancelled nothing is on disk, so the
    // window has to stay open.
    QTest::newRow("save, save dialog cancelled") << SaveAnswer::Save << false << false << QByteArray();
    QTest::newRow("discard") << SaveAnswer::Discard << false << true << QByteArray();
    QTest::newRow("cancel") << SaveAnswer::Cancel << false << false << QByteArray();
}

// The window closes only on the operator's word, and writes the settings and the help font only
// when it does.
void TestWindowKeep::closingAsksAboutUnsavedEntries()
{
    QFETCH(SaveAnswer, answer);
    QFETCH(bool, fileChosen);
    QFETCH(bool, closes);
    QFETCH(QByteArray, list);
    WindowInFolder w;
    QVERIFY(w.show());
    w.addExampleEntries();
    w.dialogs->setNextSaveAnswer(answer);
    // With no file name set, the fake save dialog counts as cancelled.
    if (fileChosen) w.dialogs->setNextFileName(w.path(ListName));
    // close() returns false when the window refuses to close.
    QCOMPARE(w.form.close(), closes);
    QCOMPARE(w.dialogs->saveQuestionTexts(),
             QStringList{u"Die Tabelle enthält 2 Einträge, die noch nicht in einer Datei gespeichert sind.\n\n"
                         "Sollen sie vor dem Schließen gespeichert werden?"_s});
    QCOMPARE(w.dialogs->messages.front().parent, &w.form);
    QCOMPARE(listFile(w), list);
    QCOMPARE(QFile::exists(w.path(SettingsFile)), closes);
    QCOMPARE(QFile::exists(w.path(HelpFont)), closes);
    QCOMPARE(w.form.isVisible(), !closes);
    // The recovery file lives as long as the window: a refused close must leave it, a completed
    // one removes it.
    QCOMPARE(recoveryFiles(w.dir.path()).size(), closes ? 0 : 1);
    if (!closes) {
        // Asked again at the next close, and then let go.
        w.dialogs->setNextSaveAnswer(SaveAnswer::Discard);
        // The refused close must not have switched the question off; the texts add up, so the
        // second question makes two.
        QVERIFY(w.form.close());
        QCOMPARE(w.dialogs->saveQuestionTexts().size(), 2);
        QVERIFY(QFile::exists(w.path(SettingsFile)));
    }
}

void TestWindowKeep::closingWithoutQuestion_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("unsaved"); // 0: closes without a question
    using L = QStringList;
    QTest::newRow("empty table") << L{} << 0;
    QTest::newRow("after an export") << L{u"take"_s, u"export"_s} << 0;
    QTest::newRow("entry deleted again") << L{u"take"_s, u"delete"_s} << 0;
    QTest::newRow("take-over after an export") << L{u"take"_s, u"export"_s, u"take"_s} << 1;
    QTest::newRow("two take-overs after an export of two")
        << L{u"take"_s, u"take"_s, u"export"_s, u"take"_s, u"take"_s} << 2;
    QTest::newRow("cell edited after an export") << L{u"take"_s, u"export"_s, u"edit"_s} << 1;
    // The list file holds an entry the table no longer has: the whole table counts as unsaved.
    QTest::newRow("deletion after an export") << L{u"take"_s, u"take"_s, u"export"_s, u"delete"_s} << 1;
    QTest::newRow("saved entry edited, one taken after") << L{u"take"_s, u"export"_s, u"take"_s, u"edit"_s} << 2;
    QTest::newRow("export with nothing ticked") << L{u"take"_s, u"untick"_s, u"export"_s} << 1;
    QTest::newRow("one entry") << L{u"take"_s} << 1;
    QTest::newRow("the empty row edited") << L{u"edit"_s} << 0;
}

void TestWindowKeep::closingWithoutQuestion()
{
    QFETCH(QStringList, steps);
    QFETCH(int, unsaved);
    const bool asked = unsaved > 0;
    WindowInFolder w;
    QVERIFY(w.show());
    int number = 0;
    for (const QString& step : steps) {
        if (step == u"take"_s) {
            w.addEntry(++number, QString(), u"Probe"_s, u"0123456789"_s);
        } else if (step == u"export"_s) {
            w.dialogs->setNextFileName(w.path(ListName));
            w.saveButton()->click();
        } else if (step == u"delete"_s) {
            w.deleteLastButton()->click();
        } else if (step == u"edit"_s) {
            editCell(w, 0, 2, u"Anders"_s);
        } else if (step == u"untick"_s) {
            w.tickOnly({});
        }
    }
    w.dialogs->setNextSaveAnswer(SaveAnswer::Cancel);
    const int entries = unsaved;
    QCOMPARE(w.form.close(), !asked);
    QCOMPARE(w.dialogs->saveQuestionTexts(),
             asked ? QStringList{entries == 1
                                     ? u"Die Tabelle enthält 1 Eintrag, der noch nicht in einer Datei gespeichert "
                                       "ist.\n\nSoll er vor dem Schließen gespeichert werden?"_s
                                     : u"Die Tabelle enthält %1 Einträge, die noch nicht in einer Datei "
                                       "gespeichert sind.\n\nSollen sie vor dem Schließen gespeichert werden?"_s.arg(
                                           entries)}
                   : QStringList());
}

// The question lists a character once per cell, in order of appearance. In "Łukasz Żółć" the ó is
// missing from it because code page 1252 has that letter, as byte F3.
void TestWindowKeep::charactersBeyondTheCodePage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("question");
    const QString shown = u"Diese Zeichen kann die Liste nicht enthalten (Zeichentabelle 1252):\n"
                          "Zeile 1, Name des Mitarbeiters: Ł → L, Ż → Z, ł → l, ć → c\n\n"
                          "Mit Ersatzzeichen speichern schreibt jeweils den Buchstaben nach dem Pfeil, \"?\" nur wo es "
                          "keinen ähnlichen gibt."_s;
    QTest::newRow("nearest letters written")
        << u"Łukasz Żółć"_s << true << QByteArray("1;Lukasz Z\xF3lc;0123456789;\r\n") << shown;
    QTest::newRow("cancelled") << u"Łukasz Żółć"_s << false << QByteArray() << shown;
    // The confirmation is set to refuse here, yet the list is expected on disk: that works only if
    // no question is asked.
    QTest::newRow("within the code page, no question")
        << u"Müller Š€"_s << false << QByteArray("1;M\xFCller \x8A\x80;0123456789;\r\n") << QString();
    QTest::newRow("nothing near: a question mark, said so")
        << u"李"_s << true << QByteArray("1;?;0123456789;\r\n")
        << u"Diese Zeichen kann die Liste nicht enthalten (Zeichentabelle 1252):\nZeile 1, Name des Mitarbeiters: 李 → "
           u"?\n\n"
           "Mit Ersatzzeichen speichern schreibt jeweils den Buchstaben nach dem Pfeil, \"?\" nur wo es keinen "
           "ähnlichen gibt."_s;
}

void TestWindowKeep::charactersBeyondTheCodePage()
{
    QFETCH(QString, name);
    QFETCH(bool, accept);
    QFETCH(QByteArray, list);
    QFETCH(QString, question);
    WindowInFolder w;
    QVERIFY(w.show());
    w.tickOnly({1, 3, 4});
    w.addEntry(1, QString(), name, u"0123456789"_s);
    w.dialogs->setNextConfirmation(accept);
    w.dialogs->setNextFileName(w.path(ListName));
    w.saveButton()->click();
    QCOMPARE(w.dialogs->confirmations(), question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(listFile(w), list);
    QCOMPARE(w.dialogs->infos(), list.isEmpty() ? QStringList() : QStringList{u"Es wurden 1 Einträge gespeichert"_s});
    w.dialogs->setNextSaveAnswer(SaveAnswer::Discard);
}

void TestWindowKeep::manyValuesBeyondTheCodePageInTheDetails()
{
    WindowInFolder w;
    QVERIFY(w.show());
    w.tickOnly({1, 2, 3, 4});
    for (int i = 1; i <= 15; ++i)
        w.addEntry(i, u"ı%1"_s.arg(i), u"Şahin"_s, u"0123456789"_s);
    w.dialogs->setNextConfirmation(true);
    w.dialogs->setNextFileName(w.path(ListName));
    w.saveButton()->click();
    QCOMPARE(w.dialogs->messages.size(), 2);
    const FakeDialogs::Message& box = w.dialogs->messages.front();
    QCOMPARE(box.kind, FakeDialogs::Kind::Confirmation);
    QVERIFY2(box.text.contains(u"Zeile 10, Name des Mitarbeiters: Ş → S\n… und 10 weitere, alle unter Details"_s),
             qPrintable(box.text));
    QCOMPARE(box.details.count(u'\n') + 1, 30);
    QVERIFY(box.details.contains(u"Zeile 15, Personalnummer: ı → i\nZeile 15, Name des Mitarbeiters: Ş → S"_s));
    QVERIFY(w.read(ListName).startsWith("1;i1;Sahin;0123456789;\r\n2;i2;Sahin;"));
    QVERIFY(w.form.close()); // written: no question
}

namespace {
// Ten reads, a cell edit, a deletion and the running number set by hand.
void tenReadsAndAnEdit(WindowInFolder& w)
{
    auto* uid = w.uid();
    uid->setFocus();
    for (int i = 0; i < 10; ++i)
        uid->setText(u"00000000%1"_s.arg(i, 2, 10, QLatin1Char('0')));
    editCell(w, 3, 2, u"Zoë\tBrückner"_s);
    editCell(w, 4, 3, u"12345"_s);
    w.deleteLastButton()->click();
    control<QSpinBox>(w.form, "SpinEdit1")->setValue(40);
}
} // namespace

// A run killed after ten reads and an edit: the next start brings back every row, cell and the
// running number, and writes the list file the killed run would have written.
void TestWindowKeep::killedRunRestored()
{
    QTemporaryDir folder;
    const QByteArray recorded = recordingOfKilledRun(folder.path(), tenReadsAndAnEdit);
    QVERIFY(!recorded.isEmpty());

    // The same session, not killed: what it shows and writes.
    QStringList expectedCells;
    QByteArray expectedList;
    {
        WindowInFolder same;
        QVERIFY(same.show());
        tenReadsAndAnEdit(same);
        same.tickOnly({1, 3, 4, 5, 12});
        expectedCells = same.cells();
        same.dialogs->setNextFileName(same.path(ListName));
        same.saveButton()->click();
        expectedList = same.read(ListName);
        QVERIFY(expectedList.contains("Zo\xEB\tBr\xFC"
                                      "ckner"));
    }

    QCOMPARE(recoveryFiles(folder.path()), QStringList()); // the killed run's file, put back below
    {
        QFile file(folder.filePath(u"LUMO_Wiederherstellung_1.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(recorded) == recorded.size());
    }
    WindowInFolder w(folder.path());
    w.dialogs->setNextConfirmation(true);
    QVERIFY(w.show());
    QTRY_COMPARE(w.dialogs->confirmations().size(), 1);
    QVERIFY2(
        w.dialogs->confirmations().front().startsWith(u"9 Einträge aus einer nicht ordnungsgemäß beendeten Sitzung"_s),
        qPrintable(w.dialogs->confirmations().front()));
    QTRY_VERIFY(w.form.centralWidget()->isEnabled()); // the restore is in
    QCOMPARE(w.entries(), 9);
    QCOMPARE(w.cells(), expectedCells);
    QCOMPARE(control<QSpinBox>(w.form, "SpinEdit1")->value(), 40);
    // The file it came from is gone; the table is in this run's own file.
    QCOMPARE(recoveryFiles(folder.path()), QStringList{u"LUMO_Wiederherstellung_2.txt"_s});
    w.tickOnly({1, 3, 4, 5, 12});
    w.dialogs->setNextFileName(w.path(ListName));
    w.saveButton()->click();
    QCOMPARE(w.read(ListName), expectedList);
    QVERIFY(w.form.close());
    QCOMPARE(recoveryFiles(folder.path()), QStringList());
}

void TestWindowKeep::killedRunDeclinedIsSetAside()
{
    QTemporaryDir folder;
    const QByteArray recorded = recordingOfKilledRun(folder.path(), tenReadsAndAnEdit);
    QVERIFY(!recorded.isEmpty());
    {
        QFile file(folder.filePath(u"LUMO_Wiederherstellung_1.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(recorded) == recorded.size());
    }
    WindowInFolder w(folder.path());
    w.dialogs->setNextConfirmation(false);
    QVERIFY(w.show());
    QTRY_COMPARE(w.dialogs->infos().size(), 1);
    QCOMPARE(w.entries(), 0);
    const QStringList aside = recoveryFiles(folder.path(), u"LUMO_Wiederherstellung_1_abgelegt_*.txt"_s);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(w.read(aside.front()), recorded);
    QVERIFY2(w.dialogs->infos().front().contains(QDir::toNativeSeparators(folder.filePath(aside.front()))),
             qPrintable(w.dialogs->infos().front()));
    QVERIFY(w.form.close());
    // Not offered again.
    WindowInFolder again(folder.path());
    QVERIFY(again.show());
    QTest::qWait(50);
    QVERIFY(again.dialogs->messages.isEmpty());
}

void TestWindowKeep::damagedRecoveryFileRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The length is given because the array would otherwise end at the leading zero byte and be
    // empty. Twelve counts the 11 bytes written out plus the literal's closing zero.
    QTest::newRow("garbage") << QByteArray("\x00\x01garbage\xff\n", 12);
    // The header is the right one, but the record stops in the middle of a line with no line
    // break.
    QTest::newRow("cut short") << QByteArray("lumo Wiederherstellung 1\nE\t0\t1\t12");
    QTest::newRow("another version") << QByteArray("lumo Wiederherstellung 9\nX\n");
}

void TestWindowKeep::damagedRecoveryFileRefused()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    {
        QFile file(folder.filePath(u"LUMO_Wiederherstellung_1.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    WindowInFolder w(folder.path());
    QVERIFY(w.show());
    QTRY_COMPARE(w.dialogs->errors().size(), 1);
    const QStringList kept = recoveryFiles(folder.path(), u"LUMO_Wiederherstellung_1_beschaedigt_*.txt"_s);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(w.read(kept.front()), bytes);
    QVERIFY2(w.dialogs->errors().front().contains(u"kann nicht gelesen werden"_s),
             qPrintable(w.dialogs->errors().front()));
    QVERIFY(w.dialogs->errors().front().contains(QDir::toNativeSeparators(folder.filePath(kept.front()))));
    QCOMPARE(w.entries(), 0);
    QVERIFY(w.dialogs->confirmations().isEmpty());
}

// Two copies in one folder: each records in a file of its own, neither is offered the other's.
void TestWindowKeep::twoCopiesInOneFolder()
{
    QTemporaryDir folder;
    WindowInFolder first(folder.path());
    QVERIFY(first.show());
    first.addEntry(1, QString(), u"Erste"_s, u"0123456789"_s);
    WindowInFolder second(folder.path());
    QVERIFY(second.show());
    second.addEntry(1, QString(), u"Zweite"_s, u"00FFA1B2C3"_s);
    QTest::qWait(50);
    QCOMPARE(recoveryFiles(folder.path()).size(), 2);
    QVERIFY(second.dialogs->confirmations().isEmpty());
    QCOMPARE(second.entries(), 1);
    QVERIFY(first.read(recoveryFiles(folder.path()).at(0)).contains("Erste"));
    QVERIFY(first.read(recoveryFiles(folder.path()).at(1)).contains("Zweite"));
    second.dialogs->setNextSaveAnswer(SaveAnswer::Discard);
    QVERIFY(second.form.close());
    QCOMPARE(recoveryFiles(folder.path()).size(), 1);
    QVERIFY(first.read(recoveryFiles(folder.path()).at(0)).contains("Erste"));
}

void TestWindowKeep::killedAfterAnExport_data()
{
    QTest::addColumn<int>("after"); // entries taken over after the export
    QTest::newRow("nothing after the export") << 0;
    QTest::newRow("two after the export") << 2;
}

// Three entries exported, then perhaps more, then killed: the next start knows what the list file
// holds. With nothing after it, nothing is asked and the status line names the file; otherwise the
// question names the file and how many came after it, and the restored table asks at the close only
// about those.
void TestWindowKeep::killedAfterAnExport()
{
    QFETCH(int, after);
    QTemporaryDir folder;
    const QByteArray recorded = recordingOfKilledRun(folder.path(), [after](WindowInFolder& w) {
        for (int i = 1; i <= 3; ++i)
            w.addEntry(i, QString(), u"Vor"_s, u"012345678%1"_s.arg(i));
        exportList(w);
        for (int i = 1; i <= after; ++i)
            w.addEntry(3 + i, QString(), u"Nach"_s, u"00FFA1B2C%1"_s.arg(i));
    });
    QVERIFY(QFile::remove(QDir(folder.path()).filePath(ListName))); // the list file stays named, not read
    QVERIFY(leaveBehind(folder.path(), recorded));
    const QString list = QDir::toNativeSeparators(QDir(folder.path()).filePath(ListName));
    WindowInFolder w(folder.path());
    w.dialogs->setNextConfirmation(true);
    QVERIFY(w.show());
    if (after == 0) {
        QTRY_COMPARE(w.statusText(),
                     u"Die 3 Einträge der abgebrochenen Sitzung sind alle gespeichert: „%1“"_s.arg(list));
        QVERIFY(w.dialogs->messages.isEmpty());
        QCOMPARE(w.entries(), 0);
        QCOMPARE(recoveryFiles(folder.path()), QStringList{u"LUMO_Wiederherstellung_2.txt"_s});
        QVERIFY(w.form.close());
        return;
    }
    QTRY_COMPARE(w.dialogs->confirmations().size(), 1);
    const QString question = w.dialogs->confirmations().front();
    QVERIFY2(question.startsWith(u"5 Einträge aus einer nicht ordnungsgemäß beendeten Sitzung"_s),
             qPrintable(question));
    QVERIFY2(
        question.contains(u" Davon kamen 2 nach der zuletzt gespeicherten Liste „%1“ hinzu; die ersten 3 sind dort "
                          "gespeichert.\n\nSollen sie"_s.arg(list)),
        qPrintable(question));
    QTRY_VERIFY(w.form.centralWidget()->isEnabled());
    QCOMPARE(w.entries(), 5);
    w.dialogs->setNextSaveAnswer(SaveAnswer::Cancel);
    QVERIFY(!w.form.close());
    QCOMPARE(w.dialogs->saveQuestionTexts(),
             QStringList{u"Die Tabelle enthält 2 Einträge, die noch nicht in einer Datei gespeichert sind.\n\n"
                         "Sollen sie vor dem Schließen gespeichert werden?"_s});
    w.dialogs->setNextSaveAnswer(SaveAnswer::Discard);
    QVERIFY(w.form.close());
}

// A large table comes back as a list goes in: in slices from the event loop, the status line
// counting, the controls still meanwhile, the whole table and its running numbers at the end, and
// a card read meanwhile after it.
void TestWindowKeep::restoreGoesInSlices()
{
    QTemporaryDir folder;
    constexpr int count = 1000;
    QByteArray recorded = "lumo Wiederherstellung 1\nN\t1\n";
    for (int i = 0; i < count; ++i)
        recorded += "E\t" + QByteArray::number(i) + "\t" + QByteArray::number(i + 1) + "\t" +
                    QByteArray::number(0x0100000000LL + i) + "\t\t\nN\t" + QByteArray::number(i + 2) + "\n";
    QVERIFY(leaveBehind(folder.path(), recorded));
    WindowInFolder w(folder.path());
    w.dialogs->setNextConfirmation(true);
    struct Seen {
        int entries;
        QString status;
        bool still;
    };
    QList<Seen> seen;
    bool read = false;
    QTimer probe;
    probe.setInterval(0);
    connect(&probe, &QTimer::timeout, this, [&] {
        if (!w.form.isVisible()) return;
        seen << Seen{w.entries(), w.statusText(), !w.form.centralWidget()->isEnabled()};
        // A card read while the table comes back: the window takes no input, the keys go to it.
        if (!read && seen.back().still && seen.back().entries > 0) {
            read = true;
            QTest::keyClicks(&w.form, u"00ffa1b2c3"_s);
            QTest::keyClick(&w.form, Qt::Key_Return);
        }
    });
    probe.start();
    QVERIFY(w.show());
    QTRY_COMPARE(w.entries(), count + 1);
    QTRY_VERIFY(w.form.centralWidget()->isEnabled());
    probe.stop();
    const auto between =
        std::find_if(seen.cbegin(), seen.cend(), [](const Seen& s) { return s.entries > 0 && s.entries < count; });
    QVERIFY2(between != seen.cend(), "no event between the slices");
    QCOMPARE(between->status, u"%1 von %2 wiederhergestellt"_s.arg(between->entries).arg(count));
    QVERIFY(between->still);
    QCOMPARE(w.statusText(), u"%1 von %1 wiederhergestellt, danach 1 gelesene Karte"_s.arg(count));
    QCOMPARE(w.cell(count, 0), QString::number(count));
    QCOMPARE(w.cell(count, 3), u"01000003E7"_s);
    // The read follows the restored table, with the running number the table left.
    QCOMPARE(w.cell(count + 1, 0), QString::number(count + 1));
    QCOMPARE(w.cell(count + 1, 3), u"00FFA1B2C3"_s);
    QCOMPARE(control<QSpinBox>(w.form, "SpinEdit1")->value(), count + 2);
    QVERIFY(w.uid()->hasFocus());
    QCOMPARE(recoveryFiles(folder.path()), QStringList{u"LUMO_Wiederherstellung_2.txt"_s});
    w.dialogs->setNextSaveAnswer(SaveAnswer::Discard);
    QVERIFY(w.form.close());
}

namespace {
// A portable folder that was used (it holds LUMO_.ini) and the user's own folder beside it.
struct PortableAndUser {
    QTemporaryDir dir;
    QString program = dir.path() + u"/stick/"_s;
    QString user = dir.path() + u"/config/lumo/"_s;

    lumo::ProgramFolders folders() const
    {
        lumo::ProgramFolders chosen = lumo::portableFolders(program);
        chosen.user = QDir::toNativeSeparators(user);
        return chosen;
    }
};
} // namespace

// A write-protected stick that holds LUMO_.ini: the reads are protected all the same, in the user's
// own folder, without a word to the operator; a recovery file left on the stick before is offered.
void TestWindowKeep::readOnlyPortableFolderProtectedAllTheSame()
{
    PortableAndUser places;
    QVERIFY(QDir().mkpath(places.program));
    QVERIFY(QFile(places.program + SettingsFile).open(QIODevice::WriteOnly));
    // Left by a run that was killed while the stick could still be written.
    QVERIFY(leaveBehind(places.program, "lumo Wiederherstellung 1\nE\t0\t7\t-\t\tFrüher\n"));
    const ReadOnlyFolder readOnly(places.program);
    if (!readOnly.refuses()) QSKIP("no read-only mount here");
    WindowInFolder w(places.program);
    w.form.setProgramFolders(places.folders());
    w.dialogs->setNextConfirmation(true);
    QVERIFY(w.show());
    // Offered though no lock can be made beside it, brought back; it cannot go, and that is said.
    QTRY_COMPARE(w.dialogs->errors().size(), 1);
    QVERIFY2(w.dialogs->errors().front().contains(u"kann nicht entfernt werden"_s),
             qPrintable(w.dialogs->errors().front()));
    QVERIFY(w.dialogs->errors().front().contains(u"beim nächsten Start erneut angeboten"_s));
    QCOMPARE(w.entries(), 1);
    w.addEntry(8, QString(), u"Geschützt"_s, u"0123456789"_s);
    QTest::qWait(20);
    QCOMPARE(w.dialogs->errors().size(), 1);
    QCOMPARE(recoveryFiles(places.program), QStringList{u"LUMO_Wiederherstellung_1.txt"_s});
    const QStringList kept = recoveryFiles(places.user);
    QCOMPARE(kept.size(), 1);
    const QByteArray recorded = readFile(places.user + kept.front());
    QVERIFY(recorded.contains("Früher") && recorded.contains("Geschützt"));
    w.dialogs->setNextSaveAnswer(SaveAnswer::Discard);
    QVERIFY(w.form.close()); // the settings cannot be written there: said in their own boxes
}

// Where neither folder takes the recovery file, one box says so at the start, and no more.
void TestWindowKeep::noFolderForTheRecoveryFileToldOnce()
{
    PortableAndUser places;
    QVERIFY(QDir().mkpath(places.program) && QDir().mkpath(places.user));
    const ReadOnlyFolder programReadOnly(places.program);
    const ReadOnlyFolder userReadOnly(places.user);
    if (!programReadOnly.refuses() || !userReadOnly.refuses()) QSKIP("no read-only mount here");
    WindowInFolder w(places.program);
    w.form.setProgramFolders(places.folders());
    QVERIFY(w.show());
    QTRY_COMPARE(w.dialogs->errors().size(), 1);
    const QString told = w.dialogs->errors().front();
    QVERIFY2(told.startsWith(u"Die Wiederherstellungsdatei kann in keinem Ordner angelegt werden:"_s),
             qPrintable(told));
    QVERIFY2(told.contains(QDir::toNativeSeparators(places.program)) &&
                 told.contains(QDir::toNativeSeparators(places.user)),
             qPrintable(told));
    QVERIFY(told.contains(u"nicht vor einem Absturz geschützt"_s));
    for (int i = 1; i <= 3; ++i)
        w.addEntry(i, QString(), u"Ungeschützt"_s, u"012345678%1"_s.arg(i));
    QTest::qWait(20);
    QCOMPARE(w.dialogs->errors().size(), 1);
    QCOMPARE(w.entries(), 3);
    w.dialogs->setNextSaveAnswer(SaveAnswer::Discard);
    QVERIFY(w.form.close());
}

// The disk under the recovery file fills up while the operator reads cards: one box says so, and
// the reads go on into the table.
void TestWindowKeep::fullDiskUnderTheRecoveryFileToldOnce()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"klein"_s);
    QVERIFY(QDir().mkpath(folder));
    const SmallFileSystem small(folder, 16);
    if (!small.mounted()) QSKIP("no small file system here");
    WindowInFolder w(folder);
    QVERIFY(w.show());
    const auto journalBoxes = [&w] {
        QStringList boxes;
        for (const QString& error : w.dialogs->errors())
            if (error.contains(u"nimmt keine Einträge mehr auf"_s)) boxes << error;
        return boxes;
    };
    const QString name(200, u'n');
    int entries = 0;
    while (journalBoxes().isEmpty() && entries < 200) {
        w.addEntry(++entries, QString(), name, u"0123456789"_s);
        QTest::qWait(1);
    }
    QCOMPARE(journalBoxes().size(), 1);
    QVERIFY2(journalBoxes().front().contains(u"nicht vor einem Absturz geschützt"_s),
             qPrintable(journalBoxes().front()));
    for (int i = 0; i < 5; ++i)
        w.addEntry(++entries, QString(), name, u"0123456789"_s);
    QTest::qWait(20);
    QCOMPARE(journalBoxes().size(), 1);
    QCOMPARE(w.entries(), entries);
    w.dialogs->setNextSaveAnswer(SaveAnswer::Discard);
    QVERIFY(w.form.close());
}

// Supplies main() with the QApplication that widgets need. The moc file included after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestWindowKeep)
#include "test_window_keep.moc"
