// The converter window and the help window as a screen reader finds them: every control's
// spoken name, its role and the state it reports, through the accessibility interfaces that
// the platform's screen reader bridge reads.
#include "test_window_fixture.h"

#include "window/formhilfe.h"

#include <QAccessible>
#include <QListView>
#include <QPair>
#include <QSet>

#include <functional>

using namespace lumo;

namespace {

// A control by its object name; "Group/n" is item n of a radio group, whose items have none.
QWidget* widgetNamed(const QWidget& window, const QString& path)
{
    const QString name = path.section(QLatin1Char('/'), 0, 0);
    QWidget* widget = name == window.objectName() ? const_cast<QWidget*>(&window) : window.findChild<QWidget*>(name);
    if (widget == nullptr || !path.contains(QLatin1Char('/'))) return widget;
    auto* group = qobject_cast<RadioGroup*>(widget);
    const int item = path.section(QLatin1Char('/'), 1).toInt();
    return group != nullptr && item < group->buttons().size() ? group->buttons().at(item) : nullptr;
}

// The state bits a screen reader speaks for these controls, as words: "disabled", "read-only",
// "checked".
QString stateWords(const QAccessible::State& state)
{
    QStringList words;
    if (state.disabled) words << QStringLiteral("disabled");
    if (state.readOnly) words << QStringLiteral("read-only");
    if (state.checked) words << QStringLiteral("checked");
    return words.join(QLatin1Char(' '));
}

void addRow(const char* control, const QString& name, QAccessible::Role role, const char* state = "")
{
    QTest::newRow(control) << QString::fromLatin1(control) << name << role << QString::fromLatin1(state);
}

void checkControl(const QWidget& window)
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, state);
    QWidget* widget = widgetNamed(window, control);
    QVERIFY2(widget, qPrintable(control));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(stateWords(accessible->state()), state);
}

// What a screen reader could not tell apart below `root`: every control that the keyboard can
// reach without a name, and every two of one role with the same name, each as "name (object)".
// The entries of a table or list are named by their text and not looked at.
QString unnamedOrAlike(QAccessibleInterface* root)
{
    QStringList faults;
    QSet<QPair<int, QString>> seen;
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        const QString name = node->text(QAccessible::Name).trimmed();
        const QString object = node->object() != nullptr ? node->object()->objectName() : QString();
        if (node->state().focusable && !node->state().invisible) {
            if (name.isEmpty())
                faults << QStringLiteral("no name (%1)").arg(object);
            else if (seen.contains({int(node->role()), name}))
                faults << QStringLiteral("%1 (%2) twice").arg(name, object);
            seen.insert({int(node->role()), name});
        }
        if (node->role() == QAccessible::Table || node->role() == QAccessible::List) return;
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface* child = node->child(i)) walk(child);
    };
    walk(root);
    return faults.join(QStringLiteral(", "));
}

} // namespace

class TestAccessible : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void converterWindow_data();
    void converterWindow();
    void helpWindow_data();
    void helpWindow();
    void everyControlHasANameOfItsOwn();
};

void TestAccessible::converterWindow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("state");

    // The fields at start, in input mode "UID": the input fields of the other modes are only
    // unavailable, the derived fields read-only for good.
    constexpr auto Edit = QAccessible::EditableText;
    addRow("SpinEdit1", QStringLiteral("Lfdnr."), QAccessible::SpinBox);
    addRow("MaskEditPersonalnummer", QStringLiteral("Personalnummer"), Edit);
    addRow("MaskEditName", QStringLiteral("Name des Mitarbeiters"), Edit);
    addRow("MaskEditHex", QStringLiteral("UID"), Edit);
    addRow("MaskEditComLok", QStringLiteral("COM Lock"), Edit, "disabled read-only");
    addRow("MaskEditZK20", QStringLiteral("Honeywell ZK - 20"), Edit, "disabled");
    addRow("MaskEditZK16", QStringLiteral("Honeywell ZK - 16"), Edit, "disabled read-only");
    addRow("MaskEditIK213", QStringLiteral("Honeywell IK2 - 13"), Edit, "disabled");
    addRow("MaskEditIK2", QStringLiteral("Honeywell IK2 - 10"), Edit, "disabled read-only");
    addRow("MaskEditIK3", QStringLiteral("Honeywell IK3 - 13"), Edit, "disabled");
    addRow("MaskEditIS", QStringLiteral("Honeywell IS - 13"), Edit, "disabled read-only");
    addRow("MaskEditXWert", QStringLiteral("Telenot X-Wert - 9"), Edit, "disabled read-only");
    addRow("MaskEditDorma", QStringLiteral("Dorma XS-Wert - 10"), Edit, "disabled read-only");
    addRow("MaskEditActiocon", QStringLiteral("Acticon - 9"), Edit, "disabled read-only");
    addRow("MaskEditELVMaster", QStringLiteral("ELV Time Master - 7"), Edit, "disabled read-only");
    addRow("MaskEditUZWert", QStringLiteral("U+Z Wert"), Edit, "disabled read-only");

    // Each "in Datei" box by its field; those of the running number and the UID ticked.
    constexpr auto Box = QAccessible::CheckBox;
    addRow("CheckBoxLfdnr", QStringLiteral("Lfdnr. in Datei"), Box, "checked");
    addRow("CheckBoxPersnr", QStringLiteral("Personalnummer in Datei"), Box);
    addRow("CheckBoxName", QStringLiteral("Name des Mitarbeiters in Datei"), Box);
    addRow("CheckBoxHex10", QStringLiteral("UID in Datei"), Box, "checked");
    addRow("CheckBoxComLok", QStringLiteral("COM Lock in Datei"), Box);
    addRow("CheckBoxZK20", QStringLiteral("Honeywell ZK - 20 in Datei"), Box);
    addRow("CheckBoxZK16", QStringLiteral("Honeywell ZK - 16 in Datei"), Box);
    addRow("CheckBoxIK213", QStringLiteral("Honeywell IK2 - 13 in Datei"), Box);
    addRow("CheckBoxIK2", QStringLiteral("Honeywell IK2 - 10 in Datei"), Box);
    addRow("CheckBoxIK3", QStringLiteral("Honeywell IK3 - 13 in Datei"), Box);
    addRow("CheckBoxIS", QStringLiteral("Honeywell IS - 13 in Datei"), Box);
    addRow("CheckBoxXWert", QStringLiteral("Telenot X-Wert - 9 in Datei"), Box);
    addRow("CheckBoxDorma", QStringLiteral("Dorma XS-Wert - 10 in Datei"), Box);
    addRow("CheckBoxActiocon", QStringLiteral("Acticon - 9 in Datei"), Box);
    addRow("CheckBoxELVMaster", QStringLiteral("ELV Time Master - 7 in Datei"), Box);
    addRow("CheckBoxUZWert", QStringLiteral("U+Z Wert in Datei"), Box);

    // The labels speak their captions, also the name's, which the set-up completes.
    addRow("L1", QStringLiteral("Lfdnr."), QAccessible::StaticText, "read-only");
    addRow("L3", QStringLiteral("Name des Mitarbeiters"), QAccessible::StaticText, "read-only");
    addRow("L16", QStringLiteral("U+Z Wert"), QAccessible::StaticText, "read-only");

    constexpr auto Radio = QAccessible::RadioButton;
    addRow("RadioGroup1", QStringLiteral("Eingabe erfolgt in :"), QAccessible::Grouping);
    addRow("RadioGroup1/0", QStringLiteral("UID"), Radio, "checked");
    addRow("RadioGroup1/1", QStringLiteral("Honeywell ZK - 20"), Radio);
    addRow("RadioGroup1/2", QStringLiteral("Honeywell IK2 - 13"), Radio);
    addRow("RadioGroup1/3", QStringLiteral("Honeywell IK3 - 13"), Radio);
    addRow("RadioGroup2", QStringLiteral("Feldtrenner :"), QAccessible::Grouping);
    addRow("RadioGroup2/0", QStringLiteral("Semikolon (;)"), Radio, "checked");
    addRow("RadioGroup2/1", QStringLiteral("Tabulator  (#9)"), Radio);
    addRow("RadioGroup2/2", QStringLiteral("Komma"), Radio);
    addRow("RadioGroup2/3", QStringLiteral("Leerzeichen"), Radio);

    constexpr auto Button = QAccessible::Button;
    addRow("ButtonUebernehmen", QStringLiteral("Übernehmen"), Button, "disabled");
    addRow("ButtonAlsDateiSichern", QStringLiteral("Als Datei sichern"), Button);
    addRow("ButtonLetztenEintragLoeschen", QStringLiteral("letzten Eintrag löschen"), Button);
    addRow("BitBtnHilfe", QStringLiteral("Hilfe"), Button);
    addRow("BitBtnSpenden", QStringLiteral("Spenden"), Button);

    addRow("StringGrid1", QStringLiteral("Einträge"), QAccessible::Table);
    addRow("Image1", QStringLiteral("EM41xx-Transponder als Karte und Schlüsselanhänger"), QAccessible::Graphic,
           "read-only");
    addRow("StatusBar1", QStringLiteral("Statusleiste"), QAccessible::StatusBar, "read-only");
    addRow("FormHexDinZK", QStringLiteral("EM41xx RFID Lumo V 4 by Moravek"), QAccessible::Window);
}

void TestAccessible::converterWindow()
{
    ShownWindow w;
    QVERIFY(w.show());
    checkControl(w.form);
}

void TestAccessible::helpWindow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("state");
    addRow("FormHilfe", QStringLiteral("Hilfe"), QAccessible::Dialog);
    addRow("ListBox1", QStringLiteral("Hilfetext"), QAccessible::List);
    addRow("BitBtnSchrift", QStringLiteral("Schriftart und Schriftgröße des Hilfetexts"), QAccessible::Button);
}

void TestAccessible::helpWindow()
{
    FakeDialogsGuard dialogs;
    lumo::TFormHilfe help;
    help.setLines({QStringLiteral("Erste Zeile"), QString(), QStringLiteral("Dritte Zeile")});
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    checkControl(help);
}

// A control added to either window later is spoken by a name of its own too, or this names it.
void TestAccessible::everyControlHasANameOfItsOwn()
{
    ShownWindow w;
    QVERIFY(w.show());
    QCOMPARE(unnamedOrAlike(QAccessible::queryAccessibleInterface(&w.form)), QString());

    lumo::TFormHilfe help;
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QCOMPARE(unnamedOrAlike(QAccessible::queryAccessibleInterface(&help)), QString());
}

QTEST_MAIN(TestAccessible)
#include "test_accessible.moc"
