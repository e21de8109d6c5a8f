#pragma once

#include "conversion/fields.h"
#include "table/columnwidthindex.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QString>

#include <array>
#include <vector>

// The cells of the entry table below its header row: model row r is grid row r + 1,
// column c holds field number c + 1. The header row (the column captions) is the
// horizontal header. The table always keeps at least one data row, as the grid does.
class EntryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = lumo::FieldCount;
    using RowTexts = std::array<QString, ColumnCount>;

    explicit EntryTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The header row's cell of a column.
    void setCaption(int column, const QString& caption);
    // Data rows, at least one; rows added are empty, rows dropped are dropped from the bottom.
    void setDataRowCount(int rows);
    void setRowTexts(int row, const RowTexts& texts);
    void clearRow(int row);
    QString cell(int row, int column) const;

    // Widest text of a column in the font, header included, without the margin.
    // Measured as cells change; a new font measures every cell once.
    int widestText(int column, const QFont& font);

private:
    void setCell(int row, int column, const QString& text);

    RowTexts captions_;
    std::vector<RowTexts> rows_;
    ColumnWidthIndex widths_;
    bool measured_ = false;
};
