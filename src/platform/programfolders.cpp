#include "platform/programfolders.h"

#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lumo {

namespace {

// With one trailing separator, in the system's spelling; a drive's or the root folder keeps the
// one it has.
QString folderPath(const QString& folder)
{
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return QDir::toNativeSeparators(path);
}

bool holds(const QString& folder, const char16_t* name)
{
    return QFileInfo::exists(QDir(folder).filePath(QString::fromUtf16(name)));
}

} // namespace

ProgramFolders portableFolders(const QString& folder)
{
    const QString path = folderPath(folder);
    return {false, path, path, path, QString()};
}

ProgramFolders chooseProgramFolders(const FolderCandidates& candidates)
{
    const bool marked = holds(candidates.data, InstalledMarkerName);
    const bool used = holds(candidates.program, SettingsFileName);
    const bool writable = canWriteIn(candidates.program);
    const bool portable = marked ? used && writable : used || writable;
    ProgramFolders folders = portableFolders(candidates.program);
    if (marked) folders.helpText = folderPath(candidates.data);
    if (!candidates.user.isEmpty()) folders.user = folderPath(candidates.user);
    if (portable) return folders;

    folders.installed = true;
    // A folder that cannot be made shows at the end, where its files cannot be written.
    QDir().mkpath(candidates.user);
    folders.files = folderPath(candidates.user);
    folders.list = folderPath(QFileInfo(candidates.documents).isDir() ? candidates.documents : QDir::homePath());
    return folders;
}

ProgramFolders programFoldersOfThisRun()
{
    const QString program = QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
    // %APPDATA%\lumo, which roams with the user; AppConfigLocation is the local one.
    const auto userLocation = QStandardPaths::AppDataLocation;
#else
    const auto userLocation = QStandardPaths::AppConfigLocation; // $XDG_CONFIG_HOME/lumo
#endif
    return chooseProgramFolders({
        program,
        QDir(program).filePath(QStringLiteral(LUMO_DATA_FROM_PROGRAM)),
        QStandardPaths::writableLocation(userLocation),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
    });
}

} // namespace lumo
