#include "window/copymenu.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include <map>
#include <memory>

namespace lumo {

namespace {

void toClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

// The value that a field shows.
QString valueOf(const QWidget& field)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field)) return edit->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&field)) return spin->text();
    return {};
}

} // namespace

FieldCopyMenu::FieldCopyMenu(QWidget* panel, const QList<QWidget*>& fields, FieldAt fieldAt, AllForms allForms,
                             OwnMenu ownMenu)
    : QObject(panel), panel_(panel), fieldAt_(std::move(fieldAt)), allForms_(std::move(allForms)),
      ownMenu_(std::move(ownMenu))
{
    // A disabled field passes its right click on to the panel; an enabled one has its own.
    panel_->installEventFilter(this);
    for (QWidget* field : fields)
        field->installEventFilter(this);
}

void FieldCopyMenu::addItems(QMenu& menu) const
{
    menu.addSeparator();
    QAction* all = menu.addAction(QStringLiteral("&Alle Formen kopieren"));
    all->setObjectName(QStringLiteral("copy-all-forms"));
    const QString forms = allForms_();
    all->setEnabled(!forms.isEmpty());
    connect(all, &QAction::triggered, all, [forms] { toClipboard(forms); });
}

void FieldCopyMenu::showMenu(QWidget* field, const QPoint& globalPos) const
{
    std::unique_ptr<QMenu> menu;
    if (field->isEnabled()) {
        // The field's usual edit menu: the spin box's is that of its edit.
        auto* edit = qobject_cast<QLineEdit*>(field);
        if (edit == nullptr) edit = field->findChild<QLineEdit*>();
        if (edit == nullptr) return;
        menu.reset(edit->createStandardContextMenu());
    } else {
        menu = std::make_unique<QMenu>();
        QAction* copy = menu->addAction(QStringLiteral("&Kopieren"));
        copy->setObjectName(QStringLiteral("copy-field"));
        const QString value = valueOf(*field);
        copy->setEnabled(!value.isEmpty());
        connect(copy, &QAction::triggered, copy, [value] { toClipboard(value); });
    }
    addItems(*menu);
    menu->exec(globalPos);
}

bool FieldCopyMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu || !watched->isWidgetType()) return QObject::eventFilter(watched, event);
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* control = widget == panel_ ? panel_->childAt(menuEvent->pos()) : widget;
    QWidget* field = control != nullptr ? fieldAt_(control) : nullptr;
    if (field == nullptr || (field->isEnabled() && ownMenu_(field))) return QObject::eventFilter(watched, event);
    showMenu(field, menuEvent->globalPos());
    menuEvent->accept();
    return true;
}

TableCopy::TableCopy(QTableView* table) : QObject(table), table_(table), viewport_(table->viewport())
{
    // The editor of a cell is a child of the viewport and keeps its own keys and menu.
    table_->installEventFilter(this);
    viewport_->installEventFilter(this);
}

QString TableCopy::selectedText() const
{
    // Row by row and, in a row, column by column, whatever order the cells were selected in.
    std::map<int, std::map<int, QString>> cells;
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes())
        cells[index.row()][index.column()] = index.data(Qt::DisplayRole).toString();
    QString text;
    for (const auto& [row, columns] : cells) {
        QStringList line;
        for (const auto& [column, value] : columns)
            line << value;
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void TableCopy::copy() const
{
    const QString text = selectedText();
    if (!text.isEmpty()) toClipboard(text);
}

bool TableCopy::eventFilter(QObject* watched, QEvent* event)
{
    // The table opens the editor on every cell it makes current, so the keys of a selection of
    // cells reach the current cell's editor: with more than that one cell selected, Ctrl+C there
    // copies the cells; with the one cell alone, the editor copies the text selected in it.
    if (watched == viewport_ && event->type() == QEvent::ChildAdded)
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
        (watched == table_ || table_->selectionModel()->selectedIndexes().size() > 1)) {
        copy();
        return true;
    }
    if (watched == viewport_ && event->type() == QEvent::ContextMenu) {
        QMenu menu;
        QAction* item = menu.addAction(QStringLiteral("&Kopieren"));
        item->setObjectName(QStringLiteral("copy-cells"));
        item->setShortcut(QKeySequence::Copy);
        item->setEnabled(table_->selectionModel()->hasSelection());
        connect(item, &QAction::triggered, this, &TableCopy::copy);
        menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lumo
