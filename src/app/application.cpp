#include "app/application.h"

#include "app/settings.h"
#include "window/dialogs.h"
#include "window/formhexdinzk.h"
#include "window/formhilfe.h"
#include "window/outergeometry.h"
#include "window/radiogroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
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
// stays with the system's placement and the window's own size.
template <class Window> void restorePlacement(Window& window, const WindowBounds& read)
{
    Qt::Orientations size;
    if (read.widthRead) size |= Qt::Horizontal;
    if (read.heightRead) size |= Qt::Vertical;
    if (!read.positionRead && !size) return;
    const QRect placed = placeOnScreens({read.left, read.top, read.width, read.height}, window);
    window.setOuterGeometry(placed, read.positionRead, size);
}

// The state of the controls and windows that the settings file keeps.
Settings settingsOf(const TFormHexDinZK& form, const TFormHilfe* help)
{
    Settings settings;
    for (int n = 1; n <= lumo::FieldCount; ++n)
        settings.ticked[static_cast<std::size_t>(n - 1)] = form.checkBox(n)->isChecked();
    settings.separator = form.RadioGroup2->itemIndex();
    settings.form = boundsOf(form.outerGeometry());
    if (help != nullptr) settings.formHilfe = boundsOf(help->outerGeometry());
    return settings;
}

} // namespace

QString ProgramFiles::settingsPath() const
{
    return form_.Verzeichnis + QString::fromUtf16(SettingsFileName);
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
    if (lumo::loadHelpText(*help_, form_.Verzeichnis, error) == HelpTextLoad::Missing)
        form_.BitBtnHilfe->setEnabled(false); // for the whole run, without a word
    return error;
}

QString ProgramFiles::loadHelpFont()
{
    QString error;
    if (help_) lumo::loadHelpFont(*help_, form_.Verzeichnis, error);
    return error;
}

QString ProgramFiles::readSettings()
{
    const Settings current = settingsOf(form_, help_.get());
    QString error;
    const Settings read = lumo::readSettings(settingsPath(), current, error);
    for (int n = 1; n <= lumo::FieldCount; ++n)
        form_.checkBox(n)->setChecked(read.ticked[static_cast<std::size_t>(n - 1)]);
    form_.RadioGroup2->setItemIndex(read.separator);
    restorePlacement(form_, read.form);
    if (help_) restorePlacement(*help_, read.formHilfe);
    return error;
}

QString ProgramFiles::saveHelpFont()
{
    QString error;
    if (help_) lumo::saveHelpFont(*help_, form_.Verzeichnis, error);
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
    installGermanQtTexts();

    TFormHexDinZK form;
    ProgramFiles files(form);
    form.setCompanion(&files);
    form.show();
    const int code = QApplication::exec();
    form.setCompanion(nullptr);
    return code;
}

} // namespace lumo
