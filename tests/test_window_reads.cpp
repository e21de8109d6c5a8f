// Card reads in the converter window, offscreen: the reads that come while a box about a bad read
// is open, the focus after a click, the same card read twice, the status line and the keys.
#include "help_lines.h"
#include "test_window_fixture.h"
#include "transponder_examples.h"

#include "window/formhilfe.h"
#include "window/heldreads.h"
#include "window/listtakeover.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QListView>
#include <QMimeData>
#include <QRadioButton>

using namespace lumo;

namespace {

// Stands in for the operator's boxes like FakeDialogs and, while a box about a bad read is open,
// lets a card reader type the next of `reads` ("\n" being its Return), as a reader at full speed
// does before anyone has seen the box.
class ReaderTypingIntoBoxes final : public lumo::UserDialogs {
public:
    ReaderTypingIntoBoxes(FakeDialogs& fake, const QStringList& reads) : fake_(fake), reads_(reads) {}

    void information(QWidget* parent, const QString& text) override
    {
        fake_.information(parent, text);
        typeNextRead();
    }
    void error(QWidget* parent, const QString& text) override
    {
        fake_.error(parent, text);
        typeNextRead();
    }
    void report(QWidget* parent, const QString& text, const QString& details) override
    {
        fake_.report(parent, text, details);
        typeNextRead();
    }
    SaveAnswer askToSave(QWidget* parent, const QString& text) override
    {
        typeNextRead();
        return fake_.askToSave(parent, text);
    }
    bool confirm(QWidget* parent, const QString& text, const QString& details, const QString& accept,
                 const QString& reject) override
    {
        typeNextRead();
        return fake_.confirm(parent, text, details, accept, reject);
    }
    QString saveFileName(QWidget* parent, const QString& proposed, const QString& filter) override
    {
        return fake_.saveFileName(parent, proposed, filter);
    }
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override
    {
        return fake_.chooseFont(parent, initial);
    }
    bool openUrl(const QUrl& url) override { return fake_.openUrl(url); }

    // The fake that the window's fixture installed, kept while these boxes stand in for it.
    std::unique_ptr<lumo::UserDialogs> replaced;

private:
    void typeNextRead()
    {
        if (reads_.isEmpty()) return;
        for (const QChar c : reads_.takeFirst()) {
            QWidget* receiver = QApplication::focusWidget();
            if (c == u'\n')
                QTest::keyClick(receiver, Qt::Key_Return);
            else if (c == u'\t')
                QTest::keyClick(receiver, Qt::Key_Tab);
            else
                QTest::keyClicks(receiver, QString(c));
        }
    }

    FakeDialogs& fake_;
    QStringList reads_;
};

void installReader(ShownWindow& w, const QStringList& readsDuringBoxes)
{
    auto boxes = std::make_unique<ReaderTypingIntoBoxes>(*w.dialogs, readsDuringBoxes);
    ReaderTypingIntoBoxes* installed = boxes.get();
    installed->replaced = lumo::setUserDialogs(std::move(boxes));
}

// The UIDs of the entries, in the order of the table.
QStringList uidColumn(const ShownWindow& w)
{
    QStringList uids;
    for (int r = 1; r <= w.entries(); ++r)
        uids << w.cell(r, lumo::FieldUid - 1);
    return uids;
}

// Reads typed one after another into the input field that has the focus, with a Return each;
// between two reads the window does what it has been waiting for.
void read(const QStringList& numbers)
{
    for (const QString& number : numbers) {
        QTest::keyClicks(QApplication::focusWidget(), number);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
}

} // namespace

class TestWindowReads : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void badReadKeepsTheReadsAfterIt_data();
    void badReadKeepsTheReadsAfterIt();
    void clickKeepsTheKeyboardInTheInputField_data();
    void clickKeepsTheKeyboardInTheInputField();
    void sameCardTwice_data();
    void sameCardTwice();
    void repeatedNumbersOfAListAreNamed();
    void statusBelongsToTheLastAction();
    void saveKeyFromTheInputField();
    void returnOnTheFontButtonOpensTheFontDialog();
    void controlCharactersInAListAreBadLines();
    void tabAfterARead_data();
    void tabAfterARead();
    void aReadWhileTheWindowIsNotActiveWaitsForIt_data();
    void aReadWhileTheWindowIsNotActiveWaitsForIt();
    void aCloseAmidAReadWaitsForTheRest();
    void everyBoxKeepsTheReads_data();
    void everyBoxKeepsTheReads();
    void readsInTheHelpWindowGoIntoTheInputField_data();
    void readsInTheHelpWindowGoIntoTheInputField();
};

void TestWindowReads::badReadKeepsTheReadsAfterIt_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QStringList>("duringBoxes"); // what the reader types while each box is open
    QTest::addColumn<QStringList>("after");       // read once the boxes are closed
    QTest::addColumn<QStringList>("uids");
    QTest::addColumn<int>("boxes");
    using L = QStringList;
    const QString zk20 = Transponder0123456789[2];
    QTest::newRow("wrong character in the UID, next read at once, one after the box")
        << 0 << QStringLiteral("01234567X9") << L{QStringLiteral("00ffa1b2c3\n")} << L{QStringLiteral("0000000001")}
        << L{QStringLiteral("00FFA1B2C3"), QStringLiteral("0000000001")} << 1;
    QTest::newRow("ZK-20 pair above 15, next read at once")
        << 1 << QStringLiteral("08001204100214060916") << L{zk20 + u'\n'} << L{} << L{QStringLiteral("0123456789")}
        << 1;
    QTest::newRow("the read during the box is bad too, the one after it good")
        << 0 << QStringLiteral("01234567X9") << L{QStringLiteral("0123Y56789\n0000000002\n")} << L{}
        << L{QStringLiteral("0000000002")} << 2;
    QTest::newRow("nothing during the box: the bad number is replaced by the next read")
        << 0 << QStringLiteral("01234567X9") << L{} << L{QStringLiteral("0000000003")}
        << L{QStringLiteral("0000000003")} << 1;
}

// A bad read opens its box; the reads typed while it is open go in once it is closed, in order
// and once each, and the bad number is selected so that the next read replaces it.
void TestWindowReads::badReadKeepsTheReadsAfterIt()
{
    QFETCH(int, mode);
    QFETCH(QString, bad);
    QFETCH(QStringList, duringBoxes);
    QFETCH(QStringList, after);
    QFETCH(QStringList, uids);
    QFETCH(int, boxes);
    ShownWindow w;
    QVERIFY(w.show());
    if (mode != 0) ShownWindow::choose(w.inputModes(), mode);
    installReader(w, duringBoxes);
    QLineEdit* input = inputEdit(w.form, mode);
    QCOMPARE(QApplication::focusWidget(), input);

    read({bad});
    QVERIFY(QTest::qWaitFor([&] { return w.dialogs->messages.size() == qsizetype(boxes); }));
    QTRY_COMPARE(w.entries(), int(uids.size() - after.size()));
    if (duringBoxes.isEmpty()) {
        QCOMPARE(input->text(), bad);
        QCOMPARE(input->selectedText(), bad);
    }
    read(after);
    QCOMPARE(uidColumn(w), uids);
    QCOMPARE(int(w.dialogs->messages.size()), boxes);
    QCOMPARE(QApplication::focusWidget(), input);
    QVERIFY(input->text().isEmpty());
}

void TestWindowReads::clickKeepsTheKeyboardInTheInputField_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("item");
    QTest::newRow("\"Eingabe erfolgt in :\", the item already chosen") << QByteArray("RadioGroup1") << 0;
    QTest::newRow("\"Feldtrenner :\", another item") << QByteArray("RadioGroup2") << 2;
    QTest::newRow("\"Feldtrenner :\", the item already chosen") << QByteArray("RadioGroup2") << 0;
    QTest::newRow("\"in Datei\" of the UID") << QByteArray("CheckBoxHex10") << -1;
    QTest::newRow("\"in Datei\" of the name") << QByteArray("CheckBoxName") << -1;
}

// A click on a radio item or an "in Datei" box does what it does, and the next card read still
// goes into the input field; Tab still reaches the control.
void TestWindowReads::clickKeepsTheKeyboardInTheInputField()
{
    QFETCH(QByteArray, control);
    QFETCH(int, item);
    ShownWindow w;
    QVERIFY(w.show());
    QWidget* clicked = nullptr;
    if (item >= 0) {
        auto* group = w.find<RadioGroup>(control.constData());
        ShownWindow::choose(group, item);
        QCOMPARE(group->itemIndex(), item);
        clicked = group->findChildren<QRadioButton*>().at(item);
    } else {
        auto* box = w.find<QCheckBox>(control.constData());
        const bool before = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QCOMPARE(box->isChecked(), !before);
        clicked = box;
    }
    QCOMPARE(QApplication::focusWidget(), w.uid());
    QVERIFY(clicked->focusPolicy() & Qt::TabFocus);

    const bool byButton = w.nameTicked()->isChecked();
    read({QStringLiteral("0123456789")});
    if (byButton) QTest::mouseClick(w.takeOverButton(), Qt::LeftButton);
    QCOMPARE(uidColumn(w), QStringList{QStringLiteral("0123456789")});
}

void TestWindowReads::sameCardTwice_data()
{
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<QString>("editedUid"); // typed into the first row's UID cell before the last read
    QTest::addColumn<QString>("status");
    using L = QStringList;
    const QString a = QStringLiteral("0123456789");
    const QString b = QStringLiteral("00FFA1B2C3");
    QTest::newRow("once") << L{a, b} << QString() << QStringLiteral("Zeile 2 übernommen");
    QTest::newRow("twice in a row") << L{a, a} << QString() << QStringLiteral("Bereits in Zeile 1");
    QTest::newRow("lower case the second time")
        << L{b, a, QStringLiteral("00ffa1b2c3")} << QString() << QStringLiteral("Bereits in Zeile 1");
    QTest::newRow("three times") << L{a, b, a, a} << QString() << QStringLiteral("Bereits in Zeilen 1, 3");
    QTest::newRow("in ZK-20 mode") << L{a, QStringLiteral("zk20:") + Transponder0123456789[2]} << QString()
                                   << QStringLiteral("Bereits in Zeile 1");
    QTest::newRow("after the cell was changed to it") << L{b, a} << a << QStringLiteral("Bereits in Zeile 1");
    QTest::newRow("after the cell was changed away from it") << L{a, a} << b << QStringLiteral("Zeile 2 übernommen");
}

// A card already in the table goes in again, and the status line names the rows it is in.
void TestWindowReads::sameCardTwice()
{
    QFETCH(QStringList, reads);
    QFETCH(QString, editedUid);
    QFETCH(QString, status);
    ShownWindow w;
    QVERIFY(w.show());
    for (qsizetype i = 0; i < reads.size(); ++i) {
        if (i == reads.size() - 1 && !editedUid.isEmpty()) {
            QVERIFY(w.table().setData(w.table().index(0, lumo::FieldUid - 1), editedUid));
            w.uid()->setFocus();
        }
        QString number = reads[i];
        if (number.startsWith(QStringLiteral("zk20:"))) {
            ShownWindow::choose(w.inputModes(), 1);
            number = number.mid(5);
        }
        read({number});
    }
    QCOMPARE(w.entries(), reads.size());
    QCOMPARE(w.statusText(), status);
}

// A list with numbers that are in the table already, or twice in the list: all go in, and the
// account names the repeated ones with their rows.
void TestWindowReads::repeatedNumbersOfAListAreNamed()
{
    ShownWindow w;
    QVERIFY(w.show());
    read({QStringLiteral("0123456789")});
    QGuiApplication::clipboard()->setText(QStringLiteral("0000000001\n0123456789\n0000000001\n"));
    QTest::keyClick(w.uid(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([&] { return w.form.centralWidget()->isEnabled() && !w.dialogs->reports().isEmpty(); }));
    QCOMPARE(w.entries(), 4);
    QCOMPARE(w.dialogs->reports().front(), QStringLiteral("3 von 3 übernommen.\n"
                                                          "Übernommen, aber bereits in der Tabelle:\n"
                                                          "Zeile 2: 0123456789, Bereits in Zeile 1\n"
                                                          "Zeile 3: 0000000001, Bereits in Zeile 2"));
}

// The status line tells what the last action did: a take-over, a deletion, an export each replace
// what an earlier one said.
void TestWindowReads::statusBelongsToTheLastAction()
{
    ShownWindow w;
    QVERIFY(w.show());
    QGuiApplication::clipboard()->setText(QStringLiteral("0000000001\n0000000002\n"));
    QTest::keyClick(w.uid(), Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(w.form.centralWidget()->isEnabled());
    QCOMPARE(w.statusText(), QStringLiteral("2 von 2 übernommen"));
    read({QStringLiteral("0000000003")});
    QCOMPARE(w.statusText(), QStringLiteral("Zeile 3 übernommen"));
    QTest::mouseClick(w.deleteLastButton(), Qt::LeftButton);
    QCOMPARE(w.statusText(), QStringLiteral("Zeile 3 gelöscht"));
    w.dialogs->setNextFileName(w.dir.filePath(QStringLiteral("liste.txt")));
    QTest::mouseClick(w.saveButton(), Qt::LeftButton);
    QCOMPARE(w.statusText(), QStringLiteral("Es wurden 2 Einträge gespeichert"));
}

// Ctrl+S in the input field does what "Als Datei sichern" does, and the next read goes into the
// input field again.
void TestWindowReads::saveKeyFromTheInputField()
{
    ShownWindow w;
    QVERIFY(w.show());
    read({QStringLiteral("0123456789")});
    const QString path = w.dir.filePath(QStringLiteral("liste.txt"));
    w.dialogs->setNextFileName(path);
    QTest::keyClick(w.uid(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.dialogs->saveQuestions.size(), std::size_t(1));
    QVERIFY(QFile::exists(path));
    QCOMPARE(QApplication::focusWidget(), w.uid());
}

// Return on the focused font button opens the font dialog, as Space does.
void TestWindowReads::returnOnTheFontButtonOpensTheFontDialog()
{
    FakeDialogsGuard dialogs;
    lumo::TFormHilfe help;
    help.show();
    help.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&help));
    QPushButton* fontButton = helpFontButton(help);
    fontButton->setFocus();
    QTest::keyClick(fontButton, Qt::Key_Return);
    QCOMPARE(dialogs->fontQuestions.size(), std::size_t(1));
    QVERIFY(help.isVisible());
}

// A dropped file with a zero byte or another control character in a line: that line is a bad line
// named for it, and the lines after it go in.
void TestWindowReads::controlCharactersInAListAreBadLines()
{
    ShownWindow w;
    QVERIFY(w.show());
    const QString path = w.dir.filePath(QStringLiteral("liste.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("0000000001\r\n00000\0"
                          "00002\r\n0000000003\x1b\r\n0000000004\r\n",
                          50));
    file.close();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QList<lumo::ListSource> sources = lumo::DroppedLists(data);
    QCOMPARE(sources.size(), 1);
    QCOMPARE(sources.front().lines.size(), 4);
    QVERIFY(sources.front().lines[1].contains(QChar(0)));
    QCOMPARE(lumo::ListProblemText(lumo::ReadListLine(lumo::InputForm::Uid, sources.front().lines[1])),
             QStringLiteral("Steuerzeichen"));
    QCOMPARE(lumo::ListProblemText(lumo::ReadListLine(lumo::InputForm::Uid, sources.front().lines[2])),
             QStringLiteral("Steuerzeichen"));
    QVERIFY(lumo::ReadListLine(lumo::InputForm::Uid, sources.front().lines[3]).reading);
}

void TestWindowReads::tabAfterARead_data()
{
    QTest::addColumn<QList<int>>("gapsMs"); // before each key of a number and its Tab: 0 for a reader
    QTest::addColumn<bool>("shift");        // Shift+Tab
    QTest::addColumn<int>("reads");
    QTest::addColumn<bool>("focusStays"); // in the input field; else the Tab moved it
    const auto gaps = [](int key, int tab, int stallAt = -1, int stall = 0) {
        QList<int> gaps(KeyPace::ReaderKeys + 1, key);
        gaps.front() = 0;
        gaps.back() = tab;
        if (stallAt >= 0) gaps[stallAt] = stall;
        return gaps;
    };
    QTest::newRow("a reader's Tab after each of three reads") << gaps(0, 0) << false << 3 << true;
    // lumo or the system busy for a moment amid the read, as under Wine on a loaded machine
    QTest::newRow("a reader's read with a stall of three key gaps inside")
        << gaps(0, 0, 5, 3 * KeyPace::ReaderGapMs) << false << 2 << true;
    QTest::newRow("the operator's Tab after a pause") << gaps(0, 2 * KeyPace::FollowMs) << false << 1 << false;
    QTest::newRow("a number typed by hand, Tab at once") << gaps(2 * KeyPace::ReaderGapMs, 0) << false << 1 << false;
    // the fastest hand: a burst of its last keys and the Tab at a reader's pace, the rest not
    QList<int> burst = gaps(4 * KeyPace::ReaderGapMs, KeyPace::ReaderGapMs / 2);
    for (int k = KeyPace::ReaderKeys - 2; k < KeyPace::ReaderKeys; ++k)
        burst[k] = KeyPace::ReaderGapMs / 2;
    QTest::newRow("a number by hand ending in a fast burst with the Tab") << burst << false << 1 << false;
    QTest::newRow("Shift+Tab at once after a read") << gaps(0, 0) << true << 1 << false;
}

// A Tab at a reader's pace right after the number ends the read as Return does: each read is a row
// of its own with its running number and nothing else typed. A person's Tab moves the focus on.
void TestWindowReads::tabAfterARead()
{
    QFETCH(QList<int>, gapsMs);
    QFETCH(bool, shift);
    QFETCH(int, reads);
    QFETCH(bool, focusStays);
    ShownWindow w;
    QVERIFY(w.show());
    QLineEdit* input = w.uid();
    QStringList uids;
    for (int r = 1; r <= reads; ++r) {
        uids << QStringLiteral("%1").arg(r, 10, 10, QLatin1Char('0'));
        for (int k = 0; k < uids.back().size(); ++k) {
            if (gapsMs[k] > 0) QTest::qWait(gapsMs[k]);
            QTest::keyClick(input, uids.back()[k].toLatin1());
        }
        if (gapsMs.back() > 0) QTest::qWait(gapsMs.back());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, shift ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(uidColumn(w), uids);
    QCOMPARE(QApplication::focusWidget() == input, focusStays);
    for (int r = 1; r <= reads; ++r) {
        QCOMPARE(w.cell(r, 0), QString::number(r));
        QCOMPARE(w.cell(r, 1), QString());
        QCOMPARE(w.cell(r, 2), QString());
    }
}

void TestWindowReads::aReadWhileTheWindowIsNotActiveWaitsForIt_data()
{
    QTest::addColumn<bool>("closed"); // the window asked to close before it has the keyboard again
    QTest::newRow("the window gets the keyboard again") << false;
    QTest::newRow("the window is asked to close first") << true;
}

// The system may still send a read to the input field while the window is losing or regaining the
// keyboard: the read waits, and goes in once the window has the keyboard again, or before the
// window closes, where it is one of the entries that the close asks about.
void TestWindowReads::aReadWhileTheWindowIsNotActiveWaitsForIt()
{
    QFETCH(bool, closed);
    ShownWindow w;
    QVERIFY(w.show());
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTest::keyClicks(w.uid(), QStringLiteral("0123456789"));
    QTest::keyClick(w.uid(), Qt::Key_Return);
    QCOMPARE(w.entries(), 0);
    if (closed) {
        w.dialogs->setNextSaveAnswer(lumo::UserDialogs::SaveAnswer::Cancel);
        QVERIFY(!w.form.close());
        QCOMPARE(w.dialogs->messages.size(), 1);
        QCOMPARE(w.dialogs->messages.front().kind, FakeDialogs::Kind::SaveQuestion);
    } else {
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
    }
    QTRY_COMPARE(uidColumn(w), QStringList{QStringLiteral("0123456789")});
    if (!closed) QCOMPARE(QApplication::focusWidget(), w.uid());
}

// The system may deliver a request to close (Wine does: a message that overtakes the keys queued)
// while a read is only partly in: the rest of it comes in first, and the close asks about it.
void TestWindowReads::aCloseAmidAReadWaitsForTheRest()
{
    ShownWindow w;
    QVERIFY(w.show());
    QTest::keyClicks(w.uid(), QStringLiteral("01234567"));
    for (const auto& [key, text] : {std::pair{Qt::Key_8, "8"}, {Qt::Key_9, "9"}, {Qt::Key_Return, "\r"}})
        QCoreApplication::postEvent(w.uid(),
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text)));
    w.dialogs->setNextSaveAnswer(lumo::UserDialogs::SaveAnswer::Cancel);
    QVERIFY(!w.form.close());
    QCOMPARE(uidColumn(w), QStringList{QStringLiteral("0123456789")});
    QCOMPARE(w.dialogs->messages.size(), 1);
    QCOMPARE(w.dialogs->messages.front().kind, FakeDialogs::Kind::SaveQuestion);
    QCOMPARE(w.uid()->text(), QString());
}

void TestWindowReads::everyBoxKeepsTheReads_data()
{
    QTest::addColumn<QString>("box");
    for (const char* box : {"information", "error", "report", "askToSave", "confirm"})
        QTest::newRow(box) << QString::fromLatin1(box);
}

// Whichever box or question of the window is open, a reader's keys neither land in the input field
// meanwhile nor answer it; they go in once it is closed, in order and once each, Tab ending a read
// as Return does.
void TestWindowReads::everyBoxKeepsTheReads()
{
    QFETCH(QString, box);
    ShownWindow w;
    QVERIFY(w.show());
    installReader(w, {QStringLiteral("0000000001\n0000000002\t0000000003")});
    w.dialogs->setNextSaveAnswer(lumo::UserDialogs::SaveAnswer::Cancel);
    w.dialogs->setNextConfirmation(true);
    lumo::UserDialogs& seam = lumo::userDialogs();
    if (box == u"information")
        seam.information(&w.form, QStringLiteral("Es wurden 2 Einträge gespeichert"));
    else if (box == u"error")
        seam.error(&w.form, QStringLiteral("Fehler"));
    else if (box == u"report")
        seam.report(&w.form, QStringLiteral("3 von 3 übernommen."), QString());
    else if (box == u"askToSave")
        QCOMPARE(seam.askToSave(&w.form, QStringLiteral("Speichern?")), lumo::UserDialogs::SaveAnswer::Cancel);
    else
        QVERIFY(seam.confirm(&w.form, QStringLiteral("Wiederherstellen?"), QString(), QStringLiteral("&Ja"),
                             QStringLiteral("&Nein")));
    QCOMPARE(w.entries(), 0);
    QTRY_COMPARE(uidColumn(w), (QStringList{QStringLiteral("0000000001"), QStringLiteral("0000000002"),
                                            QStringLiteral("0000000003")}));
    QCOMPARE(QApplication::focusWidget(), w.uid());
    QCOMPARE(w.dialogs->messages.size(), 1);
}

void TestWindowReads::readsInTheHelpWindowGoIntoTheInputField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("keyMs");
    QTest::addColumn<QStringList>("uids");
    QTest::addColumn<int>("line"); // the help line chosen afterwards
    using L = QStringList;
    const QString a = QStringLiteral("0123456789");
    const QString b = QStringLiteral("00FFA1B2C3");
    QTest::newRow("reads with Return") << QStringLiteral("0123456789\n00ffa1b2c3\n") << 0 << L{a, b} << 0;
    QTest::newRow("reads with Tab") << QStringLiteral("0123456789\t00ffa1b2c3\t") << 0 << L{a, b} << 0;
    QTest::newRow("reads without a terminator") << QStringLiteral("012345678900ffa1b2c3") << 0 << L{a, b} << 0;
    QTest::newRow("a person's type-ahead") << QStringLiteral("de") << 2 * KeyPace::ReaderGapMs << L{} << 2;
    QTest::newRow("type-ahead of hex digits, by hand")
        << QStringLiteral("0815") << 2 * KeyPace::ReaderGapMs << L{} << 3;
}

// With the help window in front, a reader's number goes into the converter window's input field
// as if typed there; a person's keys in the help window do what they do there.
void TestWindowReads::readsInTheHelpWindowGoIntoTheInputField()
{
    QFETCH(QString, typed);
    QFETCH(int, keyMs);
    QFETCH(QStringList, uids);
    QFETCH(int, line);
    ShownWindow w;
    QVERIFY(w.show());
    lumo::TFormHilfe help(&w.form);
    help.setLines({QStringLiteral("Hilfe"), QStringLiteral("Bedienung"), QStringLiteral("Der Leser"),
                   QStringLiteral("0815 Karten")});
    help.show();
    QListView* list = helpList(help);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    help.activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), list);
    for (const QChar c : typed) {
        if (c == u'\n' || c == u'\t') {
            QTest::keyClick(list, c == u'\n' ? Qt::Key_Return : Qt::Key_Tab);
            continue;
        }
        QTest::keyClicks(list, QString(c), {}, keyMs);
    }
    QTRY_COMPARE(uidColumn(w), uids);
    QTRY_COMPARE(list->currentIndex().row(), line);
    QVERIFY(help.isVisible());
    QCOMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), qMin(line + 1, 3));
}

QTEST_MAIN(TestWindowReads)
#include "test_window_reads.moc"
