#pragma once

// The entries of the help window's list, as the list shows them.

#include "window/formhilfe.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QStringList>

inline QStringList helpLines(const lumo::TFormHilfe& help)
{
    const QAbstractItemModel* model = help.ListBox1()->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data().toString();
    return lines;
}
