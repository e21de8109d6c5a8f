/*
 * Empties Qt's own buffer first and then the system's, since fsync and _commit reach only data
 * already handed to the system.
 */
#include "platform/filesync.h"

#include <QFileDevice>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace lumo {

bool syncToDisk(QFileDevice& file)
{
    if (!file.isOpen() || !file.flush()) return false;
    const int handle = file.handle();
    if (handle < 0) return false;
#ifdef Q_OS_WIN
    return _commit(handle) == 0;
#else
    return ::fsync(handle) == 0;
#endif
}

} // namespace lumo
