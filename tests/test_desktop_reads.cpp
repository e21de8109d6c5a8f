// Card reads on a real X desktop: a keyboard-wedge reader types each number and Return (or Tab) at
// full speed into whatever has the keyboard. Where the reads land after a click, what a bad read
// does to the reads after it, the same card twice, F1 and Ctrl+S from the input field, reads that
// end with Tab, reads while the help window, a box or a question has the keyboard or a list goes
// in, and what a screen reader hears of the status line. The table is read back through "Als Datei sichern", the
// save dialog and the file it writes. The program is the built lumo, or the one named by
// LUMO_EXECUTABLE; LUMO_LAUNCHER names a program to start it with (such as wine).
#include "atspi_tree.h"
#include "lumo_run.h"
#include "recovery_files.h"
#include "screen_reader.h"
#include "transponder_examples.h"
#include "x11_desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using desktop::Desktop;
using namespace lumorun;

namespace {

// The controls that the steps click, by what a screen reader calls them: the items of the input
// modes and the separators, and an "in Datei" box.
struct Clicked {
    QString name;
    QString role;
};
const QMap<QString, Clicked>& clickedControls()
{
    static const QMap<QString, Clicked> controls{
        {QStringLiteral("mode UID"), {QStringLiteral("UID"), QStringLiteral("radio button")}},
        {QStringLiteral("mode ZK-20"), {QStringLiteral("Honeywell ZK - 20"), QStringLiteral("radio button")}},
        {QStringLiteral("separator Semikolon"), {QStringLiteral("Semikolon (;)"), QStringLiteral("radio button")}},
        {QStringLiteral("separator Komma"), {QStringLiteral("Komma"), QStringLiteral("radio button")}},
        {QStringLiteral("in Datei Lfdnr."), {QStringLiteral("Lfdnr. in Datei"), QStringLiteral("check box")}},
    };
    return controls;
}

// Under Wine no AT-SPI tells where the controls are: there the points of the client area as the
// Windows style lays them out in Windows' own MS Sans Serif, the font Wine brings. Its radio items are
// 19 pixels apart.
const QMap<QString, QPoint>& windowsPoints()
{
    static const QMap<QString, QPoint> points{
        {QStringLiteral("mode UID"), {21, 448}},
        {QStringLiteral("mode ZK-20"), {21, 467}},
        {QStringLiteral("separator Semikolon"), {191, 448}},
        {QStringLiteral("separator Komma"), {191, 486}},
        {QStringLiteral("in Datei Lfdnr."), {468, 16}},
    };
    return points;
}

// One run of lumo in a folder of its own, every "in Datei" box ticked but the personnel number's
// and the name's (each read goes in at once), with a help text so that "Hilfe" and F1 work.
// Started on the test's accessibility bus where one is given, so that a click finds its control
// where the program put it.
class Run : public OwnRun {
public:
    explicit Run(Desktop& desktop, const atspi::Bus* bus = nullptr) : OwnRun(desktop), desktop_(desktop), bus_(bus) {}

    // With `boxFirst` a box comes up over the window at once and keeps the keyboard.
    bool start(bool boxFirst = false)
    {
        if (!(writeFile(path(QStringLiteral("LUMO_.ini")),
                        settingsFile(false, boundsSection("Form", QRect(40, 30, 600, 800)))) &&
              writeFile(path(QStringLiteral("hilfe.txt")), "Hilfe\r\n")))
            return false;
        return bus_ != nullptr ? startHeard(desktop_, *bus_, [this, boxFirst] { return Lumo::start(0, boxFirst); })
                               : Lumo::start(0, boxFirst);
    }

    // Killed as by kill -9 once its recovery file holds the take-over of `entries` entries, and
    // started again in its folder, where the recovery question comes up.
    bool crashAndStartAgain(int entries)
    {
        const QByteArray last = "\nE\t" + QByteArray::number(entries - 1) + '\t';
        const bool recorded = desktop::waitFor([&] {
            const QStringList files = recoveryFiles(path(QString()));
            return files.size() == 1 && readFile(path(files.front())).contains(last);
        });
        kill();
        return recorded && start(true);
    }

    // Whether the control is one that click() finds (clickedControls), not a button.
    static bool clicks(const QString& control) { return clickedControls().contains(control); }

    // A click on the control's indicator at its left, where the screen reader finds it, or under
    // Wine at the Windows style's point.
    bool click(const QString& control) const
    {
        if (underWine()) return windowsPoints().contains(control) && Lumo::click(windowsPoints().value(control));
        if (bus_ == nullptr || !clickedControls().contains(control)) return false;
        const Clicked clicked = clickedControls().value(control);
        const std::optional<QRect> at = bus_->extentsOf(FormTitle, clicked.name, clicked.role);
        return at && desktop_.click(QPoint(at->left() + 6, at->center().y()));
    }

private:
    Desktop& desktop_;
    const atspi::Bus* bus_;
};

} // namespace

class TestDesktopReads : public lumorun::DesktopTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void readsLandWhereTheOperatorExpects_data();
    void readsLandWhereTheOperatorExpects();
    void screenReaderHearsTheStatusLine();

private:
    // The screen reader's bus, on which every run starts; why there is none (under Wine, or
    // without AT-SPI) otherwise.
    atspi::Bus bus_;
    QString noScreenReader_;
    const atspi::Bus* heard() const { return noScreenReader_.isEmpty() ? &bus_ : nullptr; }
};

void TestDesktopReads::initTestCase()
{
    DesktopTest::initTestCase();
    if (QTest::currentTestFailed()) return;
    noScreenReader_ = startScreenReader(desktop_, bus_);
    // On Linux the clicks find their controls through AT-SPI, which the test packages install.
    if (!underWine()) QVERIFY2(noScreenReader_.isEmpty(), qPrintable(noScreenReader_));
}

void TestDesktopReads::cleanupTestCase()
{
    bus_.stop();
    DesktopTest::cleanupTestCase();
}

// Steps in the desktop tests' words (lumo_run.h: StepWords); "click" clicks the buttons and the
// controls of clickedControls. Afterwards the table is written with "Als Datei sichern" and its
// rows' starts compared.
void TestDesktopReads::readsLandWhereTheOperatorExpects_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("rows");
    using L = QStringList;
    const QString a = QStringLiteral("1;0123456789;");
    const QString read1 = QStringLiteral("type 0123456789\n");
    const QString read2 = QStringLiteral("type 00ffa1b2c3\n");

    QTest::newRow("click on the input mode already chosen") << L{QStringLiteral("click mode UID"), read1} << L{a};
    QTest::newRow("click on another separator")
        << L{QStringLiteral("click separator Komma"), QStringLiteral("type 0123456789\n")}
        << L{QStringLiteral("1,0123456789,")};
    QTest::newRow("click on the separator already chosen")
        << L{QStringLiteral("click separator Semikolon"), read1} << L{a};
    QTest::newRow("click on an \"in Datei\" box")
        << L{QStringLiteral("click in Datei Lfdnr."), read1} << L{QStringLiteral("0123456789;")};
    QTest::newRow("bad read, a good one at once, the box closed, another good one")
        << L{QStringLiteral("type 01234567X9\n00ffa1b2c3\n"), QStringLiteral("box Informationen"),
             QStringLiteral("type 0000000001\n")}
        << L{QStringLiteral("1;00FFA1B2C3;"), QStringLiteral("2;0000000001;")};
    QTest::newRow("a read into the open box leaves it open and goes in after it")
        << L{QStringLiteral("type 01234567X9\n"), QStringLiteral("see Informationen"), read2,
             QStringLiteral("see Informationen"), QStringLiteral("box Informationen"), read1}
        << L{QStringLiteral("1;00FFA1B2C3;"), QStringLiteral("2;0123456789;")};
    QTest::newRow("ZK-20 pair above 15, a good read at once")
        << L{QStringLiteral("click mode ZK-20"),
             QStringLiteral("type 08001204100214060916\n") + Transponder0123456789[2] + u'\n',
             QStringLiteral("box Fehler")}
        << L{a};
    QTest::newRow("F1 from the input field, the help closed, a read")
        << L{QStringLiteral("key F1"), QStringLiteral("close Hilfe"), read1} << L{a};
    QTest::newRow("Ctrl+S from the input field, a read")
        << L{read1, QStringLiteral("ctrl+s zwischen.txt"), read2} << L{a, QStringLiteral("2;00FFA1B2C3;")};

    // A reader that ends each read with Tab; the operator's Tab, after a pause, moves the focus on
    // (to the input modes, where Down chooses ZK-20).
    QString tabReads;
    QStringList tabRows;
    for (int r = 1; r <= 20; ++r) {
        const QString uid = QStringLiteral("%1").arg(r, 10, 10, QLatin1Char('0'));
        tabReads += uid + u'\t';
        tabRows << QStringLiteral("%1;%2;").arg(r).arg(uid);
    }
    QTest::newRow("20 reads with Tab") << L{QStringLiteral("type ") + tabReads} << tabRows;
    QTest::newRow("the operator's Tab after a pause")
        << L{QStringLiteral("type 0123456789"), QStringLiteral("pause"), QStringLiteral("key Tab Down"),
             QStringLiteral("type ") + Transponder0123456789[2] + u'\n'}
        << L{a, QStringLiteral("2;0123456789;")};

    // Reads while another of lumo's windows or boxes has the keyboard: each box is still open after
    // them, and they are in the table once it is closed.
    const QString reads23 = QStringLiteral("type 00ffa1b2c3\n0000000001\n");
    const QStringList rows123{a, QStringLiteral("2;00FFA1B2C3;"), QStringLiteral("3;0000000001;")};
    // The steps that open the window or box of that title, the reads into it, and its closing.
    const auto whileUp = [&](const QStringList& opening, const QString& title, const QString& closing) {
        const QString see = QStringLiteral("see ") + title;
        return opening + L{see, reads23, see, closing};
    };
    QTest::newRow("reads with the help window in front")
        << whileUp({read1, QStringLiteral("key F1")}, QStringLiteral("Hilfe"), QStringLiteral("close Hilfe"))
        << rows123;
    QTest::newRow("reads while the export's result is up")
        << whileUp({read1, QStringLiteral("export zwischen.txt")}, QStringLiteral("Informationen"),
                   QStringLiteral("box Informationen"))
        << rows123;
    QTest::newRow("reads while the list's summary is up")
        << whileUp({QStringLiteral("paste 0123456789\nkein UID\n")}, QStringLiteral("Informationen"),
                   QStringLiteral("box Informationen"))
        << rows123;
    QTest::newRow("reads while the recovery question is up")
        << whileUp({read1, QStringLiteral("crash 1")}, QStringLiteral("Frage"), QStringLiteral("answer w")) << rows123;
    QTest::newRow("reads while the close question is up")
        << whileUp({read1, QStringLiteral("ask to close")}, QStringLiteral("Frage"), QStringLiteral("answer Escape"))
        << rows123;

    // Reads while a list of 20,000 lines goes in: after its last line, named in its summary.
    QString list;
    QStringList listRows;
    for (int line = 1; line <= 20000; ++line) {
        const QString uid = QStringLiteral("%1").arg(line, 10, 16, QLatin1Char('0'));
        list += uid + u'\n';
        listRows << QStringLiteral("%1;%2;").arg(line).arg(uid.toUpper());
    }
    QTest::newRow("reads during a pasted list of 20,000 lines")
        << L{QStringLiteral("paste ") + list, reads23, QStringLiteral("box Informationen")}
        << (listRows << QStringLiteral("20001;00FFA1B2C3;") << QStringLiteral("20002;0000000001;"));
}

void TestDesktopReads::readsLandWhereTheOperatorExpects()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rows);
    Run lumo(desktop_, heard());
    QVERIFY(lumo.start());
    for (const QString& step : steps) {
        const std::optional<Step> parsed = parseStep(step);
        bool done = false;
        if (parsed && parsed->word == u"click" && lumo.clicks(parsed->argument))
            done = lumo.click(parsed->argument);
        else if (parsed && parsed->word == u"crash")
            done = lumo.crashAndStartAgain(parsed->argument.toInt());
        else if (parsed)
            done = lumo.perform(*parsed).value_or(false);
        QVERIFY2(done, qPrintable(step.left(100))); // a pasted list's step in part
    }
    const QString differ = rowsDiffer(lumo.exportedRows(QStringLiteral("liste.txt")), rows);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    QVERIFY(lumo.close());
}

// The status line as a screen reader on the Linux desktop (AT-SPI) finds it: after the same card
// twice it names the earlier row, and a later deletion replaces that.
void TestDesktopReads::screenReaderHearsTheStatusLine()
{
    if (!noScreenReader_.isEmpty()) QSKIP(qPrintable(noScreenReader_));
    Run lumo(desktop_, &bus_);
    QVERIFY(lumo.start());

    const auto heard = [&](const QString& text) {
        return desktop::waitFor([&] {
            const std::optional<QList<atspi::Control>> controls = bus_.controlsOfWindow(FormTitle);
            return controls && std::any_of(controls->cbegin(), controls->cend(), [&](const atspi::Control& c) {
                       return c.name == text && c.role == QLatin1String("label");
                   });
        });
    };
    QVERIFY(desktop_.type(QStringLiteral("0123456789\n0123456789\n")));
    QVERIFY(heard(QStringLiteral("Bereits in Zeile 1")));
    QVERIFY(desktop_.key(QStringLiteral("Tab Tab Tab Tab Return")));
    QVERIFY(heard(QStringLiteral("Zeile 2 gelöscht")));
    QVERIFY(lumo.close(true));
}

QTEST_GUILESS_MAIN(TestDesktopReads)
#include "test_desktop_reads.moc"
