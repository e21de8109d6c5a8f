#include "app/application.h"

#include "app/settings.h"
#include "platform/endsignals.h"
#include "window/dialogs.h"
#include "window/formhexdinzk.h"
#include "window/formhilfe.h"
#include "window/outergeometry.h"
#include "window/pixels.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <functional>
#include <memory>
#include <utility>

static void initGermanQtTexts()
{
    Q_INIT_RESOURCE(lumo_app_qt_german);
}

namespace lumo {

namespace {

WindowBounds boundsOf(const QRect& outer)
{
    return {outer.top(), outer.left(), outer.width(), outer.height()};
}

// Applies what the file gave, Top=0 and Left=0 included, where it leaves the title bar on a
// screen and fits the screen; otherwise brought onto the screen. What the file does not give
// stays with the system's placement and the window's own size, unless that size is larger than the
// available area of the screen: then the window is limited to that area and placed inside it.
template <class Window> void restorePlacement(Window& window, const WindowBounds& read)
{
    const QRect placed = placeOnScreens({read.left, read.top, read.width, read.height}, window);
    const bool limited = placed.width() < read.width || placed.height() < read.height;
    Qt::Orientations size;
    if (read.widthRead || placed.width() < read.width) size |= Qt::Horizontal;
    if (read.heightRead || placed.height() < read.height) size |= Qt::Vertical;
    if (!read.positionRead && !size) return;
    window.setOuterGeometry(placed, read.positionRead || limited, size);
}

// The state of the controls and windows that the settings file keeps.
Settings settingsOf(const TFormHexDinZK& form, const TFormHilfe* help)
{
    Settings settings;
    settings.ticked = form.ticked();
    settings.separator = form.separatorItem();
    settings.form = boundsOf(form.outerGeometry());
    if (help != nullptr) settings.formHilfe = boundsOf(help->outerGeometry());
    return settings;
}

} // namespace

QString ProgramFiles::settingsPath() const
{
    return form_.folder() + QString::fromUtf16(SettingsFileName);
}

ProgramFiles::ProgramFiles(TFormHexDinZK& form) : form_(form) {}

ProgramFiles::~ProgramFiles() = default;

QString ProgramFiles::createHelpWindow()
{
    // Owned here, not by the converter window, and kept hidden until the window closes.
    help_ = std::make_unique<TFormHilfe>();
    // A help window never shown has the frame of the converter window around it.
    help_->assumeFrameOf(&form_);
    return {};
}

QString ProgramFiles::loadHelpText()
{
    if (!help_) return {};
    QString error;
    if (lumo::loadHelpText(*help_, form_.programFolders().helpText, error) == HelpTextLoad::Missing)
        form_.setHelpAvailable(false); // for the whole run, without a word
    return error;
}

QString ProgramFiles::loadHelpFont()
{
    QString error;
    if (help_) lumo::loadHelpFont(*help_, form_.folder(), error);
    return error;
}

QString ProgramFiles::readSettings()
{
    const Settings current = settingsOf(form_, help_.get());
    QString error;
    const Settings read = lumo::readSettings(settingsPath(), current, error);
    form_.setTicked(read.ticked);
    form_.setSeparatorItem(read.separator);
    restorePlacement(form_, read.form);
    if (help_) restorePlacement(*help_, read.formHilfe);
    return error;
}

QString ProgramFiles::saveHelpFont()
{
    QString error;
    if (help_) lumo::saveHelpFont(*help_, form_.folder(), error);
    return error;
}

QString ProgramFiles::writeSettings()
{
    QString error;
    lumo::writeSettings(settingsPath(), settingsOf(form_, help_.get()), error);
    return error;
}

void ProgramFiles::destroyHelpWindow()
{
    help_.reset();
}

void ProgramFiles::showHelp()
{
    if (help_) help_->exec();
}

void ProgramFiles::openDonationPage()
{
    lumo::openDonationPage();
}

namespace {

// The sizes of the icon that a title bar and a taskbar draw; the program's icon has 256 pixels as
// well, which only a task switcher shows, and Windows not at all (its large window icon is 32).
constexpr int ShownIconSizes[] = {16, 24, 32, 48};
constexpr int LargestIconSize = 256;

void addIconSize(QIcon& icon, int size)
{
    icon.addPixmap(
        pixmapFromPixels(QStringLiteral(":/lumo/icons/lumo-%1.rgba").arg(size), {size, size}, PixelLayout::Rgba));
}

QIcon shownProgramIcon()
{
    QIcon icon;
    for (const int size : ShownIconSizes)
        addIconSize(icon, size);
    return icon;
}

// Runs `then` from the event loop once the window system has first exposed the widget's window,
// after the picture that the expose draws.
class AfterFirstExpose final : public QObject {
public:
    AfterFirstExpose(QWidget& widget, std::function<void()> then)
        : QObject(widget.windowHandle()), widget_(widget), then_(std::move(then))
    {
        if (parent() != nullptr) {
            parent()->installEventFilter(this);
        } else { // not a window of its own: nothing to wait for
            QTimer::singleShot(0, &widget_, std::move(then_));
            deleteLater();
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, &widget_, std::move(then_));
            deleteLater();
        }
        return false;
    }

private:
    QWidget& widget_;
    std::function<void()> then_;
};

} // namespace

QIcon programIcon()
{
    QIcon icon = shownProgramIcon();
    addIconSize(icon, LargestIconSize);
    return icon;
}

bool installGermanQtTexts()
{
    initGermanQtTexts();
    static QTranslator* translator = nullptr;
    if (translator != nullptr) return true;
    auto german = std::make_unique<QTranslator>();
    if (!german->load(QStringLiteral(":/lumo/translations/qtbase_de.qm"))) return false;
    translator = german.release(); // lives as long as the program
    QCoreApplication::installTranslator(translator);
    return true;
}

int runLumo(int& argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumo"));
    // The desktop entry that `cmake --install` puts in place, for the taskbar's matching.
    QGuiApplication::setDesktopFileName(QStringLiteral("lumo"));
    installGermanQtTexts();

    // Every edit lays out its empty text once in the application's font before it takes the
    // window's. With the window's font, as the window resolves it, standing in for the
    // application's while the window is built, that costs the start-up no font of its own; the
    // application's font is back before anything else is built or shown.
    const QFont applicationFont = QGuiApplication::font();
    QGuiApplication::setFont(TFormHexDinZK::designFont().resolve(applicationFont));
    TFormHexDinZK form;
    QGuiApplication::setFont(applicationFont);
    ProgramFiles files(form);
    form.setCompanion(&files);
    // The converter window has the icon as its own, and with it the taskbar entry and the boxes
    // and dialogs it opens, at first in the sizes a title bar and a taskbar draw: converted for
    // the window system, the largest alone costs more than the other four together. It follows
    // once the window is on the screen, and with it the application's icon, which the help
    // window takes: a window without an icon of its own takes the application's when the window
    // system makes it and again when the widget sets it up, and each time every size of it is
    // converted for the window system.
    form.setWindowIcon(shownProgramIcon());
    form.show();
    new AfterFirstExpose(form, [&form] {
        const QIcon icon = programIcon();
        form.setWindowIcon(icon);
        QApplication::setWindowIcon(icon);
    });
    // A logout or shutdown ends the program as a close does, without a question, and at once:
    // every event loop ends, a box's or a dialog's too, whatever the operator left open. Windows
    // tells of it by its messages, which Qt hands on as the session manager's request.
    const auto endOfSession = [&form] {
        form.endSession();
        QCoreApplication::exit(0);
    };
    EndSignals endSignals;
    QObject::connect(&endSignals, &EndSignals::endRequested, &form, endOfSession);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &form, endOfSession);
    const int code = QApplication::exec();
    form.setCompanion(nullptr);
    return code;
}

} // namespace lumo
