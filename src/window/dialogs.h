#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

class QWidget;

namespace lumo {

// Every question the program puts to the operator goes through this seam: production shows
// real Qt dialogs, tests install a fake that records the question and gives the next answer.
// Whichever are installed, a box or question of a window keeps the card reads that come while it
// is open for the window's input field (HeldReads): a reader neither closes nor answers it.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // Modal box with one OK button: title "Informationen" and the information icon.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // Modal box with one OK button: title "Fehler" and the error icon.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // The information box for a longer account: its text can be selected and copied, and
    // `details`, when not empty, open under the box's button for them.
    virtual void report(QWidget* parent, const QString& text, const QString& details) = 0;
    // The answer to "save changes?" before a window that holds unsaved work closes.
    enum class SaveAnswer { Save, Discard, Cancel };
    // Modal question with the buttons Speichern, Nicht speichern and Abbrechen in the platform's order;
    // Return saves and Escape cancels, so that a stray Return can never throw the work away.
    virtual SaveAnswer askToSave(QWidget* parent, const QString& text) = 0;
    // Modal question with two buttons of the given captions and, when not empty, `details` that
    // can be selected and copied; true for `accept`. Return and Escape choose `reject`. A caption's
    // mnemonic letter chooses its button, with or without Alt: none of A to F, which card readers type.
    virtual bool confirm(QWidget* parent, const QString& text, const QString& details, const QString& accept,
                         const QString& reject) = 0;
    // Save-file dialog proposing a path; the empty string when the operator cancels.
    virtual QString saveFileName(QWidget* parent, const QString& proposedPath, const QString& filter) = 0;
    // Font dialog starting from a font; no value when the operator cancels.
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;
    // Opens an address in the default web browser; false when that failed.
    virtual bool openUrl(const QUrl& url) = 0;
};

// A box's text names the first lines of a long account and points to its details for the rest.
inline constexpr qsizetype ShownLines = 20;
QString firstLines(const QStringList& lines);

// The installed dialogs, real Qt dialogs unless a test installed others, their boxes keeping reads.
UserDialogs& userDialogs();
// Installs dialogs and returns the ones they replace (nullptr installs the real ones again).
std::unique_ptr<UserDialogs> setUserDialogs(std::unique_ptr<UserDialogs> dialogs);

} // namespace lumo
