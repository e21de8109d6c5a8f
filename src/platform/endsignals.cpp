#include "platform/endsignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lumo {

#ifdef Q_OS_UNIX

namespace {

constexpr std::array<int, 2> EndingSignals{SIGTERM, SIGHUP};

// The pipe whose one end the handler writes and whose other end the event loop watches: a handler
// may do no more than such a write.
int wakeRead = -1;
int wakeWrite = -1;
std::array<struct sigaction, EndingSignals.size()> before{};

void onEndingSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1); // a full pipe has woken the loop already
    errno = saved;
}

bool openWakePipe()
{
    int ends[2];
    if (::pipe(ends) != 0) return false;
    for (const int end : ends) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    wakeRead = ends[0];
    wakeWrite = ends[1];
    return true;
}

} // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent)
{
    if (wakeRead >= 0 || !openWakePipe()) return; // one object per process
    notifier_ = new QSocketNotifier(wakeRead, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        bool came = false;
        while (::read(wakeRead, bytes, sizeof bytes) > 0)
            came = true;
        if (came) Q_EMIT endRequested();
    });
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < EndingSignals.size(); ++i)
        ::sigaction(EndingSignals[i], &action, &before[i]);
}

EndSignals::~EndSignals()
{
    if (notifier_ == nullptr) return;
    for (std::size_t i = 0; i < EndingSignals.size(); ++i)
        ::sigaction(EndingSignals[i], &before[i], nullptr);
    delete notifier_;
    ::close(wakeRead);
    ::close(wakeWrite);
    wakeRead = wakeWrite = -1;
}

#else

EndSignals::EndSignals(QObject* parent) : QObject(parent) {}

EndSignals::~EndSignals() = default;

#endif

} // namespace lumo
