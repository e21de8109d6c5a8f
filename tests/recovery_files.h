#pragma once

// The recovery files in a program folder, by name, as the program writes and sets them aside
// ("LUMO_Wiederherstellung_N.txt", "…_N_beschaedigt_…", "…_N_abgelegt_…").
#include <QDir>
#include <QString>
#include <QStringList>

inline QStringList recoveryFiles(const QString& folder,
                                 const QString& pattern = QStringLiteral("LUMO_Wiederherstellung_*.txt"))
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}
