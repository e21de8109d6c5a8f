#pragma once

#include "platform/listlines.h"
#include "table/recoveryjournal.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QContextMenuEvent;
class QDropEvent;
class QKeyEvent;
class QLineEdit;
class QMimeData;
class QTimer;
class QWidget;

namespace lumo {

class ListTarget;

// Takes a list of numbers over into the converter window's table, one line after another, as if
// the operator had typed each number into the input field of the current mode. The lines go in
// slices from the event loop, so that the window keeps being drawn and the table grows as they go.
// While a list goes in, the window's controls take no input: typing, a mode change, another list
// or "letzten Eintrag löschen" would mix into the entries half way; card reads are kept and taken
// over after the list's last line. Closing the window stops it.
// A table kept in a recovery file comes back through the same slices, with the window as still.
class ListTakeOver : public QObject {
    Q_OBJECT
public:
    // Lines taken in one slice before the window is drawn again.
    static constexpr int SliceLines = 250;

    // Watches the input fields (one per input mode) for pastes and the window for drops; `target`
    // is the window as the take-over sees it.
    ListTakeOver(QWidget& window, const QList<QLineEdit*>& inputFields, ListTarget& target);

    // Starts the take-over of the lists, or refuses it with a box when the entries would wait for
    // "Übernehmen"; nothing while a list goes in.
    void takeOver(const QList<ListSource>& sources);
    // Brings a table kept in a recovery file back, in the same slices as a list and with the window
    // as still, into a table of `first` entries; `done` once the last change is in, not when the
    // window closed before. Nothing while a list goes in.
    void restore(RecoveredChanges changes, int first, std::function<void()> done);
    // A list or a restored table is going in.
    bool running() const { return running_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Line {
        qsizetype source;
        qsizetype number; // from 1 within its source; 0 stands for a file that could not be read
    };

    // A paste key, a context menu and a drag and drop, each true where it was handled here.
    bool pasteKey(QLineEdit* input, const QKeyEvent& key);
    bool showContextMenu(QLineEdit* input, const QContextMenuEvent& event);
    bool dropped(QDropEvent& drop, bool textIsList);
    void pasteInto(QLineEdit* input);
    void slice();
    void restoreSlice();
    void finish();
    void stop();
    // How far the list has come; once it is in, with the cards read meanwhile and taken over after it.
    void showProgress(int kept = 0);
    QString progressText() const;
    // ", danach N gelesene Karten" after the progress, for the cards read meanwhile; empty for none.
    static QString keptText(int kept);
    QString where(const Line& line) const;

    bool isInputField(const QLineEdit* edit) const { return edit != nullptr && inputFields_.contains(edit); }

    QWidget& window_;
    QList<QLineEdit*> inputFields_;
    ListTarget& target_;
    QTimer* timer_ = nullptr;
    bool running_ = false;
    QList<ListSource> sources_;
    QList<Line> pending_;
    qsizetype next_ = 0;
    qsizetype numbers_ = 0; // lines that hold a number, good or bad
    qsizetype takenOver_ = 0;
    QStringList refused_;  // each line not taken over, with its place and reason
    QStringList repeated_; // each line taken over whose number was in the table already, with its rows
    // A table coming back from a recovery file instead of a list.
    struct Restore {
        RecoveredChanges recovered;
        int first = 0;
        std::size_t next = 0;
        qsizetype entries = 0; // take-overs among the changes
        qsizetype done = 0;
        std::function<void()> finished;
    };
    std::optional<Restore> restore_;
};

} // namespace lumo
