#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QMenu;
class QPoint;
class QTableView;
class QWidget;

namespace lumo {

// The copy of the converter window: a right click on a field of the panel, the disabled ones too
// (they get no context menu of their own), offers "Kopieren" for its value and "Alle Formen
// kopieren" for every number form of the shown transponder; an input field keeps its usual edit
// menu and gets the second item beside it. The copy changes nothing but the clipboard.
class FieldCopyMenu : public QObject {
public:
    // The field (its edit or spin box) that a control of the panel belongs to; null for none.
    using FieldAt = std::function<QWidget*(QWidget* control)>;
    // What "Alle Formen kopieren" copies: "Caption: value" lines, empty while no transponder is shown.
    using AllForms = std::function<QString()>;
    // A field that shows a menu of its own, which then calls addItems().
    using OwnMenu = std::function<bool(const QWidget* field)>;

    // `panel` holds the fields, each of which `fieldAt` must find.
    FieldCopyMenu(QWidget* panel, const QList<QWidget*>& fields, FieldAt fieldAt, AllForms allForms, OwnMenu ownMenu);

    // Adds the copy items to a field's edit menu: "Alle Formen kopieren".
    void addItems(QMenu& menu) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(QWidget* field, const QPoint& globalPos) const;

    QWidget* panel_;
    FieldAt fieldAt_;
    AllForms allForms_;
    OwnMenu ownMenu_;
};

// Ctrl+C and the context menu's "Kopieren" in the entry table: the selected cells as lines of
// tab-separated texts, rows in order, as spreadsheets take them. A cell being edited, alone
// selected, keeps its own copy of the text selected in it.
class TableCopy : public QObject {
public:
    explicit TableCopy(QTableView* table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected cells as the clipboard gets them.
    QString selectedText() const;
    void copy() const;

    QTableView* table_;
    // Compared with, never called through: the filter also hears the table's children go while
    // the table itself is being destroyed.
    QWidget* viewport_;
};

} // namespace lumo
