#pragma once

// The help window's list and font button, found by the names the operator's tools see, and the
// entries of the list as it shows them.

#include "window/formhilfe.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QPushButton>
#include <QStringList>

// The window builds its controls when it is first shown; one never shown is shown and hidden
// again first, as an operator who opens it and closes it. Where a test checks a window that was
// never shown, it checks that before.
template <typename T> T* helpControl(lumo::TFormHilfe& help, const char* name)
{
    const QString objectName = QString::fromLatin1(name);
    if (help.findChild<T*>(objectName) == nullptr && !help.isVisible()) {
        help.show();
        help.hide();
    }
    return help.findChild<T*>(objectName);
}

inline QListView* helpList(lumo::TFormHilfe& help)
{
    return helpControl<QListView>(help, "ListBox1");
}

inline QPushButton* helpFontButton(lumo::TFormHilfe& help)
{
    return helpControl<QPushButton>(help, "BitBtnSchrift");
}

inline QStringList helpLines(lumo::TFormHilfe& help)
{
    const QAbstractItemModel* model = helpList(help)->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data().toString();
    return lines;
}
