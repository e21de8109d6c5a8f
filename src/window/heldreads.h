#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QKeyEvent;
class QTimer;
class QWidget;

namespace lumo {

// How fast keys come, by the window system's time of each key where the events carry one, else
// by when lumo got them. A keyboard-wedge card reader sends a whole number and the key after it
// within a few milliseconds a key; a person, typing as fast as anyone can, needs more than three
// times `ReaderGapMs` a key on average, and reaches a reader's pace for two or three keys at most.
// A reader's pace is judged over the whole number, not key by key: where the times are those at
// which lumo took each key from the system (on Windows), a pause of lumo's or of the system's
// between two keys stretches one gap, while the number as a whole still came far faster than a
// hand can type it.
class KeyPace {
public:
    static constexpr int ReaderGapMs = 40;
    // The shortest number a reader sends, the UID's 10 hex digits: that many keys within
    // (ReaderKeys - 1) × ReaderGapMs from the first to the last are a reader's.
    static constexpr int ReaderKeys = 10;
    // A key this soon after a reader's number is the same reader's: nobody reacts to a read that
    // fast, let alone adds a key to it.
    static constexpr int FollowMs = 100;

    // The key came within FollowMs of the one noted last.
    bool follows(const QKeyEvent& key) const;
    void note(const QKeyEvent& key);
    // The key noted last has just been handled: where keys carry no time of their own, the gap to
    // the next one counts from now, not from when lumo got it.
    void handled();
    // The last `keys` keys noted (at most ReaderKeys) came within the time in which a reader sends a
    // whole number: ReaderKeys of them are a reader's number, fewer may be the start of one. False
    // where fewer were noted.
    bool withinOneRead(int keys) const;
    void reset();

private:
    struct Noted {
        quint64 stamp = 0;
        QElapsedTimer seen;
    };
    // The time from the `keys`-th last key noted to the last one, or -1 where fewer were noted.
    qint64 span(int keys) const;

    std::array<Noted, ReaderKeys> noted_; // the keys noted last, a ring
    int next_ = 0;                        // where the next key goes in the ring
    int count_ = 0;                       // keys in the ring
};

// Card reads where the keyboard is elsewhere than in the converter window's input field. A card
// reader types its characters and its terminator at full speed into whatever has the keyboard;
// without care they would go to a box, whose button would take the Return and close it before the
// operator has seen it, or into the help window, or be lost while a list goes in. The window has
// one of these, which watches every key of the program:
//
// - While one of lumo's boxes or questions is open (every box of the dialog seam comes through
//   showBox()), the keys of a reader are held; once the box is closed and the window has the
//   keyboard again, they are typed into the input field, in order, as if typed then. The box
//   opens once the read under way is in: the window under an open box takes no keys, and those
//   that the window system still sends there before the box has the keyboard would be lost.
//   The operator answers the box on purpose: with the mouse, Space or Escape (keys no reader
//   sends), a button's letter (never a hex digit), or Return or Tab after a pause: a reader's
//   Return comes within milliseconds of its characters, so a Return `SettleMs` after the box
//   opened and after the last held key is the operator's.
// - While a run of slices goes (a list, a restored table), every key of a read is held, and
//   typed into the input field once the run has ended.
// - In the help window, `KeyPace::ReaderKeys` hex digits in a row at a reader's pace are a read:
//   it goes into the input field, its terminator ends it. Keys that do not make such a run reach
//   the help window as they would have, a moment later: a person's type-ahead, arrows, Escape.
// - Keys that the window system sends to the input field while the window does not have the
//   keyboard (it is losing or just regaining it) are held until it has, as after a box: the field
//   takes a number only from the keyboard. Asked to close before then, the window takes them in
//   first; asked amid a read, it takes in the rest of the read before the close looks at the
//   entries.
// - A Tab at a reader's pace right after the keys that completed a number in the input field is
//   that reader's terminator and ends the read as Return does: the focus stays. A person cannot
//   type a number's keys at a reader's pace, nor press Tab within `KeyPace::FollowMs` of a
//   reader's number, so the Tab of a person always moves the focus, as does Shift+Tab and a Tab
//   in any other control.
class HeldReads : public QObject {
    Q_OBJECT
public:
    static constexpr int SettleMs = 300;
    // The box opens once the reader has sent nothing for this long, or at the latest after the
    // longest wait: a reader sends its characters and Return within milliseconds of each other.
    static constexpr int QuietMs = 100;
    static constexpr int LongestWaitMs = 2000;

    // `readField` gives the field that reads go into: the input field of the current mode.
    HeldReads(QWidget& window, std::function<QWidget*()> readField);
    ~HeldReads() override;

    // The one of the window that holds `widget`, or none.
    static HeldReads* of(const QWidget* widget);

    // Shows a box through `box` (which returns once it is closed); the keys of the reads that
    // arrive meanwhile are typed into the read field afterwards.
    void showBox(const std::function<void()>& box);

    // A run of slices (a list, a restored table) starts or has ended: the reads that come meanwhile
    // are kept. Once it has ended, typeHeld() types them at once where the run wants them to go
    // in before it tells its outcome; else they go in as after a box.
    void beginRun();
    void endRun();
    void typeHeld();

    // The window took the number in the read field as complete.
    void noteNumberComplete();

    // The field that kept or forwarded keys are being typed into, while they are: it counts as the
    // field with the keyboard focus.
    const QWidget* typingInto() const { return typingInto_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HelpKey {
        QPointer<QObject> receiver;
        std::shared_ptr<QKeyEvent> key;
    };

    // Whether a key that comes while holding is held; else it is the operator's, for the box.
    bool holds(const QKeyEvent& key) const;
    bool holdKey(QEvent::Type type, const QKeyEvent& key);
    bool helpKey(QObject* watched, QEvent::Type type, const QKeyEvent& key);
    bool readFieldKey(QEvent::Type type, const QKeyEvent& key);
    // A key of the kinds a reader sends came a moment ago: more of the read may follow.
    bool readUnderWay() const;
    // Runs the event loop, holding the keys that come, until the reader has been quiet: a box or a
    // close waits so for the read under way.
    void waitUntilTheReaderIsDone();
    // After a box or a run: the held keys wait for the window to have the keyboard again.
    void waitForTheWindow();
    // Types the held keys once the window has the keyboard again, or `evenInactive`.
    void release(bool evenInactive);
    void typeHeldKeys();
    // Sends a copy of a key that lumo took to `receiver`, past this filter.
    void send(QObject* receiver, const QKeyEvent& key);
    // The first of the help window's keys held, or all of them, reach it after all.
    void passHelpKey();
    void passHelpKeys();

    QWidget& window_;
    std::function<QWidget*()> readField_;
    QList<std::shared_ptr<QKeyEvent>> held_;
    QElapsedTimer quiet_;         // since the box opened or the last key was held
    QElapsedTimer lastHeld_;      // since the last key was held
    QElapsedTimer lastReaderKey_; // since the last key of the kinds a reader sends, anywhere
    int boxes_ = 0;               // boxes open, one within another's keys
    int preparing_ = 0;           // boxes and closes waiting for the read under way
    int opened_ = 0;              // boxes opened so far
    bool run_ = false;            // a run of slices goes
    bool waiting_ = false;        // the box or run is over, the keys wait for the window to be active
    bool closeWaits_ = false;     // a close waits for the read under way
    // The decision on the last key offered as a shortcut, for its key press.
    int overrideKey_ = 0;
    bool overrideHeld_ = false;
    const QEvent* sending_ = nullptr; // a key lumo sends on, not to be looked at again
    const QWidget* typingInto_ = nullptr;

    KeyPace fieldPace_;
    bool completed_ = false; // the keys in the read field completed a number at a reader's pace

    KeyPace helpPace_;
    QList<HelpKey> helpKeys_; // the help window's keys held until it is clear whose they are
    bool forwarding_ = false; // a reader's keys in the help window go into the read field
    QTimer* helpQuiet_ = nullptr;
};

} // namespace lumo
