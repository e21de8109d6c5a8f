#include "window/heldreads.h"

#include "window/formhilfe.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace lumo {

namespace {
constexpr Qt::KeyboardModifiers Commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The key that a reader sends after the number: Return, Enter on the keypad, or Tab; also as the
// bare control character, as some keyboard mappings deliver a line end.
bool isTerminator(const QKeyEvent& key)
{
    const QString text = key.text();
    const bool terminator = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Tab ||
                            text == u"\r" || text == u"\n" || text == u"\t";
    return terminator && (key.modifiers() & (Commands | Qt::ShiftModifier)) == 0;
}

// A character of a number as a reader types it: a hex digit, on the main keys or the keypad. No
// button of a box has one as its letter.
bool isHexDigit(const QKeyEvent& key)
{
    const QString text = key.text();
    if (text.size() != 1 || (key.modifiers() & Commands) != 0) return false;
    const char16_t c = text.front().unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The keys a keyboard-wedge card reader sends: the characters of the number and the key after it.
// A bad read may hold any printable character.
bool isReaderKey(const QKeyEvent& key)
{
    if (isTerminator(key)) return true;
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint() && !text.front().isSpace() && (key.modifiers() & Commands) == 0;
}

std::shared_ptr<QKeyEvent> copyOf(const QKeyEvent& key)
{
    auto copy = std::make_shared<QKeyEvent>(QEvent::KeyPress, key.key(), key.modifiers(), key.nativeScanCode(),
                                            key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                            key.isAutoRepeat(), key.count());
    copy->setTimestamp(key.timestamp()); // its pace stays the reader's
    return copy;
}

// How long the held keys wait for the window to have the keyboard again before they are typed anyway.
constexpr int ActivationWaitMs = 2000;
} // namespace

bool KeyPace::follows(const QKeyEvent& key) const
{
    if (count_ == 0) return false;
    const Noted& last = noted_[(next_ + ReaderKeys - 1) % ReaderKeys];
    // The window system's times tell the reader's pace also while lumo was busy between two keys.
    if (key.timestamp() != 0 && last.stamp != 0 && key.timestamp() >= last.stamp)
        return key.timestamp() - last.stamp <= FollowMs;
    return !last.seen.hasExpired(FollowMs);
}

void KeyPace::note(const QKeyEvent& key)
{
    Noted& noted = noted_[next_];
    noted.stamp = key.timestamp();
    noted.seen.start();
    next_ = (next_ + 1) % ReaderKeys;
    count_ = std::min(count_ + 1, ReaderKeys);
}

void KeyPace::handled()
{
    if (count_ > 0) noted_[(next_ + ReaderKeys - 1) % ReaderKeys].seen.start();
}

qint64 KeyPace::span(int keys) const
{
    if (keys < 1 || keys > count_) return -1;
    const Noted& first = noted_[(next_ + ReaderKeys - keys) % ReaderKeys];
    const Noted& last = noted_[(next_ + ReaderKeys - 1) % ReaderKeys];
    if (first.stamp != 0 && last.stamp >= first.stamp) return static_cast<qint64>(last.stamp - first.stamp);
    return first.seen.elapsed() - last.seen.elapsed();
}

bool KeyPace::withinOneRead(int keys) const
{
    const qint64 took = span(keys);
    return took >= 0 && took <= qint64(ReaderKeys - 1) * ReaderGapMs;
}

void KeyPace::reset()
{
    count_ = 0;
    next_ = 0;
}

HeldReads::HeldReads(QWidget& window, std::function<QWidget*()> readField)
    : QObject(&window), window_(window), readField_(std::move(readField))
{
    helpQuiet_ = new QTimer(this);
    helpQuiet_->setSingleShot(true);
    helpQuiet_->setInterval(QuietMs);
    connect(helpQuiet_, &QTimer::timeout, this, [this] {
        forwarding_ = false;
        passHelpKeys();
    });
    qApp->installEventFilter(this);
}

HeldReads::~HeldReads()
{
    qApp->removeEventFilter(this);
}

HeldReads* HeldReads::of(const QWidget* widget)
{
    if (widget == nullptr) return nullptr;
    return widget->window()->findChild<HeldReads*>(QString(), Qt::FindDirectChildrenOnly);
}

void HeldReads::showBox(const std::function<void()>& box)
{
    ++opened_;
    waiting_ = false; // what was held so far goes in after this box
    if (readUnderWay()) waitUntilTheReaderIsDone();
    ++boxes_;
    quiet_.start();
    box();
    --boxes_;
    if (boxes_ > 0 || preparing_ > 0 || run_) return;
    // Nothing held, and the window has the keyboard: the next key goes where it is typed.
    if (held_.isEmpty() && QApplication::activeWindow() == &window_) return;
    waitForTheWindow();
}

void HeldReads::beginRun()
{
    run_ = true;
}

void HeldReads::endRun()
{
    run_ = false;
    if (!held_.isEmpty() && boxes_ == 0 && preparing_ == 0) waitForTheWindow();
}

void HeldReads::typeHeld()
{
    if (run_ || boxes_ > 0 || preparing_ > 0) return;
    waiting_ = false;
    typeHeldKeys();
}

void HeldReads::noteNumberComplete()
{
    completed_ = fieldPace_.withinOneRead(KeyPace::ReaderKeys);
    fieldPace_.handled();
}

bool HeldReads::readUnderWay() const
{
    return lastReaderKey_.isValid() && !lastReaderKey_.hasExpired(QuietMs);
}

void HeldReads::waitUntilTheReaderIsDone()
{
    // While the box is open the window below it takes no keys, and the keys that the window
    // system sends there before the box has the keyboard are lost; so the box waits until the
    // read under way has come in, its keys held like those that come while it is open.
    ++preparing_;
    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    quiet_.start();
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (quiet_.hasExpired(QuietMs) || waited.hasExpired(LongestWaitMs)) loop.quit();
    });
    poll.start(QuietMs / 5);
    loop.exec();
    --preparing_;
}

void HeldReads::waitForTheWindow()
{
    waiting_ = true;
    QTimer::singleShot(0, this, [this] { release(false); });
    QTimer::singleShot(ActivationWaitMs, this, [this] { release(true); });
}

bool HeldReads::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate) {
        if (watched == &window_ && waiting_) QTimer::singleShot(0, this, [this] { release(false); });
        return false;
    }
    if (type == QEvent::Close && watched == &window_) {
        // The close waits for the read under way: the system may deliver the request before the
        // read's last keys (Wine does, the close being a message that overtakes the keys queued).
        // Another request meanwhile is the same close.
        if (closeWaits_) {
            event->ignore();
            return true;
        }
        if (readUnderWay()) {
            closeWaits_ = true;
            waitUntilTheReaderIsDone();
            closeWaits_ = false;
            if (!held_.isEmpty()) waiting_ = true;
        }
        // Asked to close before it had the keyboard again, or amid a read: the reads kept for it
        // go in first, so that the close sees them among the unsaved entries.
        if (waiting_) release(true);
        return false;
    }
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    // A key comes to the window system's window first and then to the widget: looked at once, there.
    if (!watched->isWidgetType()) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    auto* widget = static_cast<QWidget*>(watched);
    if (event == sending_) {
        if (type == QEvent::KeyPress && widget == readField_()) readFieldKey(type, key);
        return false;
    }
    if (type != QEvent::KeyRelease && isReaderKey(key)) lastReaderKey_.start();
    // The system still sends keys to the input field while the window is losing or just regaining
    // the keyboard (under Wine even mid-read, for a moment); the field takes a number only from
    // the keyboard, so they wait until the window has it again.
    if (event->spontaneous() && type != QEvent::KeyRelease && widget == readField_() &&
        QApplication::activeWindow() != &window_ && isReaderKey(key) && !waiting_)
        waitForTheWindow();
    // Once the box is closed, only the keys for the window wait for it: the save dialog that
    // follows a question has its own.
    if (boxes_ > 0 || preparing_ > 0 || run_ || (waiting_ && widget->window() == &window_)) {
        if (!holdKey(type, key)) return false;
        // Taken here: not offered again to the parents of the widget it was meant for.
        event->accept();
        return true;
    }
    if (qobject_cast<TFormHilfe*>(widget->window()) != nullptr) return helpKey(watched, type, key);
    if (widget == readField_()) return readFieldKey(type, key);
    return false;
}

bool HeldReads::holds(const QKeyEvent& key) const
{
    // While the read under way comes in, while a run goes and until the window has the keyboard
    // again after a box, every key of a read is held.
    if (boxes_ == 0 || preparing_ > 0) return true;
    // Within the box: Return and Tab after a pause, and any letter but a hex digit unless it comes
    // within a read, are the operator's answer.
    if (isTerminator(key)) return !quiet_.hasExpired(SettleMs);
    if (isHexDigit(key)) return true;
    return lastHeld_.isValid() && !lastHeld_.hasExpired(KeyPace::FollowMs);
}

bool HeldReads::holdKey(QEvent::Type type, const QKeyEvent& key)
{
    if (!isReaderKey(key)) return false;
    if (type == QEvent::KeyRelease) return holds(key);
    // Every key is first offered as a shortcut to the focus of the window it is meant for, the
    // window under the box included, whose key presses the box then blocks; held there, each key
    // is held once, wherever it was typed.
    if (type == QEvent::KeyPress && overrideKey_ == key.key()) {
        overrideKey_ = 0;
        return overrideHeld_;
    }
    const bool held = holds(key);
    if (held) {
        held_ << copyOf(key);
        quiet_.start();
        lastHeld_.start();
    }
    if (type == QEvent::ShortcutOverride) {
        overrideKey_ = key.key();
        overrideHeld_ = held;
    }
    return held;
}

bool HeldReads::helpKey(QObject* watched, QEvent::Type type, const QKeyEvent& key)
{
    // Offers as a shortcut and releases pass: the key presses decide.
    if (type != QEvent::KeyPress) return false;
    const bool follows = helpPace_.follows(key);
    helpPace_.note(key);
    if (isHexDigit(key)) {
        helpQuiet_->start();
        if (forwarding_ && follows) {
            if (QWidget* field = readField_()) send(field, key);
            return true;
        }
        forwarding_ = false;
        helpKeys_ << HelpKey{watched, copyOf(key)};
        // The held keys are the ones noted last. One that came too long before this one to start a
        // reader's number with the keys after it is a person's, and so are the keys before it.
        while (!helpPace_.withinOneRead(static_cast<int>(helpKeys_.size())))
            passHelpKey();
        if (helpKeys_.size() >= KeyPace::ReaderKeys) {
            // A reader's: the number goes into the input field, and so does the rest of it.
            forwarding_ = true;
            const QList<HelpKey> read = std::exchange(helpKeys_, {});
            QWidget* field = readField_();
            for (const HelpKey& typed : read)
                if (field != nullptr) send(field, *typed.key);
        }
        return true;
    }
    // The reader's terminator ends its read.
    if (forwarding_ && follows && isTerminator(key)) {
        forwarding_ = false;
        return true;
    }
    forwarding_ = false;
    passHelpKeys();
    return false;
}

bool HeldReads::readFieldKey(QEvent::Type type, const QKeyEvent& key)
{
    if (type != QEvent::KeyPress) return false;
    const bool tab = key.key() == Qt::Key_Tab && isTerminator(key);
    const bool terminator = tab && completed_ && fieldPace_.follows(key);
    completed_ = false;
    fieldPace_.note(key);
    return terminator;
}

void HeldReads::release(bool evenInactive)
{
    if (!waiting_ || boxes_ > 0 || preparing_ > 0 || run_) return;
    if (!evenInactive && QApplication::activeWindow() != &window_) return;
    waiting_ = false;
    typeHeldKeys();
}

void HeldReads::typeHeldKeys()
{
    while (!held_.isEmpty()) {
        QWidget* field = readField_();
        if (field == nullptr) break;
        const std::shared_ptr<QKeyEvent> key = held_.takeFirst();
        // A reader's Tab ends its read, as its Return does.
        if (key->key() == Qt::Key_Tab) continue;
        const int opened = opened_;
        send(field, *key);
        // A held read that was bad opened a box of its own: the keys held during that box came
        // after the ones still here, and all of them go in once that box is closed too.
        if (opened_ != opened) return;
    }
    held_.clear();
}

void HeldReads::send(QObject* receiver, const QKeyEvent& key)
{
    const std::shared_ptr<QKeyEvent> copy = copyOf(key);
    const QEvent* sending = std::exchange(sending_, copy.get());
    const QWidget* into = typingInto_;
    if (receiver == readField_()) typingInto_ = static_cast<QWidget*>(receiver);
    QCoreApplication::sendEvent(receiver, copy.get());
    typingInto_ = into;
    sending_ = sending;
}

void HeldReads::passHelpKey()
{
    const HelpKey typed = helpKeys_.takeFirst();
    if (typed.receiver) send(typed.receiver, *typed.key);
}

void HeldReads::passHelpKeys()
{
    for (const HelpKey& typed : std::exchange(helpKeys_, {}))
        if (typed.receiver) send(typed.receiver, *typed.key);
}

} // namespace lumo
