#pragma once

#include <QString>

namespace lumo {

// What the converter window leaves to the rest of the program: the help window and the files
// beside the program, which the window itself does not know. The window calls the steps at
// their places in its set-up and shut-down; a step that fails returns the text for the error
// box (naming the file and the system's reason), an empty text when it went well.
class FormCompanion {
public:
    virtual ~FormCompanion() = default;

    // Set-up, after the program directory is known.
    virtual QString createHelpWindow() = 0;
    virtual QString loadHelpText() = 0;
    virtual QString loadHelpFont() = 0;
    virtual QString readSettings() = 0;

    // Shut-down.
    virtual QString saveHelpFont() = 0;
    virtual QString writeSettings() = 0;
    virtual void destroyHelpWindow() = 0;

    // "Hilfe": shows the help window and returns when the operator has closed it.
    virtual void showHelp() = 0;
    // "Spenden": opens the donation page in the default browser.
    virtual void openDonationPage() = 0;
};

} // namespace lumo
