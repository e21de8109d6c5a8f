#include "window/heldreads.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {
// The keys a keyboard-wedge card reader sends: the characters of the number and the key after it.
bool isReaderKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        return true;
    default:
        break;
    }
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint() && !text.front().isSpace();
}

bool isReturn(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// How long the held keys wait for the window to have the keyboard again before they are typed anyway.
constexpr int ActivationWaitMs = 2000;
} // namespace

HeldReads::HeldReads(QWidget& window) : QObject(&window), window_(window) {}

HeldReads::~HeldReads()
{
    qApp->removeEventFilter(this);
}

void HeldReads::showBox(QWidget* field, const std::function<void()>& showBox, const std::function<void()>& afterBox)
{
    if (boxes_ == 0 && !waiting_) {
        field_ = field;
        qApp->installEventFilter(this);
    }
    ++opened_;
    quiet_.start();
    waitUntilTheReaderIsDone();
    ++boxes_;
    quiet_.start();
    showBox();
    --boxes_;
    afterBox();
    if (boxes_ > 0 || waiting_) return;
    waiting_ = true;
    QTimer::singleShot(0, this, [this] { release(false); });
    QTimer::singleShot(ActivationWaitMs, this, [this] { release(true); });
}

void HeldReads::waitUntilTheReaderIsDone()
{
    // While the box is open the window below it takes no keys, and the keys that the window
    // system sends there before the box has the keyboard are lost; so the box waits until the
    // read under way has come in, its keys held like those that come while it is open.
    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (quiet_.hasExpired(QuietMs) || waited.hasExpired(LongestWaitMs)) loop.quit();
    });
    poll.start(QuietMs / 5);
    loop.exec();
}

bool HeldReads::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (watched == &window_ && waiting_ && boxes_ == 0) QTimer::singleShot(0, this, [this] { release(false); });
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!isReaderKey(key)) break;
        // The operator's own Return, after a pause, closes the box.
        if (boxes_ > 0 && isReturn(key) && quiet_.hasExpired(SettleMs)) break;
        // Every key is first offered as a shortcut to the focus of the window it is meant for, the
        // window under the box included, whose key presses the box then blocks; held there, each
        // key is held once, wherever it was typed.
        if (event->type() == QEvent::ShortcutOverride) {
            held_ << std::make_shared<QKeyEvent>(QEvent::KeyPress, key.key(), key.modifiers(), key.nativeScanCode(),
                                                 key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                                 key.isAutoRepeat(), key.count());
            quiet_.start();
        }
        // Taken here: not offered again to the parents of the widget it was meant for.
        event->accept();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void HeldReads::release(bool evenInactive)
{
    if (!waiting_ || boxes_ > 0) return;
    if (!evenInactive && QApplication::activeWindow() != &window_) return;
    waiting_ = false;
    qApp->removeEventFilter(this);
    while (!held_.isEmpty() && field_ != nullptr) {
        const std::shared_ptr<QKeyEvent> key = held_.takeFirst();
        const int opened = opened_;
        QCoreApplication::sendEvent(field_, key.get());
        // A held read that was bad opened a box of its own: the keys held during that box came
        // after the ones still here, and all of them go in once that box is closed too.
        if (opened_ != opened) return;
    }
    held_.clear();
}
