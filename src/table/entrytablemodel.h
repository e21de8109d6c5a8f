#pragma once

#include "conversion/fields.h"
#include "conversion/forms.h"
#include "table/columnwidthindex.h"
#include "table/uidrows.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lumo {

// One entry of the table as the take-over gives it: the running number, the operator's two
// texts and the transponder number whose forms fill the other columns. A column that shows
// something else than its form (a hand-typed field, the UID as typed) carries its own text.
struct TableEntry {
    qint32 runningNumber = 0;
    QString personnelNumber;
    QString name;
    std::optional<UidValue> uid;                         // none: the form columns hold only their own texts
    std::vector<std::pair<int, QString>> shownOtherwise; // column, text
};

// The cells of the entry table below its header row: model row r is grid row r + 1,
// column c holds field number c + 1. The header row (the column captions) is the
// horizontal header. The table always keeps at least one data row, as the grid does.
// A row keeps its entry, not its texts: the forms are written out when a cell is asked for,
// and only a cell that the operator edited keeps a text of its own.
class EntryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = FieldCount;
    static constexpr int UidColumn = FieldUid - 1;
    using RowTexts = std::array<QString, ColumnCount>;

    explicit EntryTableModel(QObject* parent = nullptr);
    ~EntryTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The whole header row, told to the views as one change.
    void setCaptions(const RowTexts& captions);
    // Data rows, at least one; rows added are empty, rows dropped are dropped from the bottom.
    void setDataRowCount(int rows);
    void setEntry(int row, const TableEntry& entry);
    void clearRow(int row);
    QString cell(int row, int column) const;
    // The rows whose UID column shows this UID (upper or lower case alike), in ascending order.
    QList<int> rowsWithUid(const QString& uid) const { return uidRows_.rows(uid); }

Q_SIGNALS:
    // The operator edited a cell in place (setData); the program's own writes do not raise it.
    void cellEdited(int row, int column, const QString& text);

public:
    // Widest text of a column in the font, header included, without the margin.
    // Measured as cells change; a new font measures every cell once.
    int widestText(int column, const QFont& font);

private:
    // Texts of their own, for the cells that do not show their entry's value.
    struct OwnTexts {
        std::uint32_t present = 0; // bit c: column c has one
        RowTexts texts;
    };
    struct Row {
        QString personnelNumber;
        QString name;
        std::unique_ptr<OwnTexts> own;
        UidValue uid = 0;
        qint32 runningNumber = 0;
        bool isEntry = false; // false: an empty row, whose cells show only their own texts
        bool hasUid = false;
    };

    // Every cell of a row as the table shows it.
    RowTexts texts(const Row& row) const;
    // The UID column's cell of a row.
    static QString uidText(const Row& row);
    void setOwnText(Row& row, int column, const QString& text);
    // Replaces a row, keeping the widths measured so far in step.
    void replaceRow(int row, Row&& replacement);
    // A caption, the widths measured so far kept in step; the views are not told.
    void storeCaption(int column, const QString& caption);

    RowTexts captions_;
    std::vector<Row> rows_;
    ColumnWidthIndex widths_;
    UidRows uidRows_;
    bool measured_ = false;
};

} // namespace lumo
