#include "fake_dialogs.h"
#include "modal_answer.h"

#include "window/dialogs.h"
#include "window/heldreads.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

using namespace lumo;

using namespace Qt::StringLiterals;

namespace {

// The text the box's label shows, as a screen reader reads it: markup in a rich text is not
// shown, so it is not part of it.
QString shownText(QMessageBox* box)
{
    auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s);
    if (!label) return u"<no label>"_s;
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(label);
    return shown ? shown->text(QAccessible::Name) : u"<not accessible>"_s;
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void realBoxes_data();
    void realBoxes();
    void boxesCentredOnTheScreen_data();
    void boxesCentredOnTheScreen();
    void fakeAnswersInOrderAndCancelsWhenEmpty();
    void guardRestoresPreviousDialogs();
    void readerNeitherClosesNorAnswersABox_data();
    void readerNeitherClosesNorAnswersABox();
};

void TestDialogs::realBoxes_data()
{
    QTest::addColumn<bool>("isError");
    QTest::addColumn<QString>("title");
    QTest::newRow("information") << false << u"Informationen"_s;
    QTest::newRow("error") << true << u"Fehler"_s;
}

// The real boxes: the right title, the text exactly as given (markup shown as typed, since
// file names and reasons come from outside), one OK button and a picture, but no standard icon
// (which would make Windows play its alert sound).
void TestDialogs::realBoxes()
{
    QFETCH(bool, isError);
    QFETCH(QString, title);
    lumo::setUserDialogs(nullptr);

    const QString text = u"<b>Datei</b> C:\\Liste.txt: Zugriff verweigert"_s;
    ModalAnswer modal([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(shownText(box), text);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QVERIFY(!box->iconPixmap().isNull());
        box->accept();
    });
    if (isError)
        lumo::userDialogs().error(nullptr, text);
    else
        lumo::userDialogs().information(nullptr, text);
    QVERIFY_MODAL_ANSWERED(modal);
}

void TestDialogs::boxesCentredOnTheScreen_data()
{
    realBoxes_data();
}

// A box belongs to the window it was opened for (above it, modal to it) but is centred on the
// screen, wherever that window stands.
void TestDialogs::boxesCentredOnTheScreen()
{
    QFETCH(bool, isError);
    lumo::setUserDialogs(nullptr);
    QWidget owner;
    owner.setGeometry(20, 30, 300, 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    ModalAnswer modal([&](QWidget* dialog) {
        QCOMPARE(dialog->parentWidget(), &owner);
        const QPoint middle = owner.screen()->availableGeometry().center();
        QVERIFY2((dialog->frameGeometry().center() - middle).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                                .arg(dialog->x())
                                .arg(dialog->y())
                                .arg(dialog->width())
                                .arg(dialog->height())));
    });
    if (isError)
        lumo::userDialogs().error(&owner, u"Fehler beim Schreiben"_s);
    else
        lumo::userDialogs().information(&owner, u"Es wurden 2 Einträge gespeichert"_s);
    QVERIFY_MODAL_ANSWERED(modal);
}

void TestDialogs::fakeAnswersInOrderAndCancelsWhenEmpty()
{
    FakeDialogsGuard dialogs;
    dialogs->setNextFileName(u"/tmp/a.txt"_s);
    dialogs->setNextFileName(u"/tmp/b.txt"_s);
    dialogs->setNextFont(QFont(u"Arial"_s, 12));

    auto& seam = lumo::userDialogs();
    QCOMPARE(seam.saveFileName(nullptr, u"/x/Liste.txt"_s, QString()), u"/tmp/a.txt"_s);
    QCOMPARE(seam.saveFileName(nullptr, u"/y/Liste.txt"_s, QString()), u"/tmp/b.txt"_s);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"save-file dialog"_s));
    QCOMPARE(seam.saveFileName(nullptr, u"/z/Liste.txt"_s, QString()), QString());
    QCOMPARE(dialogs->saveQuestions.size(), 3);
    QCOMPARE(dialogs->saveQuestions[1].proposedPath, u"/y/Liste.txt"_s);

    QCOMPARE(seam.chooseFont(nullptr, QFont())->family(), u"Arial"_s);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"font dialog"_s));
    QVERIFY(!seam.chooseFont(nullptr, QFont()));
    QCOMPARE(dialogs->unanswered, 2);

    seam.information(nullptr, u"Es wurde nichts gespeichert"_s);
    QCOMPARE(dialogs->infos(), QStringList{u"Es wurde nichts gespeichert"_s});
}

void TestDialogs::guardRestoresPreviousDialogs()
{
    auto outer = std::make_unique<FakeDialogs>();
    FakeDialogs* outerSeen = outer.get();
    auto previous = lumo::setUserDialogs(std::move(outer));
    {
        FakeDialogsGuard inner;
        lumo::userDialogs().information(nullptr, u"innen"_s);
        QCOMPARE(inner->infos(), QStringList{u"innen"_s});
    }
    lumo::userDialogs().information(nullptr, u"außen"_s);
    QCOMPARE(outerSeen->infos(), QStringList{u"außen"_s});
    lumo::setUserDialogs(std::move(previous));
}

void TestDialogs::readerNeitherClosesNorAnswersABox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("key"); // the operator's, after the reads and a pause
    QTest::addColumn<int>("answer");  // what the question returned
    using Save = lumo::UserDialogs::SaveAnswer;
    QTest::newRow("information box, Return") << u"information"_s << u"Return"_s << 0;
    QTest::newRow("information box, Escape") << u"information"_s << u"Escape"_s << 0;
    QTest::newRow("close question, Return saves") << u"askToSave"_s << u"Return"_s << int(Save::Save);
    QTest::newRow("close question, N") << u"askToSave"_s << u"n"_s << int(Save::Discard);
    QTest::newRow("close question, Escape") << u"askToSave"_s << u"Escape"_s << int(Save::Cancel);
    QTest::newRow("recovery question, its letter") << u"confirm"_s << u"w"_s << 1;
    QTest::newRow("recovery question, Return declines") << u"confirm"_s << u"Return"_s << 0;
}

// A real box over a window whose reads are held: a reader's keys (each read with Return or Tab)
// neither close nor answer it, the operator's key after them does, as it always did, and the reads
// go into the window's input field afterwards.
void TestDialogs::readerNeitherClosesNorAnswersABox()
{
    QFETCH(QString, box);
    QFETCH(QString, key);
    QFETCH(int, answer);
    lumo::setUserDialogs(nullptr);
    QWidget window;
    auto* field = new QLineEdit(&window);
    new HeldReads(window, [field] { return field; });
    window.show();
    field->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    ModalAnswer modal([&](QWidget* dialog) {
        const auto typeInto = [](const QString& keys) {
            for (const QChar c : keys) {
                QWidget* focus = QApplication::focusWidget();
                if (c == u'\n' || c == u'\t')
                    QTest::keyClick(focus, c == u'\n' ? Qt::Key_Return : Qt::Key_Tab);
                else
                    QTest::keyClick(focus, c.toLatin1());
            }
        };
        typeInto(u"0123456789\n00ffa1b2c3\t"_s);
        QTest::qWait(HeldReads::SettleMs + 50);
        QVERIFY(dialog->isVisible());
        if (key.size() == 1)
            typeInto(key);
        else
            QTest::keyClick(QApplication::focusWidget(), key == u"Return" ? Qt::Key_Return : Qt::Key_Escape);
        QTRY_VERIFY(!dialog->isVisible());
    });
    int answered = 0;
    lumo::UserDialogs& seam = lumo::userDialogs();
    if (box == u"information")
        seam.information(&window, u"Es wurden 2 Einträge gespeichert"_s);
    else if (box == u"askToSave")
        answered = int(seam.askToSave(&window, u"Sollen sie vor dem Schließen gespeichert werden?"_s));
    else
        answered =
            seam.confirm(&window, u"Wiederherstellen?"_s, QString(), u"&Wiederherstellen"_s, u"Beiseite&legen"_s);
    QVERIFY_MODAL_ANSWERED(modal);
    QCOMPARE(answered, answer);
    QTRY_COMPARE(field->text(), u"012345678900ffa1b2c3"_s);
}

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
