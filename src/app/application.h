#pragma once

#include "window/formcompanion.h"

#include <memory>

class QIcon;

namespace lumo {

class TFormHexDinZK;
class TFormHilfe;

// The help window and the program's files ("hilfe.txt", "hilfe.fnt", "LUMO_.ini") for the
// converter window's set-up and shut-down. Every file is named from the window's folders, so a
// test points the window at folders of its own.
class ProgramFiles final : public FormCompanion {
public:
    explicit ProgramFiles(TFormHexDinZK& form);
    ~ProgramFiles() override;

    QString createHelpWindow() override;
    QString loadHelpText() override;
    QString loadHelpFont() override;
    QString readSettings() override;
    QString saveHelpFont() override;
    QString writeSettings() override;
    void destroyHelpWindow() override;
    void showHelp() override;
    void openDonationPage() override;

private:
    QString settingsPath() const;

    TFormHexDinZK& form_;
    std::unique_ptr<TFormHilfe> help_;
};

// The program's icon in every size it is drawn in; the window system picks the size it shows.
QIcon programIcon();

// Installs the German translation of Qt's own texts that the program carries in its resources
// (context menus, file and font dialogs, buttons). False when it is missing or cannot be loaded.
bool installGermanQtTexts();

// The program: the application object, the converter window as the main window, and the
// event loop until that window is closed. Returns the process's exit code.
int runLumo(int& argc, char** argv);

} // namespace lumo
