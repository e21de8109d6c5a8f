#include "fake_dialogs.h"
#include "modal_answer.h"

#include "window/dialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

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

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
