#pragma once

#include <QByteArrayView>

class QFileDevice;
class QString;

namespace lumo {

// Has the system write what it holds of an open file to the disk, so that it survives the
// machine being switched off (fsync, or _commit on Windows). False when the system refused, with
// the system's reason in `reason` where one is given.
bool syncToDisk(QFileDevice& file, QString* reason = nullptr);

// Hands every byte to the system. The system may take part of a write and refuse the rest (a full
// disk, a file size limit): the rest is tried again, so that the refusal comes with its reason.
// False with the reason where bytes are left; `written` counts the bytes the file took, so that
// none is written twice.
bool writeFully(QFileDevice& file, QByteArrayView bytes, QString* reason = nullptr, qint64* written = nullptr);

} // namespace lumo
