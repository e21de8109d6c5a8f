#include "app/application.h"

#include "app/formhilfe.h"
#include "app/settings.h"
#include "window/dialogs.h"
#include "window/formhexdinzk.h"
#include "window/radiogroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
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

QRect rectOf(const WindowBounds& bounds)
{
    return {bounds.left, bounds.top, bounds.width, bounds.height};
}

// The state of the controls and windows that the settings file keeps.
Settings settingsOf(const TFormHexDinZK& form, const TFormHilfe* help)
{
    Settings settings;
    for (int n = 1; n <= 16; ++n)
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
    for (int n = 1; n <= 16; ++n)
        form_.checkBox(n)->setChecked(read.ticked[static_cast<std::size_t>(n - 1)]);
    form_.RadioGroup2->setItemIndex(read.separator);
    // Applied as stored, Top=0 and Left=0 included; what the file does not give stays with the system.
    const WindowBounds& form = read.form;
    if (form.positionRead || form.sizeRead) form_.setOuterGeometry(rectOf(form), form.positionRead, form.sizeRead);
    const WindowBounds& help = read.formHilfe;
    if (help_ && (help.positionRead || help.sizeRead))
        help_->setOuterGeometry(rectOf(help), help.positionRead, help.sizeRead);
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

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 256})
        icon.addFile(QStringLiteral(":/lumo/icons/lumo-%1.png").arg(size), QSize(size, size));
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
    // Every window without an icon of its own, the help window too, and the taskbar entry.
    QApplication::setWindowIcon(programIcon());
    // The desktop entry that `cmake --install` puts in place, for the taskbar's matching.
    QGuiApplication::setDesktopFileName(QStringLiteral("lumo"));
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
