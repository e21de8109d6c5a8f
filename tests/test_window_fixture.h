#pragma once

// The real converter window, shown and active in the offscreen platform, with every dialog
// answered by a fake and the program folder in a temporary directory.

#include "fake_dialogs.h"
#include "table/autosizegridcolumns.h"
#include "table/columnwidthindex.h"
#include "table/entrytablemodel.h"
#include "table/entrytableview.h"
#include "window/fieldrows.h"
#include "window/formhexdinzk.h"
#include "window/radiogroup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

// A control of the window by its object name, as the operator's tools see it; null when the
// window has none of that name and type.
template <typename T> T* control(const QObject& form, const char* name)
{
    return form.findChild<T*>(QString::fromLatin1(name));
}

// The edit and the "in Datei" box of field n (1 to 16); the edit is null for field 1, the spin box.
inline QLineEdit* fieldEdit(const QObject& form, int field)
{
    return control<QLineEdit>(form, lumo::fieldRow(field).edit);
}
inline QCheckBox* fieldBox(const QObject& form, int field)
{
    return control<QCheckBox>(form, lumo::fieldRow(field).checkBox);
}
// The input field of an input mode (0 UID, 1 ZK-20, 2 IK2-13, 3 IK3-13).
inline QLineEdit* inputEdit(const QObject& form, int mode)
{
    return fieldEdit(form, lumo::InputField(static_cast<lumo::InputForm>(mode)));
}

// The column widths that measuring every cell of the table and its captions again gives: the
// widest text of each column plus the margin, 0 for a column of blanks.
inline std::vector<int> measuredAgain(const lumo::EntryTableView& grid)
{
    const QFontMetrics metrics(grid.font());
    const lumo::EntryTableModel& model = *grid.entryModel();
    std::vector<int> widths;
    for (int c = 0; c < model.columnCount(); ++c) {
        int widest = lumo::ColumnWidthIndex::measure(metrics, model.headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < model.rowCount(); ++r)
            widest = std::max(widest, lumo::ColumnWidthIndex::measure(metrics, model.index(r, c).data().toString()));
        widths.push_back(widest > 0 ? widest + lumo::ColumnMargin : 0);
    }
    return widths;
}

class ShownWindow {
public:
    explicit ShownWindow(const QString& programDirectory = {})
    {
        form.setProgramDirectory(programDirectory.isEmpty() ? dir.path() : programDirectory);
    }

    // Shows the window and waits until it has the keyboard, so that focus tests hold.
    bool show()
    {
        form.show();
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form);
    }

    template <typename T = QLineEdit> T* find(const char* name) const
    {
        return form.findChild<T*>(QString::fromLatin1(name));
    }

    // Types into an edit as the operator does, one key at a time.
    static void type(QLineEdit* edit, const QString& text) { QTest::keyClicks(edit, text); }
    // One key of a typed text in which "<" stands for Backspace.
    static void typeKey(QLineEdit* edit, QChar key)
    {
        if (key == QLatin1Char('<'))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClick(edit, key.toLatin1());
    }

    // Chooses an item of a radio group with the mouse, on its round indicator (a radio button
    // takes clicks only on its indicator and text).
    static void choose(lumo::RadioGroup* group, int item)
    {
        QAbstractButton* button = group->findChildren<QAbstractButton*>().at(item);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // The texts of fields 4 to 16.
    QStringList fieldTexts() const
    {
        QStringList texts;
        for (int n = 4; n <= 16; ++n)
            texts << fieldEdit(form, n)->text();
        return texts;
    }

    // Records the field number of every change of the text of fields 4 to 16, in order.
    void recordChanges(QList<int>& changes)
    {
        for (int n = 4; n <= 16; ++n)
            QObject::connect(fieldEdit(form, n), &QLineEdit::textChanged, &form, [&changes, n] { changes << n; });
    }

    // The controls the operator works with most, by the names the window gives them.
    QLineEdit* uid() const { return control<QLineEdit>(form, "MaskEditHex"); }
    QPushButton* takeOverButton() const { return control<QPushButton>(form, "ButtonUebernehmen"); }
    QPushButton* deleteLastButton() const { return control<QPushButton>(form, "ButtonLetztenEintragLoeschen"); }
    QPushButton* saveButton() const { return control<QPushButton>(form, "ButtonAlsDateiSichern"); }
    lumo::RadioGroup* inputModes() const { return control<lumo::RadioGroup>(form, "RadioGroup1"); }
    lumo::RadioGroup* separators() const { return control<lumo::RadioGroup>(form, "RadioGroup2"); }
    QCheckBox* nameTicked() const { return control<QCheckBox>(form, "CheckBoxName"); }
    lumo::EntryTableView* grid() const { return control<lumo::EntryTableView>(form, "StringGrid1"); }
    QStatusBar* statusBar() const { return control<QStatusBar>(form, "StatusBar1"); }
    // What the status line says, as the operator reads it.
    QString statusText() const { return control<QLabel>(form, "StatusText")->text(); }

    lumo::EntryTableModel& table() const { return *grid()->entryModel(); }
    // The entries the table shows: its rows, but for the one blank row of an empty table.
    int entries() const
    {
        const lumo::EntryTableModel& rows = table();
        if (rows.rowCount() != 1) return rows.rowCount();
        for (int c = 0; c < rows.columnCount(); ++c)
            if (!rows.cell(0, c).isEmpty()) return 1;
        return 0;
    }
    // Rows of the grid, header included.
    int gridRows() const { return table().rowCount() + 1; }
    // A cell of the grid: row 0 is the header row.
    QString cell(int row, int column) const
    {
        return row == 0 ? table().headerData(column, Qt::Horizontal).toString() : table().cell(row - 1, column);
    }

    FakeDialogsGuard dialogs;
    QTemporaryDir dir;
    lumo::TFormHexDinZK form;
};
