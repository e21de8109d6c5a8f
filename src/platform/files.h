#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace lumo {

// Whole-file reading and writing for the files beside the program. A failure comes back as
// a text for the operator's error box that names the file and gives the system's reason.

// The file's bytes; no value and `error` set when it cannot be opened or read.
std::optional<QByteArray> readWholeFile(const QString& path, QString& error);
// At most the first `size` bytes of the file, for a record that only counts at its start.
std::optional<QByteArray> readFileStart(const QString& path, qint64 size, QString& error);

// Writes through a temporary file that replaces the target only when complete, so a failed
// write never destroys the file that was there. False and `error` set on failure.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString& error);

// A file can be created in the folder: tried with a temporary file that goes again at once.
bool canWriteIn(const QString& folder);

// "Die Datei „…“ kann nicht gelesen werden: <reason>"
QString cannotReadMessage(const QString& path, const QString& reason);
// "Die Datei „…“ kann nicht gespeichert werden: <reason>"
QString cannotWriteMessage(const QString& path, const QString& reason);

#ifdef LUMO_FILE_REFUSAL
// Only in the tests' build of this layer (CMake property LUMO_REFUSABLE_FILES): where a test cannot
// make the system refuse a file (permissions do not bind root, and Windows keeps no read-only
// state for folders), it sets a refusal in the system's place: while set, a read or write of a
// file for which it gives a reason fails with that reason. A refused write fails where it would
// replace the file, after its temporary file was written, so the file that was there stays and
// the temporary goes. Returns the refusal set before.
enum class FileAccess { Read, Write };
using FileRefusal = std::function<QString(const QString& path, FileAccess access)>;
FileRefusal setFileRefusal(FileRefusal refusal);
#endif

} // namespace lumo
