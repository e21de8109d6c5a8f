/*
 * Reads and writes files as whole byte arrays and reports a failure as a German message with the
 * path and a reason. Both public read functions go through one helper, in which a negative size
 * stands for the whole file. A write passes through three stages, all bytes handed over, synced to
 * disk, then committed over the target, and a failure at one stage keeps the later ones from
 * running. In builds with LUMO_FILE_REFUSAL one process-wide callback is asked as well and can
 * make each operation fail.
 */
#include "platform/files.h"

#include "platform/filesync.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <utility>

namespace lumo {

QString cannotReadMessage(const QString& path, const QString& reason)
{
    // Both markers are filled by one arg() call: with two chained calls a path that itself
    // contains "%1" or "%2" would have the reason put into it.
    return QStringLiteral("Die Datei \u201E%1\u201C kann nicht gelesen werden: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString cannotWriteMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Die Datei \u201E%1\u201C kann nicht gespeichert werden: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

namespace {

#ifdef LUMO_FILE_REFUSAL
FileRefusal& fileRefusal()
{
    static FileRefusal refusal;
    return refusal;
}

QString refusalOf(const QString& path, FileAccess access)
{
    // An empty std::function must not be called, so it is tested first; an empty text means "not
    // refused".
    return fileRefusal() ? fileRefusal()(path, access) : QString();
}
#endif

std::optional<QByteArray> readFile(const QString& path, qint64 size, QString& error)
{
#ifdef LUMO_FILE_REFUSAL
    if (const QString refused = refusalOf(path, FileAccess::Read); !refused.isEmpty()) {
        error = cannotReadMessage(path, refused);
        return std::nullopt;
    }
#endif
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = cannotReadMessage(path, file.errorString());
        return std::nullopt;
    }
    // A file shorter than `size` is no error and gives the bytes it has.
    QByteArray bytes = size < 0 ? file.readAll() : file.read(size);
    // A failed read can return an empty or partial array, so the error state, not the size, tells
    // it from an empty file.
    if (file.error() != QFileDevice::NoError) {
        error = cannotReadMessage(path, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> readWholeFile(const QString& path, QString& error)
{
    return readFile(path, -1, error);
}

std::optional<QByteArray> readFileStart(const QString& path, qint64 size, QString& error)
{
    return readFile(path, size, error);
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString& error)
{
    // Unbuffered: a buffered save file writes at its commit, whose replacing of the target goes
    // on where that write failed (a full disk, a file size limit). Here every byte is handed to the
    // system, and to the disk, before the file takes the old one's place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = cannotWriteMessage(path, file.errorString());
        return false;
    }
    const auto fail = [&](const QString& reason) {
        error = cannotWriteMessage(path, reason);
        file.cancelWriting();
        return false;
    };
    // The sync runs after a complete write, and `reason` comes from whichever of the two failed.
    if (QString reason; !writeFully(file, bytes, &reason) || !syncToDisk(file, &reason)) return fail(reason);
#ifdef LUMO_FILE_REFUSAL
    if (const QString refused = refusalOf(path, FileAccess::Write); !refused.isEmpty()) return fail(refused);
#endif
    if (!file.commit()) {
        error = cannotWriteMessage(path, file.errorString());
        return false;
    }
    return true;
}

bool canWriteIn(const QString& folder)
{
    const QString probe = QDir(folder).filePath(QStringLiteral("lumo-XXXXXX.tmp"));
#ifdef LUMO_FILE_REFUSAL
    if (!refusalOf(probe, FileAccess::Write).isEmpty()) return false;
#endif
    // The XXXXXX becomes a random part, so the probe meets no existing file; the destructor
    // removes it.
    QTemporaryFile file(probe);
    return file.open();
}

#ifdef LUMO_FILE_REFUSAL
FileRefusal setFileRefusal(FileRefusal refusal)
{
    // The old callback is handed back so that the caller can restore it afterwards.
    return std::exchange(fileRefusal(), std::move(refusal));
}
#endif

} // namespace lumo
