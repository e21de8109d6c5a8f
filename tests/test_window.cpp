// The converter window in the offscreen platform: its controls and set-up, the input modes and
// the recalculation while the operator types.
#include "test_window_fixture.h"
#include "transponder_examples.h"

#include "conversion/fields.h"
#include "conversion/forms.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

#include <functional>

using namespace lumo;

namespace {

// Indexed by field number, 1 to 16, so the unused place 0 holds a null pointer and loops must
// start at 1. Place 1 names a spin box, not a line edit, which is why loops that look up line
// edits begin at 2 or later.
const char* const EditNames[17] = {
    nullptr,         "SpinEdit1",     "MaskEditPersonalnummer", "MaskEditName",      "MaskEditHex",   "MaskEditComLok",
    "MaskEditZK20",  "MaskEditZK16",  "MaskEditIK213",          "MaskEditIK2",       "MaskEditIK3",   "MaskEditIS",
    "MaskEditXWert", "MaskEditDorma", "MaskEditActiocon",       "MaskEditELVMaster", "MaskEditUZWert"};
// Runs parallel to EditNames: the same index gives the "in Datei" box of the same field. A field
// added or moved in one array has to move in the other as well.
const char* const BoxNames[17] = {
    nullptr,         "CheckBoxLfdnr", "CheckBoxPersnr",   "CheckBoxName",      "CheckBoxHex10", "CheckBoxComLok",
    "CheckBoxZK20",  "CheckBoxZK16",  "CheckBoxIK213",    "CheckBoxIK2",       "CheckBoxIK3",   "CheckBoxIS",
    "CheckBoxXWert", "CheckBoxDorma", "CheckBoxActiocon", "CheckBoxELVMaster", "CheckBoxUZWert"};

// Takes the caption from the program's own texts instead of a copy, so the label and the table
// heading are held against one source. The number is the field number, starting at 1.
QString caption(int n)
{
    return QString::fromStdU16String(lumo::Text(lumo::ColumnCaption(n)));
}

} // namespace

// The tests build their own windows, so neither entries nor ticked boxes carry over from one to
// the next. They drive the controls by keys and clicks, then read back fields, table cells and the
// messages collected in w.dialogs. A completed number is taken over at once and its input field
// emptied, unless "in Datei" is ticked at the name or personnel number; tests that need the number
// to stay in the field tick one of these first.
class TestWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void setUpLaysOutTheFieldRows();
    void programDirectoryIsTheProgramFilesFolder();
    void controlsAsDesigned();
    void tabOrder();
    void inputLimits();
    void inputModes_data();
    void inputModes();
    void sameModeAgainChangesNothing();
    void everyModeFillsEveryField_data();
    void everyModeFillsEveryField();
    void windowShowsWhatTheConversionsGive();
    void lowerCaseUid();
    void guardStopsShortTextAndOtherFields();
    void invalidInput_data();
    void invalidInput();
    void pasteKeepsOneLine_data();
    void pasteKeepsOneLine();
    void tabLeavesTheTable_data();
    void tabLeavesTheTable();
    void arrowKeysChooseAnItem();
    void takeOverOnlyWhatWasConverted_data();
    void takeOverOnlyWhatWasConverted();
    void takeOverButtonFollowsTheInput_data();
    void takeOverButtonFollowsTheInput();
    void emptiedInputFieldHasNothingToUndo_data();
    void emptiedInputFieldHasNothingToUndo();
    void disabledButtonsLookDisabled();
};

// Sixteen rows of caption, field and "in Datei" box, top to bottom: the three of a row on one
// line, every caption whole and left of the column of fields, the boxes right of the fields.
void TestWindow::setUpLaysOutTheFieldRows()
{
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    const auto place = [&form](const QWidget* widget) { return QRect(widget->mapTo(&form, QPoint()), widget->size()); };

    int previousBottom = -1;
    for (int n = 1; n <= 16; ++n) {
        const QString row = QStringLiteral("field %1").arg(n);
        QLabel* label = w.find<QLabel>(qPrintable(QStringLiteral("L%1").arg(n)));
        QVERIFY2(label, qPrintable(row));
        QCOMPARE(label->property("tag").toInt(), n);
        QCOMPARE(label->text(), caption(n));
        QCOMPARE(w.cell(0, n - 1), caption(n));
        QWidget* field = n == 1 ? static_cast<QWidget*>(control<QSpinBox>(form, "SpinEdit1")) : w.find(EditNames[n]);
        QVERIFY2(field, qPrintable(row));
        if (n > 1) QCOMPARE(field->property("tag").toInt(), n);
        QCheckBox* box = w.find<QCheckBox>(BoxNames[n]);
        QVERIFY2(box, BoxNames[n]);
        QCOMPARE(box->property("tag").toInt(), n);
        QCOMPARE(box->text(), QStringLiteral("in Datei"));
        QCOMPARE(box->isChecked(), n == 1 || n == 4);

        const QRect labelPlace = place(label);
        const QRect fieldPlace = place(field);
        const QRect boxPlace = place(box);
        // One line: the caption's and the box's middle lie within the field's height.
        QVERIFY2(labelPlace.center().y() >= fieldPlace.top(), qPrintable(row));
        QVERIFY2(labelPlace.center().y() <= fieldPlace.bottom(), qPrintable(row));
        QVERIFY2(boxPlace.center().y() >= fieldPlace.top(), qPrintable(row));
        QVERIFY2(boxPlace.center().y() <= fieldPlace.bottom(), qPrintable(row));
        // The caption is whole and ends before the column of fields begins.
        QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(row));
        // Caption and box are as large as their texts ask, no larger.
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(box->size(), box->sizeHint());
        QCOMPARE(fieldPlace.left(), place(control<QSpinBox>(form, "SpinEdit1")).left());
        QVERIFY2(labelPlace.right() < fieldPlace.left(), qPrintable(row));
        QVERIFY2(fieldPlace.right() < boxPlace.left(), qPrintable(row));
        // Below the row before, without touching it.
        QVERIFY2(fieldPlace.top() > previousBottom, qPrintable(row));
        previousBottom = fieldPlace.bottom();
    }

    QCOMPARE(w.entries(), 0);
    QCOMPARE(w.gridRows(), 2);
    QVERIFY(!w.takeOverButton()->isEnabled());
    QVERIFY(w.uid()->hasFocus());
    QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), 1);
    QVERIFY(form.folder().endsWith(QDir::separator()));
    QCOMPARE(QDir(form.folder()).canonicalPath(), QDir(w.dir.path()).canonicalPath());
}

void TestWindow::programDirectoryIsTheProgramFilesFolder()
{
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    // Moves the current directory away before the form is built. Both could be the same folder
    // otherwise, and a form that took the current directory by mistake would pass unnoticed.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // Built directly and not through ShownWindow, whose form works in a temporary folder of its
    // own and so would not show the default.
    TFormHexDinZK form;
    form.show();
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // later tests running in a directory that is deleted with `elsewhere`.
    QDir::setCurrent(before);
    QCOMPARE(form.folder(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')));
}

void TestWindow::controlsAsDesigned()
{
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    QCOMPARE(form.objectName(), QStringLiteral("FormHexDinZK"));
    QCOMPARE(form.windowTitle(), QStringLiteral("EM41xx RFID Lumo V 4 by Moravek"));

    const struct {
        QPushButton* button;
        const char* name;
        QString caption;
        QString hint;
    } buttons[] = {
        {w.takeOverButton(), "ButtonUebernehmen", QStringLiteral("Übernehmen"), QStringLiteral("In die Tabelle !")},
        {w.saveButton(), "ButtonAlsDateiSichern", QStringLiteral("Als Datei sichern"),
         QStringLiteral("Die gewünschten Felder aus der Tabelle")},
        {w.deleteLastButton(), "ButtonLetztenEintragLoeschen", QStringLiteral("letzten Eintrag löschen"),
         QStringLiteral("In der Tabelle")},
        {control<QPushButton>(form, "BitBtnHilfe"), "BitBtnHilfe", QStringLiteral("Hilfe"), QString()},
        {control<QPushButton>(form, "BitBtnSpenden"), "BitBtnSpenden", QStringLiteral("Spenden"), QString()},
    };
    for (const auto& b : buttons) {
        QCOMPARE(w.find<QPushButton>(b.name), b.button);
        QCOMPARE(b.button->text(), b.caption);
        QCOMPARE(b.button->toolTip(), b.hint);
    }
    QCOMPARE(w.grid()->toolTip(),
             QStringLiteral("Kann geändert werden. Hervorgehobener Text kann dann \"kopiert\" werden"));
    QCOMPARE(w.grid(), w.grid());
    QVERIFY(w.find<QWidget>("Panel2"));
    QVERIFY(w.find<QLabel>("Image1"));
    QVERIFY(!w.find<QLabel>("Image1")->pixmap().isNull());
    QVERIFY(w.statusBar());

    const auto items = [](RadioGroup* group) {
        QStringList texts;
        for (QRadioButton* b : group->findChildren<QRadioButton*>())
            texts << b->text();
        return texts;
    };
    QCOMPARE(w.inputModes()->title(), QStringLiteral("Eingabe erfolgt in :"));
    QCOMPARE(items(w.inputModes()),
             (QStringList{QStringLiteral("UID"), QStringLiteral("Honeywell ZK - 20"),
                          QStringLiteral("Honeywell IK2 - 13"), QStringLiteral("Honeywell IK3 - 13")}));
    QCOMPARE(w.separators()->title(), QStringLiteral("Feldtrenner :"));
    QCOMPARE(items(w.separators()), (QStringList{QStringLiteral("Semikolon (;)"), QStringLiteral("Tabulator  (#9)"),
                                                 QStringLiteral("Komma"), QStringLiteral("Leerzeichen")}));
    QCOMPARE(w.inputModes()->itemIndex(), 0);
    QCOMPARE(w.separators()->itemIndex(), 0);

    // Only the running number, personnel number, name and the UID take typing at start.
    for (int n = 2; n <= 16; ++n)
        QCOMPARE(w.find(EditNames[n])->isEnabled(), n <= 4);

    // Made smaller than its content, the window scrolls.
    auto* scroller = w.find<QScrollArea>("ScrollBox");
    QVERIFY(scroller);
    QCOMPARE(scroller->verticalScrollBar()->maximum(), 0);
    form.resize(300, 300);
    QTRY_VERIFY(scroller->verticalScrollBar()->maximum() > 0);
    QVERIFY(scroller->horizontalScrollBar()->maximum() > 0);
}

// Round the window with Tab from the running number and back with Shift+Tab: the controls in
// the window's order, then the sixteen "in Datei" boxes in field order.
void TestWindow::tabOrder()
{
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    QList<QWidget*> cycle{control<QLineEdit>(form, "MaskEditPersonalnummer"),
                          control<QLineEdit>(form, "MaskEditName"),
                          w.uid(),
                          w.inputModes(),
                          w.separators(),
                          w.saveButton(),
                          w.deleteLastButton(),
                          control<QPushButton>(form, "BitBtnHilfe"),
                          control<QPushButton>(form, "BitBtnSpenden"),
                          w.grid()};
    for (int n = 1; n <= 16; ++n)
        cycle << fieldBox(form, n);
    cycle << control<QSpinBox>(form, "SpinEdit1");
    QList<QWidget*> backwards(cycle.rbegin() + 1, cycle.rend());
    backwards << control<QSpinBox>(form, "SpinEdit1");
    for (const auto& [key, expected] : {std::pair{Qt::Key_Tab, cycle}, std::pair{Qt::Key_Backtab, backwards}}) {
        control<QSpinBox>(form, "SpinEdit1")->setFocus();
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            // A radio group takes the focus on its selected button.
            const bool inside = focus == next || next->isAncestorOf(focus);
            QVERIFY2(inside,
                     qPrintable(QStringLiteral("expected %1, got %2").arg(next->objectName(), focus->objectName())));
        }
    }
    // Space on a box reached by Tab ticks it.
    QVERIFY(!w.nameTicked()->isChecked());
    QTest::keyClick(w.nameTicked(), Qt::Key_Space);
    QVERIFY(w.nameTicked()->isChecked());
}

void TestWindow::inputLimits()
{
    ShownWindow w;
    QVERIFY(w.show());
    for (int n = 4; n <= 16; ++n)
        QCOMPARE(w.find(EditNames[n])->maxLength(), lumo::FieldWidth(n));
    const QString longText(300, QLatin1Char('7'));
    ShownWindow::type(control<QLineEdit>(w.form, "MaskEditName"), longText);
    QCOMPARE(control<QLineEdit>(w.form, "MaskEditName")->text(), longText);
    w.nameTicked()->setChecked(true);
    ShownWindow::type(w.uid(), QStringLiteral("0123456789AB"));
    QCOMPARE(w.uid()->text(), QStringLiteral("0123456789"));
}

// The mode is the item's index in RadioGroup1. Mode 0, the UID, has no row because the window
// starts in it and the test returns to it at the end.
void TestWindow::inputModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("inputName");
    QTest::newRow("Honeywell ZK - 20") << 1 << "MaskEditZK20";
    QTest::newRow("Honeywell IK2 - 13") << 2 << "MaskEditIK213";
    QTest::newRow("Honeywell IK3 - 13") << 3 << "MaskEditIK3";
}

void TestWindow::inputModes()
{
    QFETCH(int, mode);
    QFETCH(QString, inputName);
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    w.nameTicked()->setChecked(true);
    ShownWindow::type(w.uid(), QStringLiteral("0123456789"));
    QVERIFY(w.takeOverButton()->isEnabled());
    // Leave something in the new input field, to see it emptied.
    QLineEdit* input = w.find(qPrintable(inputName));
    const QString derivedBefore = input->text();
    QVERIFY(!derivedBefore.isEmpty());

    ShownWindow::choose(w.inputModes(), mode);
    QCOMPARE(w.inputModes()->itemIndex(), mode);
    QVERIFY(input->isEnabled());
    QVERIFY(input->text().isEmpty());
    QVERIFY(input->hasFocus());
    QVERIFY(!w.takeOverButton()->isEnabled());
    for (int other = 0; other < 4; ++other)
        QCOMPARE(inputEdit(form, other)->isEnabled(), other == mode);
    QCOMPARE(w.uid()->text(), QStringLiteral("0123456789"));
    QVERIFY(w.dialogs->messages.isEmpty());

    // Back to UID: the UID field is emptied and the other three are closed again.
    ShownWindow::choose(w.inputModes(), 0);
    QCOMPARE(w.inputModes()->itemIndex(), 0);
    QVERIFY(w.uid()->text().isEmpty());
    QVERIFY(w.uid()->hasFocus());
    QVERIFY(!input->isEnabled());
    QVERIFY(w.dialogs->messages.isEmpty());
}

void TestWindow::sameModeAgainChangesNothing()
{
    ShownWindow w;
    QVERIFY(w.show());
    w.nameTicked()->setChecked(true);
    ShownWindow::type(w.uid(), QStringLiteral("0123456789"));
    ShownWindow::choose(w.inputModes(), 0);
    QCOMPARE(w.uid()->text(), QStringLiteral("0123456789"));
    QVERIFY(w.takeOverButton()->isEnabled());
}

// Four spellings of one transponder. UID 0123456789 is 4886718345 in decimal, the IK2-13 number.
// With the bits of each byte mirrored, 01 23 45 67 89 becomes 80 C4 A2 E6 91, which in decimal is
// 553054824081, the IK3-13 number. ZK-20 writes the hex digits of those mirrored bytes as
// two-digit decimals: 8, 0, 12, 4, 10, 2, 14, 6, 9, 1 gives 08 00 12 04 10 02 14 06 09 01.
void TestWindow::everyModeFillsEveryField_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::newRow("UID") << 0 << "0123456789";
    QTest::newRow("ZK-20") << 1 << "08001204100214060901";
    QTest::newRow("IK2-13") << 2 << "0004886718345";
    QTest::newRow("IK3-13") << 3 << "0553054824081";
}

void TestWindow::everyModeFillsEveryField()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    if (mode != 0) ShownWindow::choose(w.inputModes(), mode);
    QLineEdit* input = inputEdit(form, mode);
    const int inputFieldNumber = input->property("tag").toInt();

    // Until the number is complete no other field changes.
    QList<int> changes;
    w.recordChanges(changes);
    ShownWindow::type(input, typed.chopped(1));
    QCOMPARE(changes, QList<int>(typed.size() - 1, inputFieldNumber));
    for (int n = 4; n <= 16; ++n)
        if (n != inputFieldNumber) QVERIFY(fieldEdit(form, n)->text().isEmpty());
    QVERIFY(!w.takeOverButton()->isEnabled());

    // The last digit fills every other field and takes the entry over.
    ShownWindow::type(input, typed.right(1));
    for (int n = 4; n <= 16; ++n)
        if (n != inputFieldNumber) QCOMPARE(fieldEdit(form, n)->text(), Transponder0123456789[n - 4]);
    QVERIFY(input->text().isEmpty());
    QVERIFY(input->hasFocus());
    // The fields still show the entry taken over, which is in the table already.
    QVERIFY(!w.takeOverButton()->isEnabled());
    QVERIFY(w.dialogs->messages.isEmpty());

    // The entry taken over holds every field, the typed one included.
    QCOMPARE(w.entries(), 1);
    QCOMPARE(w.cell(1, 0), QStringLiteral("1"));
    for (int n = 4; n <= 16; ++n)
        QCOMPARE(w.cell(1, n - 1), Transponder0123456789[n - 4]);
    QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), 2);
}

void TestWindow::windowShowsWhatTheConversionsGive()
{
    // lumo-convert prints FormsOfUid; the window must show the same for every UID, the
    // extremes and a spread of bit patterns between them.
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    QStringList uids{QStringLiteral("0000000000"), QStringLiteral("FFFFFFFFFF"), QStringLiteral("8000000001"),
                     QStringLiteral("00000000FF")};
    quint64 value = 0x9E3779B97F;
    for (int i = 0; i < 60; ++i) {
        value = (value * 6364136223846793005ULL + 1442695040888963407ULL);
        uids << QStringLiteral("%1").arg(value >> 24, 10, 16, QLatin1Char('0')).toUpper();
    }
    for (const QString& uid : uids) {
        ShownWindow::type(w.uid(), uid);
        const lumo::TransponderForms forms = lumo::FormsOfUid(uid.toULongLong(nullptr, 16));
        for (int n = 5; n <= 16; ++n)
            QVERIFY2(fieldEdit(form, n)->text() ==
                         QString::fromLatin1(forms[n].data(), static_cast<qsizetype>(forms[n].size())),
                     qPrintable(uid + QStringLiteral(" field %1: ").arg(n) + fieldEdit(form, n)->text()));
        QCOMPARE(w.cell(w.entries(), 3), uid);
    }
    QCOMPARE(w.entries(), uids.size());
    QVERIFY(w.dialogs->messages.isEmpty());
}

void TestWindow::lowerCaseUid()
{
    ShownWindow upper;
    ShownWindow lower;
    QVERIFY(upper.show());
    ShownWindow::type(upper.uid(), QStringLiteral("00FFA1B2C3"));
    QVERIFY(lower.show());
    control<QCheckBox>(lower.form, "CheckBoxPersnr")->setChecked(true);
    ShownWindow::type(lower.uid(), QStringLiteral("00ffa1b2c3"));
    QCOMPARE(lower.uid()->text(), QStringLiteral("00ffa1b2c3"));
    for (int n = 5; n <= 16; ++n)
        QCOMPARE(fieldEdit(lower.form, n)->text(), fieldEdit(upper.form, n)->text());
    // The table holds the UID in upper case.
    lower.takeOverButton()->click();
    QCOMPARE(lower.cell(1, 3), QStringLiteral("00FFA1B2C3"));
}

void TestWindow::guardStopsShortTextAndOtherFields()
{
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    w.nameTicked()->setChecked(true);
    ShownWindow::type(w.uid(), QStringLiteral("0123456789"));
    const QStringList before = w.fieldTexts();

    QList<int> changes;
    w.recordChanges(changes);
    control<QLineEdit>(form, "MaskEditPersonalnummer")->setFocus();
    ShownWindow::type(control<QLineEdit>(form, "MaskEditPersonalnummer"), QStringLiteral("4711"));
    control<QLineEdit>(form, "MaskEditName")->setFocus();
    ShownWindow::type(control<QLineEdit>(form, "MaskEditName"), QStringLiteral("Probe"));
    QVERIFY(changes.isEmpty());
    QCOMPARE(w.entries(), 0);
    QVERIFY(w.dialogs->messages.isEmpty());
    QCOMPARE(w.fieldTexts(), before);

    // A shorter text, and blanks that shorten the cleaned UID, stop at the length test.
    w.uid()->setFocus();
    w.uid()->clear();
    ShownWindow::type(w.uid(), QStringLiteral("01234 6789"));
    QCOMPARE(changes, QList<int>(11, 4)); // the emptying and ten keys, all in the UID field
    QVERIFY(w.dialogs->messages.isEmpty());
    QCOMPARE(control<QLineEdit>(form, "MaskEditIK213")->text(), before[8 - 4]);
}

// The rows are full length, so the conversion really is tried. Characters that do not belong in
// the number bring the information box; a number made of proper digits that stands for no UID
// brings the error box.
void TestWindow::invalidInput_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("information"); // else the error box
    QTest::addColumn<QString>("message");
    const QString invalidChars = QStringLiteral("Eingabe enthält ungültige Zeichen");
    const QString noUid =
        QStringLiteral("Eingabefeld enthält ungültigen Wert. Dieser kann nicht in UID umgerechnet werden");
    QTest::newRow("UID with G") << 0 << "012345678G" << true << invalidChars;
    QTest::newRow("ZK-20 with a blank") << 1 << "0800120410021406090 " << true << invalidChars;
    // A pair stands for one hex digit, so 15 is the largest. With 16 all characters are digits,
    // and the failure shows only in the conversion.
    QTest::newRow("ZK-20 pair 16") << 1 << "08001204100214060916" << false << noUid;
    QTest::newRow("IK2-13 with a sign") << 2 << "-004886718345" << true << invalidChars;
    // A UID has 40 bits, so the largest is FFFFFFFFFF, or 1099511627775. This number is one more.
    QTest::newRow("IK2-13 above the largest UID") << 2 << "1099511627776" << false << noUid;
    QTest::newRow("IK2-13 all nines") << 2 << "9999999999999" << false << noUid;
    QTest::newRow("IK3-13 with a letter") << 3 << "055305482408A" << true << invalidChars;
    QTest::newRow("IK3-13 above the largest UID") << 3 << "1099511627776" << false << noUid;
}

void TestWindow::invalidInput()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(bool, information);
    QFETCH(QString, message);
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    // An earlier entry's fields stay on show.
    ShownWindow::type(w.uid(), QStringLiteral("0123456789"));
    if (mode != 0) ShownWindow::choose(w.inputModes(), mode);
    const QStringList before = w.fieldTexts();
    QList<int> changes;
    w.recordChanges(changes);
    QLineEdit* input = inputEdit(form, mode);

    ShownWindow::type(input, typed);
    QCOMPARE(w.dialogs->messages.size(), 1);
    QCOMPARE(w.dialogs->messages.front().kind, information ? FakeDialogs::Kind::Information : FakeDialogs::Kind::Error);
    QCOMPARE(w.dialogs->messages.front().text, message);
    // Nothing to take over: the fields show the entry before, not the rejected number.
    QVERIFY(!w.takeOverButton()->isEnabled());
    QCOMPARE(changes, QList<int>(typed.size(), input->property("tag").toInt()));
    QCOMPARE(input->text(), typed);
    for (int n = 4; n <= 16; ++n)
        if (fieldEdit(form, n) != input) QCOMPARE(fieldEdit(form, n)->text(), before[n - 4]);
    QCOMPARE(w.entries(), 1);
}

// What a paste leaves in a single-line edit: the field 2 to 4, or 0 for a cell of the table
// (the name column of its first row), holding `before` with the cursor at `at`.
void TestWindow::pasteKeepsOneLine_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");
    const QString name = QStringLiteral("Anna\nBerta\r\nCaesar\tDora");
    // The line feed, the CR LF pair and the tab become one blank each: 4 + 1 + 5 + 1 + 6 + 1 + 4 =
    // 22 characters, with the cursor behind the last.
    QTest::newRow("name: LF, CR LF and tab") << 3 << "" << 0 << name << "Anna Berta Caesar Dora" << 22;
    // The pasted text shrinks to " Jo" and two blanks, five characters, so the cursor moves from 3
    // to 8 and "Müller" follows it.
    QTest::newRow("name: into the middle, the cursor after it")
        << 3 << "Dr.Müller" << 3 << QStringLiteral(" Jo\r\n\r\n") << "Dr. Jo  Müller" << 8;
    // Read from the left this is CR LF, LF, CR LF and CR: four line ends, four blanks, and the bar
    // as the fifth character.
    QTest::newRow("name: each line end one blank, CR LF as one")
        << 3 << "" << 0 << QStringLiteral("\r\n\n\r\n\r|") << "    |" << 5;
    // Five characters that are no line end of the usual kind, among them DEL, the Unicode line
    // separator and NUL. Each becomes one blank, giving six letters and five blanks, 11 in all.
    const QString controls = QStringLiteral("a%1b%2c%3d%4e%5f")
                                 .arg(QChar(0x01))
                                 .arg(QChar(0x7F))
                                 .arg(QChar(0x85))
                                 .arg(QChar(QChar::LineSeparator))
                                 .arg(QChar(0x00));
    QTest::newRow("name: the other control characters") << 3 << "" << 0 << controls << "a b c d e f" << 11;
    QTest::newRow("name: separators, quotes and umlauts stay")
        << 3 << "" << 0 << QStringLiteral("Groß; Jörg, \"Jo\" 'X' €") << QStringLiteral("Groß; Jörg, \"Jo\" 'X' €")
        << 22;
    QTest::newRow("personnel number with its line end")
        << 2 << "" << 0 << QStringLiteral("4711\r\n") << QStringLiteral("4711 ") << 5;
    // Two lines or more in an input field are a list of numbers, taken over line by line.
    QTest::newRow("UID field: ten characters with a blank and a line end are no UID")
        << 4 << "" << 0 << QStringLiteral("01234 5678\r\n") << QStringLiteral("01234 5678") << 10;
    // The same text as in the name field, behind an "x" that is already in the cell, so the cursor
    // ends at 1 + 22 = 23.
    QTest::newRow("table cell") << 0 << "x" << 1 << name << "xAnna Berta Caesar Dora" << 23;
}

void TestWindow::pasteKeepsOneLine()
{
    QFETCH(int, field);
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    ShownWindow w;
    QVERIFY(w.show());
    EntryTableView* grid = w.grid();
    QLineEdit* edit = field != 0 ? fieldEdit(w.form, field) : nullptr;
    if (edit != nullptr) {
        edit->setFocus();
    } else {
        grid->setFocus();
        grid->setCurrentIndex(w.table().index(0, 2));
        edit = grid->findChild<QLineEdit*>();
        QVERIFY(edit && edit->hasFocus());
    }
    edit->setText(before);
    edit->setCursorPosition(at);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->cursorPosition(), cursor);
    QVERIFY(w.dialogs->messages.isEmpty());
    QCOMPARE(w.entries(), 0);
    if (field == 0) {
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_COMPARE(w.table().cell(0, 2), after); // the editor commits from the event loop
    }
}

// The expected names are the grid's neighbours in the order that tabOrder checks: "Spenden" before
// it and the first "in Datei" box after it. Going back is sent as Key_Backtab with Shift, the form
// in which Qt reports Shift+Tab.
void TestWindow::tabLeavesTheTable_data()
{
    QTest::addColumn<bool>("fromEditor");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("next");
    QTest::newRow("Tab") << false << int(Qt::Key_Tab) << int(Qt::NoModifier) << "CheckBoxLfdnr";
    QTest::newRow("Ctrl+Tab") << false << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "CheckBoxLfdnr";
    QTest::newRow("Shift+Tab") << false << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "BitBtnSpenden";
    QTest::newRow("Tab in a cell's editor") << true << int(Qt::Key_Tab) << int(Qt::NoModifier) << "CheckBoxLfdnr";
    QTest::newRow("Ctrl+Tab in a cell's editor")
        << true << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "CheckBoxLfdnr";
    QTest::newRow("Shift+Tab in a cell's editor")
        << true << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "BitBtnSpenden";
}

void TestWindow::tabLeavesTheTable()
{
    QFETCH(bool, fromEditor);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, next);
    ShownWindow w;
    QVERIFY(w.show());
    EntryTableView* grid = w.grid();
    grid->setFocus();
    const QModelIndex cell = w.table().index(0, 2);
    if (fromEditor) {
        grid->setCurrentIndex(cell);
        QLineEdit* editor = grid->findChild<QLineEdit*>();
        QVERIFY(editor && editor->hasFocus());
        ShownWindow::type(editor, QStringLiteral("Probe"));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QVERIFY2(focus->objectName() == next || (focus->parentWidget() && focus->parentWidget()->objectName() == next),
             qPrintable(focus->objectName()));
    // What was typed into the cell stays there.
    if (fromEditor) QCOMPARE(w.table().cell(0, 2), QStringLiteral("Probe"));
}

void TestWindow::arrowKeysChooseAnItem()
{
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    QVERIFY(w.uid()->hasFocus());
    // From the input field Tab leads to the mode's item; an arrow key there chooses the next
    // mode round the group, and its input field takes the focus, as after a click.
    const QList<std::pair<Qt::Key, int>> steps{{Qt::Key_Down, 1}, {Qt::Key_Right, 2}, {Qt::Key_Up, 1},
                                               {Qt::Key_Left, 0}, {Qt::Key_Up, 3},    {Qt::Key_Down, 0}};
    for (const auto& [key, mode] : steps) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(w.inputModes()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(w.inputModes()->itemIndex(), mode);
        QVERIFY2(inputEdit(form, mode)->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
        // What the operator types next lands there.
        ShownWindow::type(inputEdit(form, mode), QStringLiteral("1"));
        QCOMPARE(inputEdit(form, mode)->text(), QStringLiteral("1"));
    }
    // The separator group keeps the focus on the chosen item.
    QAbstractButton* semicolon = w.separators()->buttons().front();
    semicolon->setFocus();
    QTest::keyClick(semicolon, Qt::Key_Down);
    QCOMPARE(w.separators()->itemIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), w.separators()->buttons().at(1));
    QVERIFY(w.dialogs->messages.isEmpty());
}

// In the rows without the button the entry is taken over by the last digit and nothing more is
// typed. The other rows first complete a valid number and then spoil it, so that a valid
// conversion and an invalid input meet.
void TestWindow::takeOverOnlyWhatWasConverted_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<QString>("converted");
    QTest::addColumn<QString>("thenTyped"); // "<" removes a character
    QTest::newRow("automatic take-over in ZK-20 mode") << 1 << false << "08001204100214060901"
                                                       << "";
    QTest::newRow("automatic take-over in IK2-13 mode") << 2 << false << "0004886718345"
                                                        << "";
    QTest::newRow("automatic take-over in IK3-13 mode") << 3 << false << "0553054824081"
                                                        << "";
    QTest::newRow("UID with a blank after an entry") << 0 << true << "0123456789"
                                                     << "<<<<<<<<<<01234 5678";
    QTest::newRow("ZK-20 shortened after its conversion") << 1 << true << "08001204100214060901"
                                                          << "<";
    // The two removals take away the last pair, 01, and 16 takes its place: the length is right
    // again, but the number stands for no UID.
    QTest::newRow("ZK-20 with an invalid pair after an entry") << 1 << true << "08001204100214060901"
                                                               << "<<16";
}

void TestWindow::takeOverOnlyWhatWasConverted()
{
    QFETCH(int, mode);
    QFETCH(bool, byButton);
    QFETCH(QString, converted);
    QFETCH(QString, thenTyped);
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    control<QCheckBox>(form, "CheckBoxPersnr")->setChecked(byButton);
    if (mode != 0) ShownWindow::choose(w.inputModes(), mode);
    QLineEdit* input = inputEdit(form, mode);
    ShownWindow::type(input, converted);
    if (byButton) {
        QVERIFY(w.takeOverButton()->isEnabled());
        QTest::mouseClick(w.takeOverButton(), Qt::LeftButton);
        ShownWindow::type(input, converted);
    }
    QCOMPARE(w.entries(), 1);
    for (const QChar c : thenTyped)
        ShownWindow::typeKey(input, c);
    w.dialogs->clear();

    QVERIFY(!w.takeOverButton()->isEnabled());
    QTest::mouseClick(w.takeOverButton(), Qt::LeftButton);
    QCOMPARE(w.entries(), 1);
    QCOMPARE(w.gridRows(), 2);
}

// "Übernehmen" after every key the operator types: enabled only while the fields show what the
// number in the input field converts to.
void TestWindow::takeOverButtonFollowsTheInput_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("waits");      // "in Datei" ticked at the name: the entry waits for the button
    QTest::addColumn<QString>("keys");    // "<" is Backspace
    QTest::addColumn<QString>("enabled"); // after each key: 1 enabled, 0 disabled
    // The tenth key completes the UID and enables the button, "<" disables it, the second "9"
    // completes it again and the last "<" disables it: 1, 0, 1, 0 from the tenth place on.
    QTest::newRow("UID converted, shortened, completed again") << 0 << true << "0123456789<9<"
                                                               << "0000000001010";
    QTest::newRow("UID with a wrong character") << 0 << true << "012345678x"
                                                << "0000000000";
    // The tenth digit takes the entry over within the same key press, so the button is found
    // disabled after it as well.
    QTest::newRow("UID taken over at once") << 0 << false << "0123456789"
                                            << "0000000000";
    QTest::newRow("ZK-20 with a pair above 15") << 1 << true << "08001204100214060916"
                                                << "00000000000000000000";
    QTest::newRow("IK2-13 without a UID") << 2 << true << "9999999999999"
                                          << "0000000000000";
    QTest::newRow("IK3-13 converted") << 3 << true << "0553054824081"
                                      << "0000000000001";
}

void TestWindow::takeOverButtonFollowsTheInput()
{
    QFETCH(int, mode);
    QFETCH(bool, waits);
    QFETCH(QString, keys);
    QFETCH(QString, enabled);
    ShownWindow w;
    QVERIFY(w.show());
    w.nameTicked()->setChecked(waits);
    if (mode != 0) ShownWindow::choose(w.inputModes(), mode);
    QLineEdit* input = inputEdit(w.form, mode);
    const QPushButton* button = w.takeOverButton();
    QVERIFY(!button->isEnabled());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        ShownWindow::typeKey(input, keys[i]);
        QVERIFY2(button->isEnabled() == (enabled[i] == QLatin1Char('1')),
                 qPrintable(QStringLiteral("after \"%1\"").arg(keys.first(i + 1))));
    }
}

void TestWindow::emptiedInputFieldHasNothingToUndo_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("entries");
    QTest::newRow("UID taken over") << 0 << "0123456789" << 1;
    QTest::newRow("ZK-20 taken over") << 1 << "08001204100214060901" << 1;
    // Six digits are no complete UID, so nothing is taken over and the count stays 0. The test
    // also uses this 0 to choose the way the field is emptied.
    QTest::newRow("UID field emptied by a change of mode") << 0 << "012345" << 0;
}

void TestWindow::emptiedInputFieldHasNothingToUndo()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(int, entries);
    ShownWindow w;
    QVERIFY(w.show());
    TFormHexDinZK& form = w.form;
    if (mode != 0) ShownWindow::choose(w.inputModes(), mode);
    QLineEdit* input = inputEdit(form, mode);
    ShownWindow::type(input, typed);
    if (entries == 0) { // away to ZK-20 and back to the UID, which empties it
        ShownWindow::choose(w.inputModes(), 1);
        ShownWindow::choose(w.inputModes(), 0);
    }
    QVERIFY(input->text().isEmpty());
    QVERIFY(!input->isUndoAvailable());
    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(input->text().isEmpty());
    QCOMPARE(w.entries(), entries);
}

void TestWindow::disabledButtonsLookDisabled()
{
    ShownWindow w;
    QVERIFY(w.show());
    // Pixels of the caption's own colour, as the operator sees the button.
    auto pixelsOf = [](QPushButton* button, auto isColour) {
        const QImage image = button->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += isColour(QColor(image.pixel(x, y))) ? 1 : 0;
        return count;
    };
    // The wide gap between the strong channel and the two weak ones leaves out greys, whose
    // channels are equal, and most of the blended pixels at the edges of the letters.
    auto blue = [](const QColor& c) { return c.blue() > 150 && c.red() < 90 && c.green() < 90; };
    auto red = [](const QColor& c) { return c.red() > 150 && c.blue() < 90 && c.green() < 90; };
    // The two lambdas have different types, so std::function is needed to hold them in one list.
    const QList<std::pair<QPushButton*, std::function<bool(const QColor&)>>> buttons{
        {control<QPushButton>(w.form, "BitBtnHilfe"), blue}, {control<QPushButton>(w.form, "BitBtnSpenden"), red}};
    for (const auto& [button, colour] : buttons) {
        // The enabled button has to show its colour first. Without this check the count of 0 below
        // would also pass for a caption that never had it.
        QVERIFY(pixelsOf(button, colour) > 10);
        button->setEnabled(false);
        QCOMPARE(pixelsOf(button, colour), 0);
    }
}

// Starts a QApplication, which widgets need; the test of the text files gets by without a
// graphical one.
QTEST_MAIN(TestWindow)
#include "test_window.moc"
