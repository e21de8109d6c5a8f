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
#include <QTranslator>

#include <memory>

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

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 256})
        icon.addPixmap(
            pixmapFromPixels(QStringLiteral(":/lumo/icons/lumo-%1.rgba").arg(size), {size, size}, PixelLayout::Rgba));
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
    // and dialogs it opens. The help window takes the application's, which is set only once the
    // converter window exists: a window without an icon of its own takes the application's when
    // the window system makes it and again when the widget sets it up, and each time every size
    // of it is converted for the window system.
    const QIcon icon = programIcon();
    form.setWindowIcon(icon);
    form.show();
    QApplication::setWindowIcon(icon);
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
