#pragma once

#include <QString>

namespace lumo {

// The settings file "LUMO_.ini": beside the program or in the user's own folder.
inline constexpr char16_t SettingsFileName[] = u"LUMO_.ini";

// The file that an installation (cmake --install, the Debian package, the Windows Installer
// package) puts into the installed data folder: the program's files then go to each user's own
// folder. Beside a portable program (the zip, a build) there is none.
inline constexpr char16_t InstalledMarkerName[] = u"lumo-installed.txt";

// Where one run of lumo keeps its files; every folder ends with the path separator, in the
// system's spelling. Chosen once at the start: one run never writes into two folders.
struct ProgramFolders {
    // Installed: the files the program writes are the user's own, not the program folder's.
    bool installed = false;
    // "LUMO_.ini", "hilfe.fnt" and every other file that lumo writes.
    QString files;
    // "hilfe.txt", which lumo only reads.
    QString helpText;
    // Where "Als Datei sichern" proposes "Liste.txt".
    QString list;
    // The user's own folder, where an installed run keeps its files: a portable run's recovery file
    // goes there when the program folder takes none. Empty where there is no other place.
    QString user;
};

// The places one run can choose from.
struct FolderCandidates {
    // The folder of the program file.
    QString program;
    // The installed data folder, which holds hilfe.txt and the marker of an installation: share/lumo
    // beside bin/ on Linux, the program folder itself on Windows.
    QString data;
    // The user's own folder for the program's files, created when it is chosen.
    QString user;
    // The user's documents; the home folder where there is none.
    QString documents;
};

// Portable: every file in this one folder.
ProgramFolders portableFolders(const QString& folder);

// Portable where the program folder is the operator's: no installation marked it, and it can be
// written or already holds "LUMO_.ini" (a portable folder that was used and has become
// read-only since stays portable, and its failed writes are reported). Installed where an
// installation marked it, unless "LUMO_.ini" lies beside the program in a folder that can be
// written (the way to keep an installed copy portable), and where an unmarked, unused program
// folder cannot be written (a zip unpacked into C:\Program Files).
ProgramFolders chooseProgramFolders(const FolderCandidates& candidates);

// The choice for this run: the program file's folder, and the platform's per-user places for an
// application named as QCoreApplication's (Linux: $XDG_CONFIG_HOME/lumo; Windows:
// %APPDATA%\lumo). Needs the application object.
ProgramFolders programFoldersOfThisRun();

} // namespace lumo
