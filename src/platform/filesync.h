#pragma once

class QFileDevice;

namespace lumo {

// Has the system write what it holds of an open file to the disk, so that it survives the
// machine being switched off (fsync, or _commit on Windows). False when the system refused.
bool syncToDisk(QFileDevice& file);

} // namespace lumo
