// The converter window and the help window on the screens operators have: scaled and small
// displays, the derived fields' contrast on the screen, and the copy read back from the X
// clipboard. Runs the real program under Xvfb with openbox (x11_desktop.h).
#include "lumo_run.h"
#include "wcag_contrast.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace lumo;

using desktop::Desktop;
using lumorun::FormTitle;
using lumorun::Lumo;
using lumorun::writeFile;

namespace {

// One run of lumo in a folder of its own with a help text beside it.
class Run : public lumorun::OwnRun {
public:
    explicit Run(const Desktop& desktop) : OwnRun(desktop), desktop_(desktop)
    {
        writeFile(path(QStringLiteral("hilfe.txt")), "Hilfe\r\nzweite Zeile\r\n");
    }

    QRect client() const { return desktop_.clientRect(window()).value_or(QRect()); }

    QString clipboard() const
    {
        return desktop_.run(QStringLiteral("xclip"),
                            {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    }

private:
    const Desktop& desktop_;
};

} // namespace

class TestDesktopScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowsFitTheScreen_data();
    void windowsFitTheScreen();
    void readAndCopied();
};

void TestDesktopScreens::initTestCase()
{
    const QString unavailable = lumorun::desktopUnavailable();
    QVERIFY2(unavailable.isEmpty(), qPrintable(unavailable));
}

void TestDesktopScreens::windowsFitTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("scale");
    QTest::newRow("1600 x 1200 at 100 %") << QSize(1600, 1200) << QStringLiteral("1");
    QTest::newRow("1600 x 1200 at 125 %") << QSize(1600, 1200) << QStringLiteral("1.25");
    QTest::newRow("1600 x 1200 at 150 %") << QSize(1600, 1200) << QStringLiteral("1.5");
    QTest::newRow("1600 x 1200 at 200 %") << QSize(1600, 1200) << QStringLiteral("2");
    // The task bar's 60 and 40 pixels taken off the screen.
    QTest::newRow("1920 x 1080 at 150 % with a task bar") << QSize(1920, 1020) << QStringLiteral("1.5");
    QTest::newRow("1366 x 768 at 100 % with a task bar") << QSize(1366, 728) << QStringLiteral("1");
}

// At the first start, with the design's sizes, both windows come up inside the screen: the
// converter window with its status bar at the bottom, the help window with its font button.
void TestDesktopScreens::windowsFitTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QString, scale);
    Desktop desktop;
    const QString error = lumorun::startDesktop(desktop, screen);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    desktop.setExtraEnvironment({QStringLiteral("QT_SCALE_FACTOR=") + scale});
    const QRect area(QPoint(0, 0), screen);

    Run lumo(desktop);
    QVERIFY(lumo.start());
    const std::optional<QRect> form = desktop.settledOuterRect(lumo.window());
    QVERIFY(form);
    QVERIFY2(
        area.contains(*form),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(form->x()).arg(form->y()).arg(form->width()).arg(form->height())));

    // "Hilfe" by the keyboard, wherever the panel placed it: from the UID field past the two radio
    // groups, "Als Datei sichern" and "letzten Eintrag löschen".
    QVERIFY(desktop.key(QStringLiteral("Tab Tab Tab Tab Tab space")));
    const std::optional<QString> help = desktop.waitForWindow(QStringLiteral("Hilfe"));
    QVERIFY(help);
    const std::optional<QRect> helpOuter = desktop.settledOuterRect(*help);
    QVERIFY(helpOuter);
    QVERIFY2(area.contains(*helpOuter), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(helpOuter->x())
                                                       .arg(helpOuter->y())
                                                       .arg(helpOuter->width())
                                                       .arg(helpOuter->height())));
    // The font button's caption in the strip along the help window's bottom edge.
    const QRect helpClient = desktop.clientRect(*help).value_or(QRect());
    const int strip = qRound(28 * scale.toDouble());
    const QImage shot = lumo.shot();
    int dark = 0;
    for (int y = helpClient.bottom() - strip + 1; y <= helpClient.bottom(); ++y)
        for (int x = helpClient.left(); x < helpClient.left() + qRound(220 * scale.toDouble()); ++x)
            if (shot.valid(x, y) && qGray(shot.pixel(x, y)) < 96) ++dark;
    QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
    QVERIFY(desktop.closeAsWindowManager(*help));
    QVERIFY(desktop.waitUntilGone(QStringLiteral("Hilfe")));
    QVERIFY(lumo.close());
}

// On the screen at 100 %: a derived field's text stands out from its background by at least
// 4.5 : 1, and a right click copies its value or all forms, Ctrl+C the cells selected in the table.
void TestDesktopScreens::readAndCopied()
{
    Desktop desktop;
    const QString error = lumorun::startDesktop(desktop);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    Run lumo(desktop);
    QVERIFY(lumo.start());
    QVERIFY(desktop.type(QStringLiteral("0123456789"))); // converted and taken over into the table

    // The edits' column starts where the personnel number's white field does. The ZK-20 field,
    // the sixth row: its background at the right end, its darkest text pixel, once the typed UID
    // is converted and drawn there.
    const QRect client = lumo.client();
    QRect zk20;
    QColor background;
    QColor text;
    QVERIFY(desktop::waitFor([&] {
        const QImage shot = lumo.shot();
        int left = -1;
        for (int x = client.left(); x < client.right() && left < 0; ++x)
            if (shot.pixel(x, client.top() + 39) == qRgb(255, 255, 255)) left = x;
        if (left < 0) return false;
        zk20 = QRect(left + 2, client.top() + 4 + 5 * 24 + 3, 155, 16);
        background = shot.pixelColor(zk20.right(), zk20.center().y());
        text = background;
        for (int y = zk20.top(); y <= zk20.bottom(); ++y)
            for (int x = zk20.left(); x <= zk20.right(); ++x)
                if (qGray(shot.pixel(x, y)) < qGray(text.rgb())) text = shot.pixelColor(x, y);
        return text != background;
    }));
    QVERIFY2(wcag::contrast(text, background) >= 4.5,
             qPrintable(QStringLiteral("%1 on %2: %3 : 1")
                            .arg(text.name(), background.name())
                            .arg(wcag::contrast(text, background), 0, 'f', 2)));

    // A right click on the disabled field, then "Kopieren", then "Alle Formen kopieren".
    QVERIFY(desktop.click(zk20.center(), 3));
    QTest::qWait(300);
    QVERIFY(desktop.key(QStringLiteral("k")));
    QTRY_COMPARE_WITH_TIMEOUT(lumo.clipboard(), QStringLiteral("08001204100214060901"), desktop::WaitMs);
    QVERIFY(desktop.click(zk20.center(), 3));
    QTest::qWait(300);
    QVERIFY(desktop.key(QStringLiteral("a")));
    QTRY_VERIFY_WITH_TIMEOUT(lumo.clipboard().startsWith(QStringLiteral(
                                 "UID: 0123456789\nCOM Lock: 23456789\nHoneywell ZK - 20: 08001204100214060901\n")),
                             desktop::WaitMs);
    QCOMPARE(lumo.clipboard().count(QLatin1Char('\n')), 13);

    // In the table, the entry's UID clicked and the ZK-20 two columns on clicked with Shift, then
    // Ctrl+C; the columns are as wide as their texts in the window's font.
    const std::optional<QPoint> uidCell = lumo.cellPoint(0, 3);
    const std::optional<QPoint> zk20Cell = lumo.cellPoint(0, 5);
    QVERIFY(uidCell && zk20Cell);
    QVERIFY(lumo.click(*uidCell));
    QTest::qWait(300);
    const QPoint shiftClicked = lumo.onScreen(*zk20Cell);
    desktop.run(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(shiftClicked.x()), QString::number(shiftClicked.y()),
                 QStringLiteral("keydown"), QStringLiteral("shift"), QStringLiteral("click"), QStringLiteral("1"),
                 QStringLiteral("keyup"), QStringLiteral("shift")});
    QTest::qWait(300);
    QVERIFY(desktop.key(QStringLiteral("ctrl+c")));
    QTRY_VERIFY2_WITH_TIMEOUT(lumo.clipboard().startsWith(QStringLiteral("0123456789\t23456789\t")),
                              qPrintable(lumo.clipboard()), desktop::WaitMs);
    QCOMPARE(lumo.clipboard().count(QLatin1Char('\n')), 1);
    QVERIFY(lumo.close(true)); // the copy wrote no list: the entries are still unsaved
}

QTEST_GUILESS_MAIN(TestDesktopScreens)
#include "test_desktop_screens.moc"
