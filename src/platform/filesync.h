#pragma once

class QFileDevice;
class QString;

namespace lumo {

// Has the system write what it holds of an open file to the disk, so that it survives the
// machine being switched off (fsync, or _commit on Windows). False when the system refused, with
// the system's reason in `reason` where one is given.
bool syncToDisk(QFileDevice& file, QString* reason = nullptr);

} // namespace lumo
