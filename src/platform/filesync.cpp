/*
 * Moves the bytes of an open file towards the disk in two separate steps. writeFully() hands them
 * to the file object, in several rounds if need be, and syncToDisk() then has the system put them
 * on the disk. Both return false on failure and fill `reason` if the caller passed one.
 */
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
    // Qt's own buffer goes first, since fsync knows nothing of bytes the system has not received.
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

bool writeFully(QFileDevice& file, QByteArrayView bytes, QString* reason, qint64* written)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 taken = file.write(bytes.data() + done, bytes.size() - done);
        // Zero ends the loop just as an error does, otherwise it could spin forever.
        if (taken <= 0) break;
        done += taken;
    }
    // Set on failure too: of 10 bytes with 6 taken before a refusal, it is 6.
    if (written != nullptr) *written = done;
    if (done == bytes.size()) return true;
    if (reason != nullptr) *reason = file.errorString();
    return false;
}

} // namespace lumo
