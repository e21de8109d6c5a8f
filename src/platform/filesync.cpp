#include "platform/filesync.h"

#include <QFileDevice>
#include <QString>

#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace lumo {

bool syncToDisk(QFileDevice& file, QString* reason)
{
    const auto fail = [&](const QString& why) {
        if (reason != nullptr) *reason = why;
        return false;
    };
    if (!file.isOpen()) return fail(QStringLiteral("Die Datei ist nicht geöffnet."));
    if (!file.flush()) return fail(file.errorString());
    const int handle = file.handle();
    if (handle < 0) return fail(QStringLiteral("Die Datei ist nicht geöffnet."));
#ifdef Q_OS_WIN
    const bool synced = _commit(handle) == 0;
#else
    const bool synced = ::fsync(handle) == 0;
#endif
    return synced || fail(qt_error_string(errno));
}

} // namespace lumo
