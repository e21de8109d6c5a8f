// The real lumo program on a real X desktop with a window manager that draws frames: the program's
// icon on both windows, both windows on a scaled screen, and what a screen reader finds in the
// converter window. The program is the built lumo, or the one named by LUMO_EXECUTABLE;
// LUMO_LAUNCHER names a program to start it with (such as wine).
#include "atspi_tree.h"
#include "lumo_run.h"
#include "screen_reader.h"
#include "x11_desktop.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using desktop::Desktop;
using namespace lumorun;

namespace {

// (_NET_WM_ICON: width, height, then ARGB pixels, for each size; the 256 pixels alone are 256 KB,
// more than xprop reads of a property unless told).
QMap<int, QImage> windowIcons(const Desktop& desktop, const QString& window)
{
    const QString text = desktop.run(
        QStringLiteral("xprop"), {QStringLiteral("-len"), QStringLiteral("1000000"), QStringLiteral("-id"), window,
                                  QStringLiteral("-notype"), QStringLiteral("-f"), QStringLiteral("_NET_WM_ICON"),
                                  QStringLiteral("32c"), QStringLiteral(" = $0+\n"), QStringLiteral("_NET_WM_ICON")});
    const QStringList values = text.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QMap<int, QImage> icons;
    qsizetype at = 0;
    while (at + 2 <= values.size()) {
        const int width = values[at].trimmed().toInt();
        const int height = values[at + 1].trimmed().toInt();
        at += 2;
        if (width <= 0 || height <= 0 || at + qsizetype(width) * height > values.size()) break;
        QImage icon(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                icon.setPixel(x, y, values[at++].trimmed().toUInt());
        icons.insert(width, icon);
    }
    return icons;
}

// Whether a shown icon is the drawn one: equal pixels after the window system's conversions,
// compared as premultiplied colours, where a nearly transparent pixel's colour does not count.
bool sameIcon(const QImage& shown, const QImage& drawn)
{
    if (shown.size() != drawn.size()) return false;
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int shift : {0, 8, 16, 24})
                if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > 2) return false;
        }
    return true;
}

// The text in the top `height` rows of a client area on the screen: the bounds of its dark pixels,
// from a screenshot (ImageMagick's import).
QRect darkPixels(const Desktop& desktop, const QRect& client, int height, const QString& file)
{
    int code = -1;
    desktop.run(QStringLiteral("import"),
                {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
                 QStringLiteral("%1x%2+%3+%4").arg(client.width()).arg(height).arg(client.x()).arg(client.y()), file},
                &code);
    const QImage shot(file);
    QRect dark;
    for (int y = 0; code == 0 && y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 96) dark |= QRect(x, y, 1, 1);
    return dark;
}

QRect scaled(const QRect& r, double scale)
{
    return QRect(qRound(r.x() * scale), qRound(r.y() * scale), qRound(r.width() * scale), qRound(r.height() * scale));
}

} // namespace

class TestDesktop : public lumorun::DesktopTest {
    Q_OBJECT

private Q_SLOTS:
    void bothWindowsShowTheProgramIcon();
    void scaledScreenChangesNothing();
    void screenReaderNamesTheControls();
};

// Both windows show the program's icon in the title bar and the taskbar: the icons they give the
// window manager are the drawn ones (at least 16 and 32 pixels, what Windows' title bar and
// taskbar take; Qt on X gives every size, the largest, 256, once the window is up).
void TestDesktop::bothWindowsShowTheProgramIcon()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("LUMO_.ini")),
                      settingsFile(false, boundsSection("Form", QRect(40, 30, 600, 800)))));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("hilfe.txt")), "Hilfe\r\n"));
    Lumo lumo(desktop_, folder.path());
    QVERIFY(lumo.start());
    QString mismatch;
    const QList<int> sizes = underWine() ? QList<int>{16, 32} : QList<int>{16, 24, 32, 48, 256};
    auto showsProgramIcon = [&](const QString& window) {
        const QMap<int, QImage> icons = windowIcons(desktop_, window);
        for (const int size : sizes) {
            const QImage drawn(QStringLiteral(LUMO_ICONS "/lumo-%1.png").arg(size));
            if (drawn.isNull() || !sameIcon(icons.value(size), drawn)) {
                mismatch = QStringLiteral("window %1: its icon of %2 pixels is not the program's (%3 sizes given)")
                               .arg(window)
                               .arg(size)
                               .arg(icons.size());
                return false;
            }
        }
        return true;
    };
    QVERIFY2(desktop::waitFor([&] { return showsProgramIcon(lumo.window()); }), qPrintable(mismatch));
    QVERIFY(lumo.click(HilfeButton));
    const std::optional<QString> helpWindow = desktop_.waitForWindow(QStringLiteral("Hilfe"));
    QVERIFY(helpWindow);
    QVERIFY2(desktop::waitFor([&] { return showsProgramIcon(*helpWindow); }), qPrintable(mismatch));
    QVERIFY(desktop_.closeAsWindowManager(*helpWindow));
    QVERIFY(desktop_.waitUntilGone(QStringLiteral("Hilfe")));
    QVERIFY(lumo.close());
}

// On a screen scaled by 150 % (Windows' display scaling at 144 dots per inch): both windows are
// laid out as at 100 %, only larger, where the settings file places them in 100 % units; the help
// text's font grows with them; and a start and close that touch nothing leave LUMO_.ini and
// hilfe.fnt as a run at 100 % left them. LUMO_HIGH_DPI gives the scale and the variables that
// set it for the program ("1.5 LUMO_WINE_DPI=144" under Wine).
void TestDesktop::scaledScreenChangesNothing()
{
    QStringList scaling = qEnvironmentVariable("LUMO_HIGH_DPI").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (scaling.isEmpty()) QSKIP("LUMO_HIGH_DPI not set (make test-windows sets it for lumo.exe under Wine)");
    const double scale = scaling.takeFirst().toDouble();
    QVERIFY(scale > 1);
    const QRect form(40, 10, 560, 660);
    const QRect help(380, 40, 400, 400);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("LUMO_.ini")),
                      settingsFile(false, boundsSection("Form", form) + boundsSection("Formhilfe", help))));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("hilfe.txt")), QByteArray(30, 'H') + "\r\n"));

    struct Seen {
        QRect formClient;
        QRect text;
    };
    auto run = [&](double factor, Seen& seen) {
        Lumo lumo(desktop_, folder.path());
        QVERIFY(lumo.start());
        QCOMPARE(desktop_.settledOuterRect(lumo.window()), std::optional(scaled(form, factor)));
        seen.formClient = desktop_.clientRect(lumo.window()).value_or(QRect());
        // F1: in a window lower than the design the buttons stand higher than the design's places.
        QVERIFY(desktop_.key(QStringLiteral("F1")));
        const std::optional<QString> helpWindow = desktop_.waitForWindow(QStringLiteral("Hilfe"));
        QVERIFY(helpWindow);
        QCOMPARE(desktop_.settledOuterRect(*helpWindow), std::optional(scaled(help, factor)));
        const QRect helpClient = desktop_.clientRect(*helpWindow).value_or(QRect());
        seen.text = darkPixels(desktop_, helpClient, qRound(40 * factor), folder.filePath(QStringLiteral("shot.png")));
        QVERIFY(desktop_.closeAsWindowManager(*helpWindow));
        QVERIFY(desktop_.waitUntilGone(QStringLiteral("Hilfe")));
        QVERIFY(lumo.close());
    };
    Seen normal;
    run(1, normal);
    if (QTest::currentTestFailed()) return;
    const QByteArray settings = readFile(folder.filePath(QStringLiteral("LUMO_.ini")));
    const QByteArray font = readFile(folder.filePath(QStringLiteral("hilfe.fnt")));
    QVERIFY(!normal.text.isEmpty());

    desktop_.setExtraEnvironment(scaling);
    Seen large;
    run(scale, large);
    desktop_.setExtraEnvironment({});
    if (QTest::currentTestFailed()) return;
    // Laid out as at 100 %: the client area in proportion, so nothing is cut off at its edges.
    QVERIFY2(std::abs(large.formClient.width() - normal.formClient.width() * scale) <= 2 &&
                 std::abs(large.formClient.height() - normal.formClient.height() * scale) <= 2,
             qPrintable(QStringLiteral("client %1x%2 at 100 %, %3x%4 scaled")
                            .arg(normal.formClient.width())
                            .arg(normal.formClient.height())
                            .arg(large.formClient.width())
                            .arg(large.formClient.height())));
    // The help text's line of thirty letters, wider and taller by the scale.
    const double wider = double(large.text.width()) / normal.text.width();
    const double taller = double(large.text.height()) / normal.text.height();
    QVERIFY2(std::abs(wider - scale) < 0.1 && std::abs(taller - scale) < 0.25,
             qPrintable(QStringLiteral("help text %1x%2 at 100 %, %3x%4 scaled")
                            .arg(normal.text.width())
                            .arg(normal.text.height())
                            .arg(large.text.width())
                            .arg(large.text.height())));
    QCOMPARE(readFile(folder.filePath(QStringLiteral("LUMO_.ini"))), settings);
    QCOMPARE(readFile(folder.filePath(QStringLiteral("hilfe.fnt"))), font);
}

// What a screen reader on the Linux desktop (AT-SPI) finds in the converter window: the fields by
// their captions, a derived field read-only, the "in Datei" boxes by their fields and ticks, and
// the table by its name. The test brings its own session bus, on which the accessibility bus
// and its registry start as they do in a desktop session.
void TestDesktop::screenReaderNamesTheControls()
{
    atspi::Bus bus;
    const QString unavailable = startScreenReader(desktop_, bus);
    if (!unavailable.isEmpty()) QSKIP(qPrintable(unavailable));
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("LUMO_.ini")), settingsFile(false)));
    Lumo lumo(desktop_, folder.path());
    QVERIFY(startHeard(desktop_, bus, [&] { return lumo.start(); }));

    const std::optional<QList<atspi::Control>> controls = bus.controlsOfWindow(FormTitle);
    QVERIFY2(controls, "the converter window did not come into the accessibility registry");
    using S = QSet<int>;
    const struct {
        QString name;
        const char* role;
        S states;  // that the control has
        S without; // that it must not have
    } expected[] = {
        {QStringLiteral("UID"), "text", S{atspi::Enabled, atspi::Editable, atspi::Focusable}, S{atspi::ReadOnly}},
        {QStringLiteral("Telenot X-Wert - 9"), "text", S{atspi::ReadOnly}, S{atspi::Enabled, atspi::Sensitive}},
        {QStringLiteral("Lfdnr. in Datei"), "check box", S{atspi::Checked, atspi::Enabled}, S{}},
        {QStringLiteral("Personalnummer in Datei"), "check box", S{atspi::Enabled}, S{atspi::Checked}},
        {QStringLiteral("Einträge"), "table", S{atspi::Enabled}, S{}},
    };
    for (const auto& e : expected) {
        const auto found = std::find_if(controls->cbegin(), controls->cend(), [&](const atspi::Control& c) {
            return c.name == e.name && c.role == QLatin1String(e.role);
        });
        QVERIFY2(found != controls->cend(), qPrintable(e.name + QStringLiteral(" (") + QLatin1String(e.role) + u')'));
        QVERIFY2(found->states.contains(e.states) && !found->states.intersects(e.without), qPrintable(e.name));
    }
    QVERIFY(lumo.close());
}

QTEST_GUILESS_MAIN(TestDesktop)
#include "test_desktop.moc"
