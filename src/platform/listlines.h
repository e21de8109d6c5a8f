#pragma once

#include "conversion/listline.h"

#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;

namespace lumo {

// A line of a list as the window takes it: read as lumo-convert reads a line (ReadListLine on
// the line's Latin-1 bytes), with what the operator would have typed for it.
struct ListLineReading {
    bool empty = false;   // nothing but blanks: no number, and no fault either
    bool control = false; // a control character (a zero byte, an escape) in the line: no number
    InputReading reading;
    QString typed; // what the operator would have typed for it, when it is a number
};

ListLineReading ReadListLine(InputForm form, const QString& line);
// The line without the blanks that may stand around a number.
QString TrimmedListLine(const QString& line);

// Why a line gives no number, in the operator's words.
QString ListProblemText(const ListLineReading& line);

// Text of a list: a pasted or dropped text, or a dropped file.
struct ListSource {
    QString fileName; // empty for a pasted or dropped text
    QStringList lines;
    QString error; // why the file could not be read; then it has no lines
};

// The lines of the local files among dropped data, in the order given, or else its text.
QList<ListSource> DroppedLists(const QMimeData& data);

} // namespace lumo
