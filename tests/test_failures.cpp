// The converter window when the files beside the program fail it: help text that cannot be
// read, a read-only list file, a program folder that turns read-only before the close, and
// settings and help files far larger than any the program writes. Every case has a program
// folder of its own.
#include "data/failures_inputs.h"
#include "failing_writes.h"
#include "help_lines.h"
#include "modal_answer.h"
#include "window_in_folder.h"

#include "app/settings.h"
#include "platform/inifile.h"
#include "table/recoveryjournal.h"
#include "window/formhilfe.h"

#include <QDir>
#include <QListView>

#include <optional>

using namespace lumo;

namespace {

// The start of the read error for the file: the reason the system gives follows it.
QString cannotRead(const QString& path)
{
    return QStringLiteral("Die Datei \u201E%1\u201C kann nicht gelesen werden: ").arg(QDir::toNativeSeparators(path));
}

} // namespace

class TestFailures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unreadableHelpText_data();
    void unreadableHelpText();
    void readOnlyListFile();
    void readOnlyProgramFolderKeepsTheOldFiles();
    void exportOntoAFullDiskKeepsTheEntriesUnsaved();
    void closeAtTheFileSizeLimitKeepsTheOldFiles();
    void recoveryRecordTakenInPartGoesOnWhole();
    void oversizedSettings_data();
    void oversizedSettings();
    void largeHelpText();
    void helpTextOfLineEndsOnly();
};

void TestFailures::unreadableHelpText_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("folder named hilfe.txt") << true;
    QTest::newRow("file without read rights") << false;
}

// The name is taken, so the help button stays enabled; the box names the file and the window
// opens with the later set-up steps done.
void TestFailures::unreadableHelpText()
{
    QFETCH(bool, folder);
    WindowInFolder w;
    writeFile(w.path(SettingsFile), "[InListe]\r\ntrenner=2\r\n");
    std::optional<Refused> unreadable;
    if (folder) {
        QVERIFY(QDir(w.dir.path()).mkpath(HelpText));
    } else {
        writeFile(w.path(HelpText), "Hilfe\r\n");
        unreadable.emplace(w.path(HelpText), Refused::UnreadableFile);
    }

    QVERIFY(w.show());
    QVERIFY(w.uid()->hasFocus());
    QVERIFY(control<QPushButton>(w.form, "BitBtnHilfe")->isEnabled());
    QCOMPARE(w.helpShown(), QStringList{QString()}); // the design's one empty entry
    QCOMPARE(w.separators()->itemIndex(), 2);
    QVERIFY(w.dialogs->infos().isEmpty());
    const QStringList errors = w.dialogs->errors();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(cannotRead(w.path(HelpText))), qPrintable(errors[0]));
    QVERIFY2(errors[0].size() > cannotRead(w.path(HelpText)).size(), qPrintable(errors[0])); // with the reason
}

// The folder may be written, the file not: the box names the file, the table and the old
// list stay as they were.
void TestFailures::readOnlyListFile()
{
    WindowInFolder w;
    QVERIFY(w.show());
    ShownWindow::type(w.uid(), QStringLiteral("0123456789"));
    ShownWindow::type(w.uid(), QStringLiteral("00FFA1B2C3"));
    QCOMPARE(w.entries(), 2);
    const QStringList tableBefore = w.cells();
    writeFile(w.path(QStringLiteral("Liste.txt")), "alte Liste\r\n");
    w.dialogs->setNextFileName(w.path(QStringLiteral("Liste.txt")));
    {
        const Refused file(w.path(QStringLiteral("Liste.txt")), Refused::ReadOnlyFile);
        w.saveButton()->click();
    }
    QVERIFY(w.dialogs->infos().isEmpty());
    const QStringList errors = w.dialogs->errors();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QDir::toNativeSeparators(w.path(QStringLiteral("Liste.txt")))), qPrintable(errors[0]));
    QCOMPARE(w.entries(), 2);
    QCOMPARE(w.cells(), tableBefore);
    QCOMPARE(w.read(QStringLiteral("Liste.txt")), QByteArray("alte Liste\r\n"));
    // No temporary file left beside it; the recovery file of the running window is its own.
    QStringList files = QDir(w.dir.path()).entryList(QDir::Files | QDir::Hidden);
    files.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("LUMO_Wiederherstellung_")); });
    QCOMPARE(files, QStringList{QStringLiteral("Liste.txt")});
}

// Files of an earlier run are read at the start; a folder that has turned read-only by the
// close shows both boxes, lets the window close and leaves both files byte for byte.
void TestFailures::readOnlyProgramFolderKeepsTheOldFiles()
{
    QTemporaryDir folder;
    {
        WindowInFolder first(folder.path());
        QVERIFY(first.show());
        fieldBox(first.form, 2)->setChecked(true);
        QVERIFY(first.form.close());
        QVERIFY(first.dialogs->messages.isEmpty());
    }
    WindowInFolder w(folder.path());
    const QByteArray oldSettings = w.read(SettingsFile);
    const QByteArray oldFont = w.read(HelpFont);
    QVERIFY(w.show());
    QVERIFY(fieldBox(w.form, 2)->isChecked());
    fieldBox(w.form, 2)->setChecked(false);
    ShownWindow::choose(w.separators(), 3);
    {
        const Refused readOnly(folder.path(), Refused::ReadOnlyFolder);
        QVERIFY(w.form.close());
    }
    QVERIFY(!w.form.isVisible());
    const QStringList errors = w.dialogs->errors();
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors[0].contains(HelpFont), qPrintable(errors[0]));
    QVERIFY2(errors[1].contains(SettingsFile), qPrintable(errors[1]));
    QCOMPARE(w.read(SettingsFile), oldSettings);
    QCOMPARE(w.read(HelpFont), oldFont);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left behind
}

// "Als Datei sichern" onto a file system that takes no byte more: the box names the file and the
// system's reason, the list that was there keeps its bytes, no half file stays, and the entries
// still count as unsaved, so closing asks.
void TestFailures::exportOntoAFullDiskKeepsTheEntriesUnsaved()
{
    const SmallFileSystem disk;
    if (!disk.isMounted()) QSKIP("no file system of its own can be mounted here (only root may)");
    WindowInFolder w;
    QVERIFY(w.show());
    for (const char* uid : {"0123456789", "00FFA1B2C3", "0000000001", "1A2B3C4D5E", "FFFFFFFFFF"})
        ShownWindow::type(w.uid(), QString::fromLatin1(uid));
    QCOMPARE(w.entries(), 5);
    const QString list = disk.filePath(QStringLiteral("Liste.txt"));
    writeFile(list, "alte Liste\r\n");
    QVERIFY(disk.fill());

    w.dialogs->setNextFileName(list);
    w.saveButton()->click();
    QVERIFY(w.dialogs->infos().isEmpty());
    const QStringList errors = w.dialogs->errors();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QDir::toNativeSeparators(list)), qPrintable(errors[0]));
    QVERIFY2(errors[0].endsWith(QStringLiteral("No space left on device")), qPrintable(errors[0]));
    QCOMPARE(readFile(list), QByteArray("alte Liste\r\n"));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("Fuellung"), QStringLiteral("Liste.txt")}));

    w.dialogs->setNextSaveAnswer(lumo::UserDialogs::SaveAnswer::Cancel);
    QVERIFY(!w.form.close());
    QCOMPARE(w.dialogs->saveQuestionTexts().size(), 1);
    QVERIFY2(w.dialogs->saveQuestionTexts()[0].contains(QStringLiteral("5 Einträge")),
             qPrintable(w.dialogs->saveQuestionTexts()[0]));
    w.dialogs->setNextSaveAnswer(lumo::UserDialogs::SaveAnswer::Discard);
    QVERIFY(w.form.close());
}

// Settings and help font of an earlier run, and a close where no file may grow by a byte: both
// boxes name their file and the system's reason, the window closes, both files keep their bytes.
void TestFailures::closeAtTheFileSizeLimitKeepsTheOldFiles()
{
    QTemporaryDir folder;
    {
        WindowInFolder first(folder.path());
        QVERIFY(first.show());
        QVERIFY(first.form.close());
    }
    WindowInFolder w(folder.path());
    const QByteArray oldSettings = w.read(SettingsFile);
    const QByteArray oldFont = w.read(HelpFont);
    QVERIFY(w.show());
    fieldBox(w.form, 2)->setChecked(!fieldBox(w.form, 2)->isChecked());
    {
        const FileSizeLimit limit(0);
        if (!limit.isSet()) QSKIP("the system here has no file size limit per process");
        QVERIFY(w.form.close());
    }
    const QStringList errors = w.dialogs->errors();
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors[0].contains(HelpFont) && errors[0].endsWith(QStringLiteral("File too large")),
             qPrintable(errors[0]));
    QVERIFY2(errors[1].contains(SettingsFile) && errors[1].endsWith(QStringLiteral("File too large")),
             qPrintable(errors[1]));
    QCOMPARE(w.read(SettingsFile), oldSettings);
    QCOMPARE(w.read(HelpFont), oldFont);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{HelpFont, SettingsFile}));
}

// A recovery record that the file takes only in part (a file size limit, as a full disk does):
// the reason is kept, and once there is room the rest follows with the next records, no byte of it
// twice, so that the file reads back as the table it recorded.
void TestFailures::recoveryRecordTakenInPartGoesOnWhole()
{
    QTemporaryDir folder;
    lumo::RecoveryJournal journal(folder.path() + QLatin1Char('/'));
    QVERIFY2(journal.isOpen(), qPrintable(journal.error()));
    TableEntry first;
    first.runningNumber = 1;
    first.name = QStringLiteral("Probe mit einem langen Namen");
    first.uid = 0x0123456789;
    {
        const FileSizeLimit limit(QFileInfo(journal.path()).size() + 10);
        if (!limit.isSet()) QSKIP("the system here has no file size limit per process");
        journal.tookOver(0, first);
        journal.flush();
    }
    QVERIFY2(journal.error().contains(QStringLiteral("File too large")), qPrintable(journal.error()));
    TableEntry second;
    second.runningNumber = 2;
    second.uid = 0x00FFA1B2C3;
    journal.tookOver(1, second);
    journal.flush();
    QString error;
    const std::optional<lumo::RecoveredChanges> recovered = lumo::readRecoveryFile(readFile(journal.path()), error);
    QVERIFY2(recovered, qPrintable(error));
    QCOMPARE(recovered->entries(), 2);
    QCOMPARE(recovered->changes.at(0).entry.name, first.name);
    QCOMPARE(recovered->changes.at(1).entry.uid, second.uid);
}

void TestFailures::oversizedSettings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("one line of 10 MB") << failures::oneLineSettings();
    QTest::newRow("10 MB of random bytes") << failures::randomSettings();
}

// Nothing in the file is a valid setting: the window opens with the values it has without the
// file. At the close every byte of the file stays, and the written keys follow it.
void TestFailures::oversizedSettings()
{
    QFETCH(QByteArray, bytes);
    // None of the three sections may occur in the input except the empty InListe header of the
    // one-line file, or the case would test something else.
    const lumo::IniFile input(bytes);
    for (const char16_t* key : {u"Top", u"Left", u"Width", u"Height"}) {
        QVERIFY(!input.value(u"Form", key));
        QVERIFY(!input.value(u"Formhilfe", key));
    }
    for (const lumo::TickKey& tick : lumo::TickKeys)
        QVERIFY(!input.value(u"InListe", tick.key));
    QVERIFY(!input.value(u"InListe", u"trenner"));

    WindowInFolder reference;
    QVERIFY(reference.show());
    WindowInFolder w;
    writeFile(w.path(SettingsFile), bytes);
    QVERIFY(w.show());
    QVERIFY(w.dialogs->messages.isEmpty());
    for (int n = 1; n <= 16; ++n)
        QCOMPARE(fieldBox(w.form, n)->isChecked(), n == 1 || n == 4);
    QCOMPARE(w.separators()->itemIndex(), 0);
    QCOMPARE(w.form.outerGeometry().size(), reference.form.outerGeometry().size());
    QCOMPARE(w.helpWindow()->outerGeometry().size(), reference.helpWindow()->outerGeometry().size());

    fieldBox(w.form, 7)->setChecked(true);
    QVERIFY(w.form.close());
    QVERIFY(w.dialogs->messages.isEmpty());
    const QByteArray after = w.read(SettingsFile);
    QVERIFY(after.startsWith(bytes));
    QVERIFY2(after.size() - bytes.size() < 1000, qPrintable(QString::number(after.size() - bytes.size())));
    const lumo::IniFile written(after);
    for (const char16_t* key : {u"Top", u"Left", u"Width", u"Height"}) {
        QVERIFY(written.value(u"Form", key));
        QVERIFY(written.value(u"Formhilfe", key));
    }
    for (const lumo::TickKey& tick : lumo::TickKeys)
        QVERIFY(written.value(u"InListe", tick.key));
    QCOMPARE(written.value(u"InListe", u"wert8"), QStringLiteral("1"));
    QCOMPARE(written.value(u"InListe", u"wert2"), QStringLiteral("0"));
    QCOMPARE(written.value(u"InListe", u"trenner"), QStringLiteral("0"));
}

void TestFailures::largeHelpText()
{
    qsizetype lineCount = 0;
    const QByteArray text = failures::largeHelpText(lineCount);
    WindowInFolder w;
    writeFile(w.path(HelpText), text);
    QVERIFY(w.show());
    QVERIFY(w.dialogs->messages.isEmpty());
    QVERIFY(control<QPushButton>(w.form, "BitBtnHilfe")->isEnabled());
    const QStringList shown = w.helpShown();
    QCOMPARE(shown.size(), lineCount);
    QCOMPARE(shown.first(),
             QStringLiteral("Zeile 1: Übernehmen schreibt den Eintrag in die Tabelle, größer als die Anzeige."));
    QVERIFY(shown.last().startsWith(QStringLiteral("Zeile %1: ").arg(lineCount)));
    QVERIFY(w.form.close());
    QVERIFY(w.dialogs->messages.isEmpty());
    QCOMPARE(w.read(HelpText), text); // never written
}

// Some twenty million empty lines: every one is an entry, and the help window opens on them and
// scrolls to the last.
void TestFailures::helpTextOfLineEndsOnly()
{
    WindowInFolder w;
    writeFile(w.path(HelpText), failures::helpLineEnds());
    QVERIFY(w.show());
    QVERIFY(w.dialogs->messages.isEmpty());
    QVERIFY(control<QPushButton>(w.form, "BitBtnHilfe")->isEnabled());
    lumo::TFormHilfe* help = w.helpWindow();
    QListView* list = nullptr;
    int last = -1;
    ModalAnswer modal([&](QWidget* dialog) {
        QCOMPARE(dialog, help);
        list = helpList(*help);
        QVERIFY(list);
        last = list->model()->rowCount() - 1;
        QCOMPARE(qsizetype(last + 1), failures::TwentyMegabytes);
        QCOMPARE(list->model()->index(last, 0).data().toString(), QString());
        list->setCurrentIndex(list->model()->index(last, 0));
        list->scrollToBottom();
        const QRect lastEntry = list->visualRect(list->currentIndex());
        QVERIFY(lastEntry.isValid());
        QVERIFY(list->viewport()->rect().contains(lastEntry));
        help->close();
    });
    QTest::mouseClick(control<QPushButton>(w.form, "BitBtnHilfe"), Qt::LeftButton);
    QVERIFY_MODAL_ANSWERED(modal);
    QCOMPARE(list->currentIndex().row(), last);
    QVERIFY(w.form.close());
    QVERIFY(w.dialogs->messages.isEmpty());
}

QTEST_MAIN(TestFailures)
#include "test_failures.moc"
