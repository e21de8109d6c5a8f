// Lists of numbers pasted into the converter window's input field or dropped onto the window.
#include "test_window_fixture.h"

#include "conversion/forms.h"
#include "table/autosizegridcolumns.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

using namespace lumo;

namespace {

// Form `field` of the transponder `uid`, as the window shows it.
QString formOf(lumo::UidValue uid, int field)
{
    const std::string_view digits = lumo::FormsOfUid(uid)[field];
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

// The entries and the list file with every field ticked, as the operator ends up with them.
struct Outcome {
    QList<QStringList> rows;
    QList<int> columnWidths;
    int runningNumber = 0;
    QByteArray listFile;
};

Outcome outcomeOf(ShownWindow& w)
{
    Outcome out;
    for (int r = 1; r <= w.entries(); ++r) {
        QStringList row;
        for (int c = 0; c < 16; ++c)
            row << w.cell(r, c);
        out.rows << row;
    }
    const auto* grid = w.grid();
    for (int c = 0; c < 16; ++c)
        out.columnWidths << grid->columnWidth(c);
    out.runningNumber = control<QSpinBox>(w.form, "SpinEdit1")->value();
    for (int n = 1; n <= 16; ++n)
        fieldBox(w.form, n)->setChecked(true);
    const QString path = w.dir.filePath(QStringLiteral("Liste.txt"));
    w.dialogs->setNextFileName(path);
    QTest::mouseClick(w.saveButton(), Qt::LeftButton);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) out.listFile = file.readAll();
    return out;
}

// The numbers typed one after another into the input field of `mode`, each taken over on its own.
Outcome typedOneByOne(int mode, const QStringList& numbers)
{
    ShownWindow w;
    if (!w.show()) return {};
    ShownWindow::choose(w.inputModes(), mode);
    inputEdit(w.form, mode)->setFocus(); // the mode's item may have been chosen already
    for (const QString& number : numbers)
        ShownWindow::type(inputEdit(w.form, mode), number);
    return outcomeOf(w);
}

// The clipboard's text pasted with Ctrl+V into the input field of the current mode.
void pasteWithCtrlV(ShownWindow& w, int mode, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(inputEdit(w.form, mode), Qt::Key_V, Qt::ControlModifier);
}

// Until the list is in: the window takes input again.
bool listIsIn(ShownWindow& w)
{
    return QTest::qWaitFor([&] { return w.form.centralWidget()->isEnabled(); }, 20000);
}

// Drags the data onto a point of the widget and drops it there, as the window system does;
// whether the drop was taken.
bool dropOnto(QWidget* target, QMimeData& data)
{
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

QString report(int takenOver, int lines, const QStringList& refused)
{
    return QStringLiteral("%1 von %2 übernommen.\nNicht übernommen:\n").arg(takenOver).arg(lines) +
           refused.join(QLatin1Char('\n'));
}

} // namespace

class TestWindowList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listGoesInAsTypedOneByOne_data();
    void listGoesInAsTypedOneByOne();
    void pasteGestures_data();
    void pasteGestures();
    void singleLinePastesAsTyped_data();
    void singleLinePastesAsTyped();
    void refusedWhileEntriesWaitForTheButton_data();
    void refusedWhileEntriesWaitForTheButton();
    void droppedFiles();
    void droppedText_data();
    void droppedText();
    void longListLeavesTheWindowResponsive();
    void manyBadLinesInTheDetails();
    void closingStopsTheList();
    void readsDuringAListGoInAfterIt_data();
    void readsDuringAListGoInAfterIt();
};

void TestWindowList::listGoesInAsTypedOneByOne_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("refused");
    const QString zk20 = formOf(0x0123456789, lumo::FieldZk20);
    const QString zk20b = formOf(0xFFFFFFFFFF, lumo::FieldZk20);
    const QString ik213 = formOf(0x0123456789, lumo::FieldIk213);
    const QString ik3 = formOf(0x00FFA1B2C3, lumo::FieldIk313);
    const QString ik3b = formOf(0x0000000001, lumo::FieldIk313);

    QTest::newRow("UID: line ends of every kind, blanks, lower case, empty lines")
        << 0 << QStringLiteral("0123456789\r\n  00ffa1b2c3\t\n\n01 2345 6780\r123\n012345678G\n   \n0000000001\n")
        << QStringList{QStringLiteral("0123456789"), QStringLiteral("00ffa1b2c3"), QStringLiteral("0123456780"),
                       QStringLiteral("0000000001")}
        << QStringList{QStringLiteral("Zeile 5: \"123\": falsche Länge"),
                       QStringLiteral("Zeile 6: \"012345678G\": ungültiges Zeichen")};
    QTest::newRow("ZK-20: a pair above 15, one digit short, a letter, blanks in between")
        << 1
        << zk20 + QStringLiteral("\r\n08001204100214060916\r\n0800120410021406090\r\n0800120410021406090a\r\n ") +
               zk20b.left(4) + QLatin1Char(' ') + zk20b.mid(4) + QStringLiteral(" \r\n")
        << QStringList{zk20, zk20b}
        << QStringList{QStringLiteral("Zeile 2: \"08001204100214060916\": ZK-20-Paar nicht zwischen 00 und 15"),
                       QStringLiteral("Zeile 3: \"0800120410021406090\": falsche Länge"),
                       QStringLiteral("Zeile 4: \"0800120410021406090a\": ungültiges Zeichen")};
    QTest::newRow("IK2-13: a number beyond the largest UID, a sign, a text too long to show whole")
        << 2
        << QStringLiteral("9999999999999\r") + ik213 + QStringLiteral("\r-004886718345\r") + ik213 + QLatin1Char(' ') +
               ik213 + QLatin1Char(' ') + ik213 + QStringLiteral("\r")
        << QStringList{ik213}
        << QStringList{QStringLiteral("Zeile 1: \"9999999999999\": keine UID zu dieser Nummer"),
                       QStringLiteral("Zeile 3: \"-004886718345\": ungültiges Zeichen"),
                       QStringLiteral("Zeile 4: \"0004886718345 0004886718345 0\u2026\": falsche Länge")};
    QTest::newRow("IK3-13: the typed number stays in its field and goes in as typed")
        << 3 << ik3 + QStringLiteral("\n") + ik3b + QStringLiteral("\n9999999999999\nüber\n") << QStringList{ik3, ik3b}
        << QStringList{QStringLiteral("Zeile 3: \"9999999999999\": keine UID zu dieser Nummer"),
                       QStringLiteral("Zeile 4: \"über\": ungültiges Zeichen")};
}

// The table, its column widths, the running number and the list file are those of the good
// numbers typed one after another; the one box names exactly the bad lines.
void TestWindowList::listGoesInAsTypedOneByOne()
{
    QFETCH(int, mode);
    QFETCH(QString, list);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, refused);
    const Outcome expected = typedOneByOne(mode, typed);
    QCOMPARE(expected.rows.size(), typed.size());

    ShownWindow w;
    QVERIFY(w.show());
    ShownWindow::choose(w.inputModes(), mode);
    pasteWithCtrlV(w, mode, list);
    QVERIFY(listIsIn(w));
    const qsizetype lines = typed.size() + refused.size();
    QCOMPARE(w.statusText(), QStringLiteral("%1 von %2 übernommen").arg(typed.size()).arg(lines));
    QCOMPARE(w.dialogs->reports(), QStringList{report(int(typed.size()), int(lines), refused)});
    QVERIFY(w.dialogs->infos().isEmpty() && w.dialogs->errors().isEmpty());
    QVERIFY(inputEdit(w.form, mode)->hasFocus());
    QVERIFY(inputEdit(w.form, mode)->text().isEmpty());
    QVERIFY(!inputEdit(w.form, mode)->isUndoAvailable());

    const Outcome got = outcomeOf(w);
    QCOMPARE(got.rows, expected.rows);
    QCOMPARE(got.columnWidths, expected.columnWidths);
    QCOMPARE(got.runningNumber, expected.runningNumber);
    QVERIFY(!got.listFile.isEmpty());
    QCOMPARE(got.listFile, expected.listFile);
}

void TestWindowList::pasteGestures_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::newRow("Ctrl+V") << QStringLiteral("ctrl+v");
    QTest::newRow("Shift+Insert") << QStringLiteral("shift+insert");
    QTest::newRow("Einfügen in the edit's menu") << QStringLiteral("menu");
}

// Every way of pasting takes the list over, with a number half typed before it left out.
void TestWindowList::pasteGestures()
{
    QFETCH(QString, gesture);
    ShownWindow w;
    QVERIFY(w.show());
    QLineEdit* uid = inputEdit(w.form, 0);
    ShownWindow::type(uid, QStringLiteral("0123"));
    QGuiApplication::clipboard()->setText(QStringLiteral("0000000001\n0000000002\n"));
    if (gesture == QStringLiteral("ctrl+v")) {
        QTest::keyClick(uid, Qt::Key_V, Qt::ControlModifier);
    } else if (gesture == QStringLiteral("shift+insert")) {
        QTest::keyClick(uid, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), uid->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(uid, &menuEvent);
        QMenu* menu = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(paste && paste->isEnabled());
        menu->close();
        paste->trigger();
    }
    QVERIFY(listIsIn(w));
    QCOMPARE(w.entries(), 2);
    QCOMPARE(w.cell(1, 3), QStringLiteral("0000000001"));
    QCOMPARE(w.cell(2, 3), QStringLiteral("0000000002"));
    QCOMPARE(w.statusText(), QStringLiteral("2 von 2 übernommen"));
    QVERIFY(w.dialogs->messages.isEmpty());
    QVERIFY(uid->text().isEmpty());
}

void TestWindowList::singleLinePastesAsTyped_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("field");
    QTest::newRow("a whole UID with its line end") << QStringLiteral("0123456789\r\n") << 1 << QString();
    QTest::newRow("part of a number") << QStringLiteral("01234") << 0 << QStringLiteral("01234");
}

// One line pastes into the field as before: the field's own typing rule, no account.
void TestWindowList::singleLinePastesAsTyped()
{
    QFETCH(QString, clipboard);
    QFETCH(int, entries);
    QFETCH(QString, field);
    ShownWindow w;
    QVERIFY(w.show());
    pasteWithCtrlV(w, 0, clipboard);
    QCOMPARE(w.entries(), entries);
    QCOMPARE(inputEdit(w.form, 0)->text(), field);
    QVERIFY(!w.statusText().contains(QStringLiteral(" von "))); // no list counted
    QVERIFY(w.dialogs->messages.isEmpty());
}

void TestWindowList::refusedWhileEntriesWaitForTheButton_data()
{
    QTest::addColumn<int>("ticked");
    QTest::newRow("personnel number in the file") << int(lumo::FieldPersonalnummer);
    QTest::newRow("name in the file") << int(lumo::FieldName);
}

// The entries would wait for "Übernehmen" one by one: one box says why, nothing goes in.
void TestWindowList::refusedWhileEntriesWaitForTheButton()
{
    QFETCH(int, ticked);
    ShownWindow w;
    QVERIFY(w.show());
    fieldBox(w.form, ticked)->setChecked(true);
    pasteWithCtrlV(w, 0, QStringLiteral("0123456789\n0000000001\n"));
    QVERIFY(listIsIn(w));
    QCOMPARE(w.dialogs->infos(),
             QStringList{QStringLiteral("Eine Liste wird nicht übernommen, solange \"in Datei\" bei "
                                        "Personalnummer oder Name angehakt ist: dann wartet jeder "
                                        "Eintrag auf \"Übernehmen\".")});
    QCOMPARE(w.dialogs->messages.size(), 1);
    QCOMPARE(w.entries(), 0);
    QVERIFY(w.cell(1, 3).isEmpty());
    QCOMPARE(control<QSpinBox>(w.form, "SpinEdit1")->value(), 1);
}

// Files dropped together go in one after another, each read in its own encoding; a file that
// cannot be read is named in the account and the others still go in.
void TestWindowList::droppedFiles()
{
    ShownWindow w;
    QVERIFY(w.show());
    QTemporaryDir files;
    const QString utf16Text = QStringLiteral("0000000002\n");
    const QList<std::pair<QString, QByteArray>> written{
        {QStringLiteral("utf8.txt"), QByteArray("\xEF\xBB\xBF"
                                                "0000000001\r\n\xC3\xBC"
                                                "ber\r\n")},
        {QStringLiteral("utf16.txt"),
         QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(utf16Text.utf16()), utf16Text.size() * 2)},
        {QStringLiteral("ansi.txt"), QByteArray("M\xFCller\r0000000003")},
    };
    QList<QUrl> urls;
    for (const auto& [name, bytes] : written) {
        QFile file(files.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        urls << QUrl::fromLocalFile(file.fileName());
        if (name == QStringLiteral("utf16.txt"))
            urls << QUrl::fromLocalFile(files.filePath(QStringLiteral("fehlt.txt")));
    }
    QMimeData data;
    data.setUrls(urls);
    // Onto the name field, where a file is a list all the same.
    QVERIFY(dropOnto(fieldEdit(w.form, lumo::FieldName), data));
    QVERIFY(QTest::qWaitFor([&] { return !w.statusText().isEmpty(); }));
    QVERIFY(listIsIn(w));

    QCOMPARE(w.entries(), 3);
    for (int r = 1; r <= 3; ++r) {
        QCOMPARE(w.cell(r, 0), QString::number(r));
        QCOMPARE(w.cell(r, 3), QStringLiteral("000000000%1").arg(r));
    }
    QCOMPARE(w.dialogs->reports().size(), 1);
    const QStringList account = w.dialogs->reports().front().split(QLatin1Char('\n'));
    QCOMPARE(account.size(), 5);
    QCOMPARE(account[0], QStringLiteral("3 von 5 übernommen."));
    QCOMPARE(account[2], QStringLiteral("utf8.txt, Zeile 2: \"über\": ungültiges Zeichen"));
    QVERIFY2(account[3].contains(QStringLiteral("fehlt.txt")), qPrintable(account[3]));
    QCOMPARE(account[4], QStringLiteral("ansi.txt, Zeile 1: \"Müller\": ungültiges Zeichen"));
}

void TestWindowList::droppedText_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("name");
    QTest::newRow("onto the UID field") << QStringLiteral("MaskEditHex") << 2 << QString();
    QTest::newRow("onto the table, which takes no drop itself") << QStringLiteral("StringGrid1") << 2 << QString();
    QTest::newRow("onto the name field: one line of the name, as pasted")
        << QStringLiteral("MaskEditName") << 0 << QStringLiteral("0000000001 0000000002");
}

// Lines of text dropped onto the window are a list; onto the name they are the name.
void TestWindowList::droppedText()
{
    QFETCH(QString, target);
    QFETCH(int, entries);
    QFETCH(QString, name);
    ShownWindow w;
    QVERIFY(w.show());
    QWidget* widget = w.form.findChild<QWidget*>(target);
    if (auto* grid = qobject_cast<EntryTableView*>(widget)) widget = grid->viewport();
    QMimeData data;
    data.setText(QStringLiteral("0000000001\n0000000002"));
    QVERIFY(dropOnto(widget, data));
    QVERIFY(QTest::qWaitFor([&] { return !w.statusText().isEmpty(); }, 200) == (entries > 0));
    QVERIFY(listIsIn(w));
    QCOMPARE(w.entries(), entries);
    QCOMPARE(fieldEdit(w.form, lumo::FieldName)->text(), name);
    QVERIFY(w.dialogs->messages.isEmpty());
}

// Thousands of lines go in slices: the event loop runs between them, the table grows and the
// status bar counts as they go, the controls take no input meanwhile, and at the end the table
// is whole, its columns fitted, and the input field has nothing to undo.
void TestWindowList::longListLeavesTheWindowResponsive()
{
    ShownWindow w;
    QVERIFY(w.show());
    constexpr int count = 5000;
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << (i == 2500 ? QStringLiteral("kein UID") : QStringLiteral("%1").arg(i, 10, 16, QLatin1Char('0')));

    struct Seen {
        int entries;
        QString status;
        bool inputEnabled;
        bool dropTaken;
    };
    QList<Seen> seen;
    QTimer probe;
    probe.setInterval(0);
    QMimeData another;
    another.setText(QStringLiteral("0000000001\n0000000002"));
    connect(&probe, &QTimer::timeout, this, [&] {
        if (w.form.centralWidget()->isEnabled()) return; // the list is in: a drop would start another
        const bool dropTaken = dropOnto(w.grid()->viewport(), another);
        seen << Seen{w.entries(), w.statusText(), inputEdit(w.form, 0)->isEnabled(), dropTaken};
    });
    probe.start();
    pasteWithCtrlV(w, 0, lines.join(QStringLiteral("\r\n")));
    QVERIFY(listIsIn(w));
    probe.stop();

    const auto between =
        std::find_if(seen.cbegin(), seen.cend(), [](const Seen& s) { return s.entries > 0 && s.entries < count - 1; });
    QVERIFY2(between != seen.cend(), "no event between the slices");
    QCOMPARE(between->status, QStringLiteral("%1 von %2 übernommen").arg(between->entries).arg(count));
    QVERIFY(!between->inputEnabled);
    QVERIFY(!between->dropTaken);

    QCOMPARE(w.entries(), count - 1);
    QCOMPARE(w.cell(count - 1, 0), QString::number(count - 1));
    QCOMPARE(w.cell(count - 1, 3), QStringLiteral("0000001388"));
    QCOMPARE(w.cell(2500, 3), QStringLiteral("00000009C5"));
    QCOMPARE(w.statusText(), QStringLiteral("%1 von %2 übernommen").arg(count - 1).arg(count));
    QCOMPARE(w.dialogs->reports(),
             QStringList{report(count - 1, count, {QStringLiteral("Zeile 2500: \"kein UID\": ungültiges Zeichen")})});
    const std::vector<int> widths = measuredAgain(*w.grid());
    for (int c = 0; c < 16; ++c)
        QCOMPARE(w.grid()->columnWidth(c), widths[std::size_t(c)]);
    QLineEdit* uid = inputEdit(w.form, 0);
    QVERIFY(uid->isEnabled() && uid->hasFocus() && uid->text().isEmpty());
    QTest::keyClick(uid, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(uid->text().isEmpty());
}

// Beyond twenty bad lines the box's text names the first twenty and how many more there are;
// its details, which the operator can copy whole, name every one.
void TestWindowList::manyBadLinesInTheDetails()
{
    ShownWindow w;
    QVERIFY(w.show());
    QStringList lines{QStringLiteral("0123456789")};
    QStringList refused;
    for (int i = 2; i <= 26; ++i) {
        lines << QStringLiteral("x%1").arg(i);
        refused << QStringLiteral("Zeile %1: \"x%1\": ungültiges Zeichen").arg(i);
    }
    pasteWithCtrlV(w, 0, lines.join(QLatin1Char('\n')));
    QVERIFY(listIsIn(w));
    QCOMPARE(w.dialogs->reports(),
             QStringList{report(1, 26, refused.mid(0, 20)) + QStringLiteral("\n… und 5 weitere, alle unter Details")});
    QCOMPARE(w.dialogs->messages.front().details, refused.join(QLatin1Char('\n')));
}

// Closing the window ends the list where it stands: nothing goes in after the window has
// written its settings.
void TestWindowList::closingStopsTheList()
{
    ShownWindow w;
    QVERIFY(w.show());
    QStringList lines;
    for (int i = 1; i <= 2000; ++i)
        lines << QStringLiteral("%1").arg(i, 10, 16, QLatin1Char('0'));
    pasteWithCtrlV(w, 0, lines.join(QLatin1Char('\n')));
    QVERIFY(QTest::qWaitFor([&] { return w.entries() > 0; }));
    // The entries are not saved: the operator lets them go.
    w.dialogs->setNextSaveAnswer(lumo::UserDialogs::SaveAnswer::Discard);
    QVERIFY(w.form.close());
    const int atClose = w.entries();
    QVERIFY(atClose < 2000);
    QTest::qWait(50);
    QCOMPARE(w.entries(), atClose);
    QCOMPARE(w.dialogs->messages.size(), 1);
    QCOMPARE(w.dialogs->messages.front().kind, FakeDialogs::Kind::SaveQuestion);
}

void TestWindowList::readsDuringAListGoInAfterIt_data()
{
    QTest::addColumn<QStringList>("reads"); // typed between two slices of the list
    QTest::addColumn<QString>("told");      // after the list's count, in the status line
    using L = QStringList;
    QTest::newRow("one read") << L{QStringLiteral("00ffa1b2c3\n")} << QStringLiteral(", danach 1 gelesene Karte");
    QTest::newRow("two reads, one ending with Tab, one with nothing")
        << L{QStringLiteral("00ffa1b2c3\t"), QStringLiteral("0123456789")}
        << QStringLiteral(", danach 2 gelesene Karten");
}

// Card reads while a list goes in are kept and taken over after its last line, in order and once
// each; the summary and the status line say how many.
void TestWindowList::readsDuringAListGoInAfterIt()
{
    QFETCH(QStringList, reads);
    QFETCH(QString, told);
    ShownWindow w;
    QVERIFY(w.show());
    constexpr int count = 2000;
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1").arg(i, 10, 16, QLatin1Char('0'));
    QTimer reader;
    reader.setInterval(0);
    connect(&reader, &QTimer::timeout, this, [&] {
        if (w.form.centralWidget()->isEnabled() || w.entries() == 0) return;
        reader.stop();
        // The window takes no input meanwhile: the keys go to the window itself.
        for (const QString& read : reads)
            for (const QChar c : read) {
                if (c == u'\n' || c == u'\t')
                    QTest::keyClick(&w.form, c == u'\n' ? Qt::Key_Return : Qt::Key_Tab);
                else
                    QTest::keyClicks(&w.form, QString(c));
            }
    });
    reader.start();
    pasteWithCtrlV(w, 0, lines.join(QLatin1Char('\n')));
    QVERIFY(listIsIn(w));
    QVERIFY(!reader.isActive());

    QCOMPARE(w.entries(), count + reads.size());
    QCOMPARE(w.cell(count, 3), QStringLiteral("00000007D0"));
    QCOMPARE(w.cell(count + 1, 0), QString::number(count + 1));
    QCOMPARE(w.cell(count + 1, 3), QStringLiteral("00FFA1B2C3"));
    if (reads.size() > 1) QCOMPARE(w.cell(count + 2, 3), QStringLiteral("0123456789"));
    QCOMPARE(w.statusText(), QStringLiteral("%1 von %1 übernommen").arg(count) + told);
    QCOMPARE(w.dialogs->reports().size(), 1);
    QVERIFY2(w.dialogs->reports().front().startsWith(
                 QStringLiteral("%1 von %1 übernommen.\nDanach übernommen: %2 ").arg(count).arg(reads.size())),
             qPrintable(w.dialogs->reports().front()));
    QLineEdit* uid = inputEdit(w.form, 0);
    QVERIFY(uid->hasFocus() && uid->text().isEmpty());
}

QTEST_MAIN(TestWindowList)
#include "test_window_list.moc"
