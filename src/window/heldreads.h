#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;

// Card reads that arrive while a box about a bad read is open. A card reader types its
// characters and Return at full speed, and without care they would go to the box: its button
// would take the Return and close the box before the operator has seen it, and the read would
// be lost. While the box is up every key a reader sends (a character, Return, Enter, Tab) is
// held; once the box is closed and the window has the keyboard again, the held keys are typed
// into the field that had the focus, in order, as if they had been typed then. The box opens once
// the read under way is in: the window under an open box takes no keys, and those that the window
// system still sends there before the box has the keyboard would be lost.
//
// The operator closes the box on purpose: with the mouse, with Space or Escape (keys no reader
// sends), or with Return after a pause. A reader's Return comes within milliseconds of its
// characters; a Return that comes `SettleMs` after the box opened and after the last held key
// is the operator's.
class HeldReads : public QObject {
    Q_OBJECT
public:
    static constexpr int SettleMs = 300;
    // The box opens once the reader has sent nothing for this long, or at the latest after the
    // longest wait: a reader sends its characters and Return within milliseconds of each other.
    static constexpr int QuietMs = 100;
    static constexpr int LongestWaitMs = 2000;

    explicit HeldReads(QWidget& window);
    ~HeldReads() override;

    // Shows a box through `showBox` (which returns once it is closed); the keys of the reads that
    // arrive meanwhile are typed into `field` afterwards, after `afterBox` has run.
    void showBox(QWidget* field, const std::function<void()>& showBox, const std::function<void()>& afterBox);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs the event loop, holding the keys that come, until the reader has been quiet.
    void waitUntilTheReaderIsDone();
    // Types the held keys once the window has the keyboard again, or `evenInactive`.
    void release(bool evenInactive);

    QWidget& window_;
    QPointer<QWidget> field_;
    QList<std::shared_ptr<QKeyEvent>> held_;
    QElapsedTimer quiet_;  // since the box opened or the last key was held
    int boxes_ = 0;        // boxes open, one within another's keys
    int opened_ = 0;       // boxes opened so far
    bool waiting_ = false; // the box is closed, the keys wait for the window to be active
};
