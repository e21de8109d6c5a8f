#include "table/entrytablemodel.h"

#include <algorithm>

EntryTableModel::EntryTableModel(QObject* parent) : QAbstractTableModel(parent), rows_(1), widths_(ColumnCount) {}

int EntryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int EntryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EntryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return cell(index.row(), index.column());
}

bool EntryTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() == 0) return false;
    setCell(index.row(), index.column(), value.toString());
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags EntryTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    // The running number column is drawn like a header: neither selected nor edited.
    if (index.column() == 0) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant EntryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole) return captions_[static_cast<std::size_t>(section)];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

void EntryTableModel::setCaption(int column, const QString& caption)
{
    QString& current = captions_.at(static_cast<std::size_t>(column));
    if (measured_) widths_.replace(column, current, caption);
    current = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void EntryTableModel::setDataRowCount(int rows)
{
    rows = std::max(rows, 1);
    const int current = rowCount();
    if (rows > current) {
        beginInsertRows({}, current, rows - 1);
        rows_.resize(static_cast<std::size_t>(rows));
        endInsertRows();
    } else if (rows < current) {
        beginRemoveRows({}, rows, current - 1);
        if (measured_) {
            for (auto it = rows_.begin() + rows; it != rows_.end(); ++it)
                for (int c = 0; c < ColumnCount; ++c)
                    widths_.remove(c, (*it)[static_cast<std::size_t>(c)]);
        }
        rows_.resize(static_cast<std::size_t>(rows));
        endRemoveRows();
    }
}

void EntryTableModel::setRowTexts(int row, const RowTexts& texts)
{
    for (int c = 0; c < ColumnCount; ++c)
        setCell(row, c, texts[static_cast<std::size_t>(c)]);
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1), {Qt::DisplayRole, Qt::EditRole});
}

void EntryTableModel::clearRow(int row)
{
    setRowTexts(row, RowTexts{});
}

QString EntryTableModel::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount) return {};
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void EntryTableModel::setCell(int row, int column, const QString& text)
{
    QString& current = rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
    if (measured_) widths_.replace(column, current, text);
    current = text;
}

int EntryTableModel::widestText(int column, const QFont& font)
{
    if (!measured_ || widths_.font() != font) {
        widths_.reset(ColumnCount, font);
        for (int c = 0; c < ColumnCount; ++c) {
            widths_.add(c, captions_[static_cast<std::size_t>(c)]);
            for (const RowTexts& row : rows_)
                widths_.add(c, row[static_cast<std::size_t>(c)]);
        }
        measured_ = true;
    }
    return widths_.widest(column);
}
