// The converter window with the files beside the program: the list file export, the settings
// file read at start and written at close, the help and donation buttons, and the failure
// handling of set-up and shut-down. Every test has its own program folder.
#include "help_lines.h"
#include "modal_answer.h"
#include "window_in_folder.h"

#include "window/formcompanion.h"
#include "window/formhilfe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QPushButton>

#include <memory>
#include <stdexcept>
#include <utility>

using namespace lumo;

namespace {

// Stands in for the help window and the files: records the steps the window calls, in order,
// and lets one of them throw.
class StepRecorder final : public FormCompanion {
public:
    // The argument names the one step that is to throw. A name that matches no step would let
    // every step succeed, so the data rows have to spell the method names exactly.
    explicit StepRecorder(QString throwing) : throwing_(std::move(throwing)) {}

    QString createHelpWindow() override { return step(QStringLiteral("createHelpWindow")); }
    QString loadHelpText() override { return step(QStringLiteral("loadHelpText")); }
    QString loadHelpFont() override { return step(QStringLiteral("loadHelpFont")); }
    QString readSettings() override { return step(QStringLiteral("readSettings")); }
    QString saveHelpFont() override { return step(QStringLiteral("saveHelpFont")); }
    QString writeSettings() override { return step(QStringLiteral("writeSettings")); }
    // Recorded directly and not through step(), so this one cannot throw even if it is named.
    void destroyHelpWindow() override { steps << QStringLiteral("destroyHelpWindow"); }
    void showHelp() override {}
    void openDonationPage() override {}

    QStringList steps;

private:
    // The name goes into the list before the throw, so a throwing step is recorded like the others
    // and one expected list serves every data row.
    QString step(const QString& name)
    {
        steps << name;
        // The step's name is part of the exception text, so the box can be traced to its step:
        // readSettings gives "Speicher voll in readSettings".
        if (name == throwing_) throw std::runtime_error("Speicher voll in " + name.toStdString());
        return {};
    }

    QString throwing_;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the test of the same name. The tests build their own window, so none relies on what another
// left behind.
class TestWindowFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportList_data();
    void exportList();
    void exportWritesEditedCellsInTheCodePage();
    void exportCancelledOrEmpty();
    void exportToUnwritableTarget_data();
    void exportToUnwritableTarget();
    void exportIntoReadOnlyFolderKeepsTheOldFile();
    void firstStartWritesEveryFile();
    void settingsReadAtStartAndWrittenAtClose();
    void noSeparatorChosen();
    void helpButton();
    void helpButtonWithoutHelpText();
    void donationButton();
    void buttonsHandTheFocusBack_data();
    void buttonsHandTheFocusBack();
    void failedStartUpStepLetsTheOthersRun();
    void throwingStepShowsItsBoxAndTheOthersRun_data();
    void throwingStepShowsItsBoxAndTheOthersRun();
    void unwritableFilesAtClose();
    void readOnlyProgramFolderAtClose();
    void qtTextsAreGerman();
};

// Every line ends in CRLF, and the separator also follows the last field: fields 1 and 4 of the
// first entry with item 0, the semicolon, give "1;0123456789;". The separator column is the item's
// index in the radio group: 0 semicolon, 1 tab, 2 comma, 3 blank.
void TestWindowFiles::exportList_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<int>("separator");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("design ticks, semicolon")
        << QList<int>{1, 4} << 0 << QByteArray("1;0123456789;\r\n2;00FFA1B2C3;\r\n");
    // The second entry has no value in field 2. Between two written fields the empty one keeps its
    // separator, hence the two tabs after the 2.
    QTest::newRow("fields 1 to 4, tab") << QList<int>{1, 2, 3, 4} << 1
                                        << QByteArray("1\t4711\tProbe\t0123456789\t\r\n2\t\tTest\t00FFA1B2C3\t\r\n");
    // Here the empty field 2 would open the second line, and nothing is written for it, not even
    // the comma, so that line starts with the UID.
    QTest::newRow("fields 2 and 4, comma")
        << QList<int>{2, 4} << 2 << QByteArray("4711,0123456789,\r\n00FFA1B2C3,\r\n");
    // Field 5 is the UID without its first two digits: 0123456789 becomes 23456789, and 00FFA1B2C3
    // becomes FFA1B2C3.
    QTest::newRow("COM Lock, blank") << QList<int>{5} << 3 << QByteArray("23456789 \r\nFFA1B2C3 \r\n");
}

void TestWindowFiles::exportList()
{
    QFETCH(QList<int>, ticked);
    QFETCH(int, separator);
    QFETCH(QByteArray, file);
    WindowInFolder w;
    QVERIFY(w.show());
    w.addExampleEntries();
    w.tickOnly(ticked);
    // Item 0 is not clicked, so the semicolon row also checks that a first start has it chosen
    // already.
    if (separator != 0) ShownWindow::choose(w.separators(), separator);
    const QString target = w.path(QStringLiteral("Export.txt"));
    // The answer has to be in place before the click, because the save dialog is asked for while
    // the click is handled. With no name set, the dialog counts as cancelled.
    w.dialogs->setNextFileName(target);

    QTest::mouseClick(w.saveButton(), Qt::LeftButton);
    QCOMPARE(w.dialogs->saveQuestions.size(), 1);
    // The proposal is Liste.txt in the program folder, whatever name is then chosen. The name is
    // appended directly, so folder() has to end in a separator.
    QCOMPARE(w.dialogs->saveQuestions.front().proposedPath, w.form.folder() + QStringLiteral("Liste.txt"));
    QCOMPARE(w.dialogs->infos(), QStringList{QStringLiteral("Es wurden 2 Einträge gespeichert")});
    QVERIFY(w.dialogs->errors().isEmpty());
    QCOMPARE(w.read(QStringLiteral("Export.txt")), file);
}

void TestWindowFiles::exportWritesEditedCellsInTheCodePage()
{
    WindowInFolder w;
    QVERIFY(w.show());
    w.addEntry(1, QString(), QStringLiteral("Jäger"), QStringLiteral("0123456789"));
    // Model columns count from 0, so column 3 is field 4, the UID. The five digits typed here are
    // filled up with zeros on the left to ten, 0000012345, and the list file below shows the
    // edited value.
    QVERIFY(w.table().setData(w.table().index(0, 3), QStringLiteral("12345")));
    w.tickOnly({3, 4});
    w.dialogs->setNextFileName(w.path(QStringLiteral("Liste.txt")));
    w.saveButton()->click();
    QCOMPARE(w.dialogs->infos(), QStringList{QStringLiteral("Es wurden 1 Einträge gespeichert")});
    // The umlaut is the single byte E4, as in code page 1252. UTF-8 would need two bytes for it.
    QCOMPARE(w.read(QStringLiteral("Liste.txt")), QByteArray("J\xE4ger;0000012345;\r\n"));
}

void TestWindowFiles::exportCancelledOrEmpty()
{
    WindowInFolder w;
    QVERIFY(w.show());
    // Cancelled: no message, no file.
    w.saveButton()->click();
    // The file name is asked for even though the table is still empty. That there is nothing to
    // save is found out after a name has been chosen.
    QCOMPARE(w.dialogs->saveQuestions.size(), 1);
    QVERIFY(w.dialogs->messages.isEmpty());
    QVERIFY(!QFile::exists(w.path(QStringLiteral("Liste.txt"))));

    // Nothing in the table: the message, and a file of that name stays as it was.
    QVERIFY(w.write(QStringLiteral("Liste.txt"), "alt\r\n"));
    w.dialogs->setNextFileName(w.path(QStringLiteral("Liste.txt")));
    w.saveButton()->click();
    // The name was accepted, but with no entries the target must not be opened for writing, since
    // that alone would empty the old file.
    QCOMPARE(w.dialogs->infos(), QStringList{QStringLiteral("Es wurde nichts gespeichert")});
    QCOMPARE(w.read(QStringLiteral("Liste.txt")), QByteArray("alt\r\n"));
}

void TestWindowFiles::exportToUnwritableTarget_data()
{
    QTest::addColumn<QString>("target");
    // The folder "fehlt" is never created, so the path leads nowhere. Both targets end in
    // Liste.txt, which lets one check of the error text serve both rows.
    QTest::newRow("folder missing") << "fehlt/Liste.txt";
    QTest::newRow("target is a folder") << "Liste.txt";
}

void TestWindowFiles::exportToUnwritableTarget()
{
    QFETCH(QString, target);
    WindowInFolder w;
    QVERIFY(w.show());
    w.addExampleEntries();
    // A folder by the target's name, with a file in it that must survive.
    QVERIFY(QDir(w.dir.path()).mkpath(QStringLiteral("Liste.txt")));
    QVERIFY(w.write(QStringLiteral("Liste.txt/drin.txt"), "bleibt"));
    w.dialogs->setNextFileName(w.path(target));

    w.saveButton()->click();
    QVERIFY(w.dialogs->infos().isEmpty());
    QCOMPARE(w.dialogs->errors().size(), 1);
    QVERIFY2(w.dialogs->errors().front().contains(QStringLiteral("Liste.txt")),
             qPrintable(w.dialogs->errors().front()));
    // A failed export must leave the table whole, so the operator can try again with another
    // target. In cell() row 0 is the header, so row 2 is the second entry and column 2 its name.
    QCOMPARE(w.entries(), 2);
    QCOMPARE(w.cell(2, 2), QStringLiteral("Test"));
    QCOMPARE(w.read(QStringLiteral("Liste.txt/drin.txt")), QByteArray("bleibt"));
}

void TestWindowFiles::exportIntoReadOnlyFolderKeepsTheOldFile()
{
    WindowInFolder w;
    QVERIFY(w.show());
    w.addExampleEntries();
    QVERIFY(w.write(QStringLiteral("Liste.txt"), "alte Liste\r\n"));
    w.dialogs->setNextFileName(w.path(QStringLiteral("Liste.txt")));
    {
        // The object lives just for the click: its destructor has run before the old file is read
        // back and before the temporary folder is removed.
        const Refused folder(w.dir.path(), Refused::ReadOnlyFolder);
        w.saveButton()->click();
    }
    QVERIFY(w.dialogs->infos().isEmpty());
    QCOMPARE(w.dialogs->errors().size(), 1);
    QVERIFY2(w.dialogs->errors().front().contains(QStringLiteral("Liste.txt")),
             qPrintable(w.dialogs->errors().front()));
    // An error box alone would not be enough. The old bytes must still be there, so a failed
    // export may not have emptied the target first.
    QCOMPARE(w.read(QStringLiteral("Liste.txt")), QByteArray("alte Liste\r\n"));
    QCOMPARE(w.entries(), 2);
}

void TestWindowFiles::firstStartWritesEveryFile()
{
    WindowInFolder w;
    QVERIFY(w.show());
    QVERIFY(w.dialogs->messages.isEmpty());
    QVERIFY(w.form.close());
    QVERIFY(w.dialogs->messages.isEmpty());

    // Splitting at the line feed leaves the carriage return at the end of each line, which is why
    // the lines compared below end in \r.
    const QList<QByteArray> lines = w.read(SettingsFile).split('\n');
    // Section headers and blank lines hold no equals sign, so this counts the keys alone.
    const auto keys = std::count_if(lines.begin(), lines.end(), [](const QByteArray& l) { return l.contains('='); });
    QCOMPARE(keys, 25);
    QVERIFY(lines.contains("wert1=1\r"));
    // The key numbers are not the field numbers throughout: wert5 is the tick of field 4, so wert1
    // and wert5 are the two design ticks, fields 1 and 4.
    QVERIFY(lines.contains("wert5=1\r"));
    QVERIFY(lines.contains("wert2=0\r"));
    QVERIFY(lines.contains("trenner=0\r"));
    QCOMPARE(w.read(QStringLiteral("hilfe.fnt")).size(), 532);
    // Closing the window also destroys the help window, so there is none left to find.
    QVERIFY(!w.helpWindow());

    // Shown and closed once more, the window leaves the files as they are.
    const QByteArray written = w.read(SettingsFile);
    w.form.show();
    QVERIFY(w.form.close());
    QCOMPARE(w.read(SettingsFile), written);
}

void TestWindowFiles::settingsReadAtStartAndWrittenAtClose()
{
    WindowInFolder w;
    // Values a hand edit can leave: wert2=2 is neither 0 nor 1, trenner=7 lies beyond the last
    // separator, wert1 is missing, and [Fremd] is a section the window does not know. None of them
    // may raise a box.
    const QByteArray before =
        "; von Hand\r\n[InListe]\r\nwert2=2\r\nwert4=1\r\nwert5=0\r\nwert17=1\r\ntrenner=7\r\n"
        "[Form]\r\nTop=40\r\nLeft=30\r\nWidth=600\r\nHeight=700\r\n[Fremd]\r\nSchluessel=Wert\r\n";
    QVERIFY(w.write(SettingsFile, before));
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    QVERIFY(w.dialogs->messages.isEmpty());
    // Field 1 keeps its design tick because wert1 is missing, field 2 is ticked because any value
    // but 0 counts (here 2), and field 16 follows wert17. Field 4 follows wert5=0 and loses its
    // design tick. wert4=1 ticks no box at all.
    for (int n = 1; n <= 16; ++n)
        QCOMPARE(fieldBox(form, n)->isChecked(), n == 1 || n == 2 || n == 16);
    // 7 is brought down to the last item, 3, the blank.
    QCOMPARE(w.separators()->itemIndex(), 3);
    QCOMPARE(form.outerGeometry(), QRect(30, 40, 600, 700));

    fieldBox(form, 2)->setChecked(false);
    fieldBox(form, 12)->setChecked(true);
    ShownWindow::choose(w.separators(), 1);
    form.setOuterGeometry(QRect(50, 60, 620, 710));
    QVERIFY(form.close());
    QVERIFY(w.dialogs->messages.isEmpty());
    const QByteArray after = w.read(SettingsFile);
    // The close changes values within the existing file and does not write it afresh: the comment
    // line, the unknown section and the unused wert4 survive. Field 12 is stored under wert10, a
    // key the file did not have before.
    for (const char* line : {"; von Hand\r\n", "wert2=0\r\n", "wert4=1\r\n", "wert10=1\r\n", "trenner=1\r\n",
                             "Top=60\r\nLeft=50\r\nWidth=620\r\nHeight=710\r\n", "[Fremd]\r\nSchluessel=Wert\r\n"})
        QVERIFY2(after.contains(line), line);
}

void TestWindowFiles::noSeparatorChosen()
{
    WindowInFolder w;
    // Any number below 0 is meant to show as no choice, index -1. It is written back as -1,
    // neither as the -5 that was read nor as the default 0.
    QVERIFY(w.write(SettingsFile, "[InListe]\r\ntrenner=-5\r\n"));
    QVERIFY(w.show());
    QCOMPARE(w.separators()->itemIndex(), -1);
    for (QAbstractButton* item : w.separators()->buttons())
        QVERIFY(!item->isChecked());
    // The list then uses the semicolon, and the file keeps the missing choice.
    w.addExampleEntries();
    w.dialogs->setNextFileName(w.path(QStringLiteral("Liste.txt")));
    w.saveButton()->click();
    QCOMPARE(w.read(QStringLiteral("Liste.txt")), QByteArray("1;0123456789;\r\n2;00FFA1B2C3;\r\n"));
    QVERIFY(w.form.close());
    QVERIFY(w.read(SettingsFile).contains("trenner=-1\r\n"));
}

void TestWindowFiles::helpButton()
{
    WindowInFolder w;
    // The text starts with the UTF-8 byte order mark, and C3 BC is a UTF-8 "ü". The lines compared
    // below must show the letter and no trace of the mark.
    QVERIFY(w.write(QStringLiteral("hilfe.txt"), "\xEF\xBB\xBFHilfe f\xC3\xBCr lumo\r\nZweite Zeile\r\n"));
    QVERIFY(w.show());
    QVERIFY(control<QPushButton>(w.form, "BitBtnHilfe")->isEnabled());
    lumo::TFormHilfe* help = w.helpWindow();
    QVERIFY(help);
    // The help window is made when the main window starts, but it stays hidden until the button is
    // pressed.
    QVERIFY(!help->isVisible());

    // Set up before the click, because the click does not return while the modal help window is
    // open; the lambda works on the window in the meantime and closes it.
    ModalAnswer modal([&](QWidget* dialog) {
        QCOMPARE(dialog, help);
        QCOMPARE(helpLines(*help), (QStringList{QStringLiteral("Hilfe für lumo"), QStringLiteral("Zweite Zeile")}));
        QListView* list = helpList(*help);
        list->setCurrentIndex(list->model()->index(1, 0));
        help->close();
    });
    QTest::mouseClick(control<QPushButton>(w.form, "BitBtnHilfe"), Qt::LeftButton);
    // A failed comparison inside the lambda leaves just the lambda, and a lambda that never ran
    // would compare nothing. This check makes sure that the help window did come up.
    QVERIFY_MODAL_ANSWERED(modal);
    // Hidden, not destroyed: the selection stays for the next showing.
    QCOMPARE(w.helpWindow(), help);
    QVERIFY(!help->isVisible());
    QCOMPARE(helpList(*help)->currentIndex().row(), 1);
}

void TestWindowFiles::helpButtonWithoutHelpText()
{
    WindowInFolder w;
    QVERIFY(w.show());
    // A missing help text is no error: the button is disabled and no box appears, unlike the
    // damaged font file in failedStartUpStepLetsTheOthersRun.
    QVERIFY(!control<QPushButton>(w.form, "BitBtnHilfe")->isEnabled());
    QVERIFY(w.dialogs->messages.isEmpty());
    QVERIFY(w.form.close());
    // The help window's place is written all the same.
    QVERIFY(w.read(SettingsFile).contains("[Formhilfe]\r\nTop="));
}

void TestWindowFiles::donationButton()
{
    WindowInFolder w;
    QVERIFY(w.show());
    QTest::mouseClick(control<QPushButton>(w.form, "BitBtnSpenden"), Qt::LeftButton);
    // The fake dialogs record the address, so no browser is started by the test.
    QCOMPARE(w.dialogs->openedUrls, QList<QUrl>{QUrl(QStringLiteral(LUMO_DONATION_URL))});
    // Whatever the browser does, nothing is shown.
    w.dialogs->setNextOpenUrlResult(false);
    QTest::mouseClick(control<QPushButton>(w.form, "BitBtnSpenden"), Qt::LeftButton);
    QVERIFY(w.dialogs->messages.isEmpty());
}

// A button pressed with the mouse, or with Return while it has the focus, does its work and
// hands the focus back to the input field of the mode, where the next card read is taken over
// and its Return presses no button.
void TestWindowFiles::buttonsHandTheFocusBack_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("fileName"); // the answer to the save dialog, empty to cancel
    // The effect selects the checks after the press. "asked" matches none of the branches there,
    // so that row expects no message and an unchanged table, and its save question is counted by
    // the button's name.
    QTest::addColumn<QString>("effect");
    const QString save = QStringLiteral("ButtonAlsDateiSichern");
    const QString remove = QStringLiteral("ButtonLetztenEintragLoeschen");
    const QString help = QStringLiteral("BitBtnHilfe");
    const QString donate = QStringLiteral("BitBtnSpenden");
    const QString deleted = QStringLiteral("deleted");
    const QString shown = QStringLiteral("help shown");
    const QString opened = QStringLiteral("page opened");
    const QString saved = QStringLiteral("saved");
    const QString list = QStringLiteral("Liste.txt");
    QTest::newRow("Als Datei sichern, saved") << save << false << 0 << list << saved;
    QTest::newRow("Als Datei sichern, cancelled") << save << false << 0 << QString() << QStringLiteral("asked");
    QTest::newRow("Als Datei sichern, folder missing")
        << save << false << 0 << QStringLiteral("fehlt/Liste.txt") << QStringLiteral("error");
    QTest::newRow("Als Datei sichern in ZK-20 mode") << save << false << 1 << list << saved;
    QTest::newRow("letzten Eintrag löschen") << remove << false << 0 << QString() << deleted;
    QTest::newRow("letzten Eintrag löschen in IK3-13 mode") << remove << false << 3 << QString() << deleted;
    QTest::newRow("Hilfe") << help << false << 0 << QString() << shown;
    QTest::newRow("Spenden in IK2-13 mode") << donate << false << 2 << QString() << opened;
    QTest::newRow("Return on Übernehmen")
        << QStringLiteral("ButtonUebernehmen") << true << 0 << QString() << QStringLiteral("taken over");
    QTest::newRow("Return on Als Datei sichern") << save << true << 0 << list << saved;
    QTest::newRow("Return on letzten Eintrag löschen") << remove << true << 1 << QString() << deleted;
    QTest::newRow("Return on Hilfe") << help << true << 0 << QString() << shown;
    QTest::newRow("Return on Spenden") << donate << true << 0 << QString() << opened;
}

void TestWindowFiles::buttonsHandTheFocusBack()
{
    QFETCH(QString, button);
    QFETCH(bool, byReturn);
    QFETCH(int, mode);
    QFETCH(QString, fileName);
    QFETCH(QString, effect);
    // One complete number for each input mode, indexed by the mode: ten hex digits for the UID,
    // twenty digits for ZK-20 and thirteen for each of the two IK modes.
    static const QStringList numbers{QStringLiteral("0123456789"), QStringLiteral("08001204100214060901"),
                                     QStringLiteral("0004886718345"), QStringLiteral("0553054824081")};
    WindowInFolder w;
    QVERIFY(w.write(HelpText, "Hilfe\r\n"));
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    if (mode != 0) ShownWindow::choose(w.inputModes(), mode);
    QLineEdit* input = inputEdit(form, mode);
    // One entry in the table, or for "Übernehmen" one waiting for it.
    w.nameTicked()->setChecked(effect == QStringLiteral("taken over"));
    // With the name box off, a complete number is taken over by itself and the table holds 1
    // entry. With it on, the number waits for the button and the table still holds 0.
    ShownWindow::type(input, numbers[mode]);
    const int entries = w.entries();
    if (!fileName.isEmpty()) w.dialogs->setNextFileName(w.path(fileName));
    // Filled in for the help rows alone, and declared out here so that it is still alive when the
    // button is pressed further down.
    std::unique_ptr<ModalAnswer> closesHelp;
    if (effect == QStringLiteral("help shown"))
        closesHelp = std::make_unique<ModalAnswer>([&](QWidget* dialog) { QCOMPARE(dialog, w.helpWindow()); });

    auto* pressed = w.find<QPushButton>(qPrintable(button));
    QVERIFY(pressed && pressed->isEnabled());
    if (byReturn) {
        pressed->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pressed, Qt::Key_Return);
    } else {
        QTest::mouseClick(pressed, Qt::LeftButton);
    }
    if (closesHelp) QVERIFY_MODAL_ANSWERED(*closesHelp);
    if (effect == QStringLiteral("saved"))
        QCOMPARE(w.dialogs->infos(), QStringList{QStringLiteral("Es wurden 1 Einträge gespeichert")});
    else if (effect == QStringLiteral("error"))
        QCOMPARE(w.dialogs->errors().size(), 1);
    else
        QVERIFY(w.dialogs->messages.isEmpty());
    QCOMPARE(w.dialogs->saveQuestions.size(), button == QStringLiteral("ButtonAlsDateiSichern") ? 1 : 0);
    QCOMPARE(w.dialogs->openedUrls.size(), button == QStringLiteral("BitBtnSpenden") ? 1 : 0);
    // Taking over turns 0 entries into 1 and deleting turns 1 into 0. Saving, help and donation
    // leave the table alone.
    const int change = effect == QStringLiteral("deleted") ? -1 : effect == QStringLiteral("taken over") ? 1 : 0;
    QCOMPARE(w.entries(), entries + change);

    // Back in the window, as the window manager activates it when a dialog has gone.
    form.activateWindow();
    // A widget reports the focus only while its window is active, so the check below would fail
    // too early without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(input->hasFocus(), qPrintable(focus ? focus->objectName() : QStringLiteral("no focus")));
    // After the "Übernehmen" row the name box is still on, and the next read would wait for the
    // button. Off, the read is taken over at once in every row.
    w.nameTicked()->setChecked(false);
    const qsizetype questions = w.dialogs->saveQuestions.size() + w.dialogs->openedUrls.size();
    // The keys go to whatever widget has the focus, as those of a card reader do, and not to the
    // input field by name. A focus left on a button would show up here.
    QTest::keyClicks(QApplication::focusWidget(), numbers[mode]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // One more than after the press. The deletion rows go 1, 0, 1, and the "Übernehmen" row goes
    // 0, 1, 2; a Return that pressed a button or took the number over twice would break the count.
    QCOMPARE(w.entries(), entries + change + 1);
    QCOMPARE(w.dialogs->saveQuestions.size() + w.dialogs->openedUrls.size(), questions);
}

void TestWindowFiles::failedStartUpStepLetsTheOthersRun()
{
    WindowInFolder w;
    QVERIFY(w.write(QStringLiteral("hilfe.txt"), "Hilfe\r\n"));
    // Far shorter than the 532 bytes the window itself writes, so loading the font has to fail.
    QVERIFY(w.write(QStringLiteral("hilfe.fnt"), QByteArray(100, '\0')));
    // The settings are read after the help font, so item 2 being chosen below proves that the
    // start went on past the failure.
    QVERIFY(w.write(SettingsFile, "[InListe]\r\ntrenner=2\r\n"));
    QVERIFY(w.show());
    QCOMPARE(w.dialogs->errors().size(), 1);
    QVERIFY2(w.dialogs->errors().front().contains(QStringLiteral("hilfe.fnt")),
             qPrintable(w.dialogs->errors().front()));
    // The settings after the failed font were read, and the window is ready for typing.
    QCOMPARE(w.separators()->itemIndex(), 2);
    QVERIFY(w.form.isVisible());
    QVERIFY(w.uid()->hasFocus());
    QVERIFY(control<QPushButton>(w.form, "BitBtnHilfe")->isEnabled());
}

void TestWindowFiles::throwingStepShowsItsBoxAndTheOthersRun_data()
{
    QTest::addColumn<QString>("step");
    // destroyHelpWindow is left out, since the recorder never lets it throw.
    for (const char* step :
         {"createHelpWindow", "loadHelpText", "loadHelpFont", "readSettings", "saveHelpFont", "writeSettings"})
        QTest::newRow(step) << QString::fromLatin1(step);
}

// A step that throws instead of returning its error: its box shows what went wrong, every
// other step still runs, and the window still opens and closes.
void TestWindowFiles::throwingStepShowsItsBoxAndTheOthersRun()
{
    QFETCH(QString, step);
    ShownWindow w;
    StepRecorder steps(step);
    // The companion has to be set before the window is shown, because the first steps, from
    // createHelpWindow to readSettings, run at the start.
    w.form.setCompanion(&steps);
    QVERIFY(w.show());
    QVERIFY(w.uid()->hasFocus());
    QVERIFY(w.form.close());
    QVERIFY(!w.form.isVisible());
    // The same list for every row: the thrown step is in it, those after it follow in their usual
    // order, and destroyHelpWindow comes last, when nothing needs the help window any more.
    QCOMPARE(steps.steps, (QStringList{QStringLiteral("createHelpWindow"), QStringLiteral("loadHelpText"),
                                       QStringLiteral("loadHelpFont"), QStringLiteral("readSettings"),
                                       QStringLiteral("saveHelpFont"), QStringLiteral("writeSettings"),
                                       QStringLiteral("destroyHelpWindow")}));
    // Exactly one box, with the text of the exception and nothing added.
    QCOMPARE(w.dialogs->errors(), QStringList{QStringLiteral("Speicher voll in ") + step});
    QVERIFY(w.dialogs->infos().isEmpty());
    // The recorder was declared after the window and is destroyed before it, so the form must let
    // go of the pointer while it is still valid.
    w.form.setCompanion(nullptr);
}

void TestWindowFiles::unwritableFilesAtClose()
{
    WindowInFolder w;
    QVERIFY(w.show());
    // Folders where the help font and the settings file should go cannot be written as files.
    QVERIFY(QDir(w.dir.path()).mkpath(QStringLiteral("hilfe.fnt")));
    // Both folders are made after the start. Made earlier, they would already be in the way when
    // the font and the settings are read.
    QVERIFY(QDir(w.dir.path()).mkpath(SettingsFile));
    QVERIFY(w.form.close());
    QVERIFY(!w.form.isVisible());
    const QStringList errors = w.dialogs->errors();
    // One box for each file, in the order of the steps: the help font is saved before the
    // settings. The first failure does not keep the second file from being tried.
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors[0].contains(QStringLiteral("hilfe.fnt")), qPrintable(errors[0]));
    QVERIFY2(errors[1].contains(SettingsFile), qPrintable(errors[1]));
    QVERIFY(!w.helpWindow());
}

void TestWindowFiles::readOnlyProgramFolderAtClose()
{
    WindowInFolder w;
    QVERIFY(w.show());
    {
        // The scope covers the close alone, so the folder can be listed afterwards and removed at
        // the end of the test.
        const Refused folder(w.dir.path(), Refused::ReadOnlyFolder);
        QVERIFY(w.form.close());
        QVERIFY(!w.form.isVisible());
    }
    const QStringList errors = w.dialogs->errors();
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors[0].contains(HelpFont), qPrintable(errors[0]));
    QVERIFY2(errors[1].contains(SettingsFile), qPrintable(errors[1]));
    // Neither file, nor a temporary one.
    QCOMPARE(QDir(w.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Qt's own texts come from the translation the program carries, wherever Qt is installed.
void TestWindowFiles::qtTextsAreGerman()
{
    // QTEST_MAIN supplies its own main(), so the test has to install the translation itself, and
    // before the menu is built, since the menu's texts are translated at that moment.
    QVERIFY(lumo::installGermanQtTexts());
    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu returns. Declared after the edit, it
    // is also deleted before it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QString undo = menu->actions().first()->text();
    // Compared by its beginning, because the action's text may go on with the keyboard shortcut.
    QVERIFY2(undo.startsWith(QStringLiteral("&Rückgängig")), qPrintable(undo));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Speichern unter"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

// QTEST_MAIN creates the QApplication that the widgets need. The .moc file is included because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestWindowFiles)
#include "test_window_files.moc"
