#pragma once

#include <QObject>

class QSocketNotifier;

namespace lumo {

// The system's request that the program end, as a Linux desktop sends it at a logout or shutdown
// (SIGTERM) and a closed terminal (SIGHUP), told in the event loop, where the program may still
// write its files: the signal handler only wakes the loop. While the object lives the two signals
// no longer end the process at once (where no pipe can be made, they end it as before). Windows
// tells of a logout or shutdown by its own messages, which reach the program as the session
// manager's request; there this object tells nothing.
class EndSignals final : public QObject {
    Q_OBJECT

public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

Q_SIGNALS:
    // Once for each signal that came; further ones while the program ends are harmless.
    void endRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace lumo
