#include "app/application.h"

#include "app/formhilfe.h"
#include "app/settings.h"
#include "window/dialogs.h"
#include "window/formhexdinzk.h"
#include "window/radiogroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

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
    if (read.form != current.form) form_.setOuterGeometry(rectOf(read.form));
    if (help_ && read.formHilfe != current.formHilfe) help_->setOuterGeometry(rectOf(read.formHilfe));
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

int runLumo(int& argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumo"));

    TFormHexDinZK form;
    ProgramFiles files(form);
    form.setCompanion(&files);
    form.show();
    const int code = QApplication::exec();
    form.setCompanion(nullptr);
    return code;
}

} // namespace lumo
