#pragma once

// The transponder that the tests of the window and of lumo-convert follow through every form.

#include <QString>
#include <QStringList>

// Fields 4 to 16 of the transponder 0123456789.
inline const QStringList Transponder0123456789{
    QStringLiteral("0123456789"),       QStringLiteral("23456789"),      QStringLiteral("08001204100214060901"),
    QStringLiteral("1204100214060901"), QStringLiteral("0004886718345"), QStringLiteral("4886718345"),
    QStringLiteral("0553054824081"),    QStringLiteral("0553054824081"), QStringLiteral("591751049"),
    QStringLiteral("0426650188"),       QStringLiteral("591751049"),     QStringLiteral("4880137"),
    QStringLiteral("C4A2E691")};
