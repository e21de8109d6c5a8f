// The real lumo program on a real X desktop: the operator's keyboard, mouse and card-reader flows,
// with the table read back through "Als Datei sichern"; boxes, dialogs and windows are closed as
// the operator or the window manager closes them. The program is the built lumo, or the one named by LUMO_EXECUTABLE;
// LUMO_LAUNCHER names a program to start it with (such as wine).
#include "lumo_run.h"
#include "transponder_examples.h"
#include "x11_desktop.h"

#include <QTemporaryDir>
#include <QTest>

using desktop::Desktop;
using namespace lumorun;

class TestDesktopFlows : public lumorun::DesktopTest {
    Q_OBJECT

private Q_SLOTS:
    void operatorFlows_data();
    void operatorFlows();
};

// What the operator does, step by step, in the desktop tests' steps (lumo_run.h: StepWords).
// Afterwards the table is written with "Als Datei sichern" and its rows compared.
void TestDesktopFlows::operatorFlows_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("rows");
    const QString full = QStringLiteral("1;") + Transponder0123456789.join(QLatin1Char(';')) + QLatin1Char(';');
    const QString zk20 = Transponder0123456789[2];
    const QString ik213 = Transponder0123456789[4];
    using L = QStringList;
    // A "key" step of n Tabs.
    const auto tabs = [](int n) { return QStringLiteral("key") + QStringLiteral(" Tab").repeated(n); };

    QTest::newRow("card reader: three numbers with Return, no delay")
        << false << L{QStringLiteral("type 0123456789\n00ffa1b2c3\n0000000001\n")}
        << L{full, QStringLiteral("2;00FFA1B2C3;"), QStringLiteral("3;0000000001;")};
    QTest::newRow("Tab in the table's cell editor goes on to the \"in Datei\" boxes and round to the running number")
        << false << L{QStringLiteral("personnel cell"), QStringLiteral("type abc"), tabs(17),
                      QStringLiteral("key ctrl+a"),     QStringLiteral("type 5"),   QStringLiteral("key Tab Tab Tab"),
                      QStringLiteral("type 0123456789")}
        << L{QStringLiteral("5;0123456789;")};
    QTest::newRow("arrow key in the input modes puts the focus into the ZK-20 field")
        << false << L{QStringLiteral("key Tab Down"), QStringLiteral("type ") + zk20} << L{full};
    QTest::newRow("arrow keys twice, to IK2-13")
        << false << L{QStringLiteral("key Tab Down Tab Down"), QStringLiteral("type ") + ik213} << L{full};
    QTest::newRow("Ctrl+Z after a take-over brings nothing back")
        << false << L{QStringLiteral("type 0123456789"), QStringLiteral("key ctrl+z ctrl+z")} << L{full};
    QTest::newRow("Übernehmen after an automatic take-over in ZK-20 mode")
        << false
        << L{QStringLiteral("key Tab Down"), QStringLiteral("type ") + zk20, QStringLiteral("click Übernehmen")}
        << L{full};
    QTest::newRow("Übernehmen after the box for an invalid ZK-20 pair")
        << false
        << L{QStringLiteral("key Tab Down"), QStringLiteral("type ") + zk20,
             QStringLiteral("type 08001204100214060916"), QStringLiteral("box Fehler"),
             QStringLiteral("click Übernehmen")}
        << L{full};
    QTest::newRow("Übernehmen after the box for an IK2-13 number without UID")
        << false
        << L{QStringLiteral("key Tab Down Tab Down"), QStringLiteral("type ") + ik213,
             QStringLiteral("type 9999999999999"), QStringLiteral("box Fehler"), QStringLiteral("click Übernehmen")}
        << L{full};
    QTest::newRow("Übernehmen with a blank in the UID, after an entry by the button")
        << true
        << L{QStringLiteral("type 0123456789"), QStringLiteral("click Übernehmen"), QStringLiteral("type 01234 5678"),
             QStringLiteral("click Übernehmen")}
        << L{QStringLiteral("1;;0123456789;")};
    QTest::newRow("Übernehmen twice by the button")
        << true
        << L{QStringLiteral("type 0123456789"), QStringLiteral("click Übernehmen"), QStringLiteral("click Übernehmen")}
        << L{QStringLiteral("1;;0123456789;")};

    // A paste of several lines stays one entry of the file, each line break a blank; the name's
    // box is ticked by keyboard, from the name field round past the table.
    QTest::newRow("lines pasted into the name field")
        << true
        << L{QStringLiteral("type 0123456789"), QStringLiteral("key shift+Tab"),
             QStringLiteral("paste Anna\nBerta\r\nCaesar\tDora Müller"), tabs(12) + QStringLiteral(" space"),
             QStringLiteral("click Übernehmen")}
        << L{QStringLiteral("1;;Anna Berta Caesar Dora Müller;0123456789;")};
    QTest::newRow("lines pasted into a table cell")
        << true
        << L{QStringLiteral("type 0123456789"), QStringLiteral("click Übernehmen"), QStringLiteral("personnel cell"),
             QStringLiteral("paste 12\n34\r\n56\t78"), QStringLiteral("key Return")}
        << L{QStringLiteral("1;12 34 56 78;0123456789;")};
    // Several lines pasted into the input field are numbers taken over one after another, the
    // bad ones named in one box; a card read afterwards goes into the input field again.
    QTest::newRow("list pasted into the UID field, one box for its bad line, then a card read")
        << false
        << L{QStringLiteral("paste 0123456789\r\n 00ffa1b2c3 \n\n123\r"), QStringLiteral("box Informationen"),
             QStringLiteral("type 0000000001")}
        << L{full, QStringLiteral("2;00FFA1B2C3;"), QStringLiteral("3;0000000001;")};
    QTest::newRow("list refused while the personnel number goes into the file")
        << true
        << L{QStringLiteral("paste 0000000001\n0000000002\n"), QStringLiteral("box Informationen"),
             QStringLiteral("type 0123456789"), QStringLiteral("click Übernehmen")}
        << L{QStringLiteral("1;;0123456789;")};
    QTest::newRow("\"in Datei\" box by Tab and Space, after the table")
        << false << L{QStringLiteral("type 0123456789"), tabs(10) + QStringLiteral(" space")}
        << L{QStringLiteral("1;;0123456789;")};
    QTest::newRow("\"in Datei\" box by Shift+Tab, from the running number back to the last box")
        << true
        << L{QStringLiteral("type 0123456789"),
             QStringLiteral("key ") + QStringLiteral("shift+Tab ").repeated(17) + QStringLiteral("space"),
             QStringLiteral("click Übernehmen")}
        << L{QStringLiteral("1;;;0123456789;")};

    // After a button the next card read goes into the input field again.
    QTest::newRow("focus back after Als Datei sichern")
        << false
        << L{QStringLiteral("type 0123456789"), QStringLiteral("save erste.txt"), QStringLiteral("type 00ffa1b2c3")}
        << L{full, QStringLiteral("2;00FFA1B2C3;")};
    QTest::newRow("focus back after the save dialog is cancelled")
        << false
        << L{QStringLiteral("click Als Datei sichern"), QStringLiteral("dialog close"),
             QStringLiteral("type 0123456789")}
        << L{full};
    QTest::newRow("focus back after the save dialog is cancelled by Escape")
        << false
        << L{QStringLiteral("click Als Datei sichern"), QStringLiteral("dialog escape"),
             QStringLiteral("type 0123456789")}
        << L{full};
    QTest::newRow("focus back after letzten Eintrag löschen")
        << false
        << L{QStringLiteral("type 0123456789\n0000000001\n"), QStringLiteral("click letzten Eintrag löschen"),
             QStringLiteral("type 00ffa1b2c3")}
        << L{full, QStringLiteral("3;00FFA1B2C3;")};
    QTest::newRow("focus back after the help window is closed")
        << false << L{QStringLiteral("click Hilfe"), QStringLiteral("close Hilfe"), QStringLiteral("type 0123456789")}
        << L{full};
    QTest::newRow("focus back after Spenden")
        << false << L{QStringLiteral("click Spenden"), QStringLiteral("type 0123456789")} << L{full};

    // Return presses the focused button.
    QTest::newRow("Return on letzten Eintrag löschen")
        << false
        << L{QStringLiteral("type 0123456789\n0000000001\n"), QStringLiteral("key Tab Tab Tab Tab Return"),
             QStringLiteral("type 00ffa1b2c3")}
        << L{full, QStringLiteral("3;00FFA1B2C3;")};
    QTest::newRow("Return on Übernehmen")
        << true
        << L{QStringLiteral("type 0123456789"), QStringLiteral("pause"), QStringLiteral("key Tab Tab Tab Return"),
             QStringLiteral("type 00ffa1b2c3"), QStringLiteral("click Übernehmen")}
        << L{QStringLiteral("1;;0123456789;"), QStringLiteral("2;;00FFA1B2C3;")};
}

void TestDesktopFlows::operatorFlows()
{
    QFETCH(bool, byButton);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rows);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("LUMO_.ini")),
                      settingsFile(byButton, boundsSection("Form", QRect(40, 30, 600, 800)))));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("hilfe.txt")), "Hilfe\r\n")); // "Hilfe" enabled
    Lumo lumo(desktop_, folder.path());
    QVERIFY(lumo.start());

    for (const QString& step : steps) {
        const std::optional<Step> parsed = parseStep(step);
        QVERIFY2(parsed && lumo.perform(*parsed).value_or(false), qPrintable(step));
    }

    const QString differ = rowsDiffer(lumo.exportedRows(QStringLiteral("export.txt")), rows);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    QVERIFY(lumo.close());
}

QTEST_GUILESS_MAIN(TestDesktopFlows)
#include "test_desktop_flows.moc"
