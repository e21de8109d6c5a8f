#include "table/entrytablemodel.h"

#include <algorithm>

namespace lumo {

namespace {
QString formText(const TransponderForms& forms, int field)
{
    const std::string_view digits = forms[field];
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}
} // namespace

EntryTableModel::EntryTableModel(QObject* parent) : QAbstractTableModel(parent), rows_(1), widths_(ColumnCount) {}

EntryTableModel::~EntryTableModel() = default;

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
    Row& row = rows_.at(static_cast<std::size_t>(index.row()));
    const QString text = value.toString();
    // The old text is read through cell(), so this and the removal from uidRows_ must come before
    // setOwnText overwrites it.
    if (measured_) widths_.replace(index.column(), cell(index.row(), index.column()), text);
    const bool uidColumn = index.column() == UidColumn;
    if (uidColumn) uidRows_.remove(uidText(row), index.row());
    setOwnText(row, index.column(), text);
    if (uidColumn) uidRows_.add(text, index.row());
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    Q_EMIT cellEdited(index.row(), index.column(), text);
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

void EntryTableModel::setCaptions(const RowTexts& captions)
{
    for (int column = 0; column < ColumnCount; ++column)
        storeCaption(column, captions[static_cast<std::size_t>(column)]);
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void EntryTableModel::storeCaption(int column, const QString& caption)
{
    QString& current = captions_.at(static_cast<std::size_t>(column));
    // Captions count towards the widths like cells. Before the first measurement there is no count
    // to correct, and that measurement reads the captions as they then stand.
    if (measured_) widths_.replace(column, current, caption);
    current = caption;
}

void EntryTableModel::setDataRowCount(int rows)
{
    // Zero or a negative count becomes one row.
    rows = std::max(rows, 1);
    const int current = rowCount();
    if (rows > current) {
        // Qt takes the first and last new row, both included: growing from 3 to 5 rows announces 3
        // to 4.
        beginInsertRows({}, current, rows - 1);
        rows_.resize(static_cast<std::size_t>(rows));
        endInsertRows();
    } else if (rows < current) {
        beginRemoveRows({}, rows, current - 1);
        // Only the end is cut, so the remaining rows keep the numbers under which uidRows_ knows
        // them. The texts must be read before the resize destroys their rows.
        for (int r = rows; r < current; ++r)
            uidRows_.remove(uidText(rows_[static_cast<std::size_t>(r)]), r);
        if (measured_) {
            for (auto it = rows_.begin() + rows; it != rows_.end(); ++it) {
                const RowTexts dropped = texts(*it);
                for (int c = 0; c < ColumnCount; ++c)
                    widths_.remove(c, dropped[static_cast<std::size_t>(c)]);
            }
        }
        rows_.resize(static_cast<std::size_t>(rows));
        endRemoveRows();
    }
}

void EntryTableModel::setEntry(int row, const TableEntry& entry)
{
    Row replacement;
    replacement.isEntry = true;
    replacement.runningNumber = entry.runningNumber;
    replacement.personnelNumber = entry.personnelNumber;
    replacement.name = entry.name;
    replacement.hasUid = entry.uid.has_value();
    // The 0 is only a filler when there is no UID; hasUid tells it from a real UID of 0.
    replacement.uid = entry.uid.value_or(0);
    for (const auto& [column, text] : entry.shownOtherwise)
        setOwnText(replacement, column, text);
    replaceRow(row, std::move(replacement));
}

void EntryTableModel::clearRow(int row)
{
    // A default row is no entry and has no own texts, so every cell, the running number included,
    // becomes blank.
    replaceRow(row, Row{});
}

void EntryTableModel::replaceRow(int row, Row&& replacement)
{
    Row& current = rows_.at(static_cast<std::size_t>(row));
    if (measured_) {
        const RowTexts before = texts(current);
        const RowTexts after = texts(replacement);
        for (int c = 0; c < ColumnCount; ++c)
            widths_.replace(c, before[static_cast<std::size_t>(c)], after[static_cast<std::size_t>(c)]);
    }
    // The old UID text is taken from the row before the move replaces it, the new one from the row
    // after it.
    uidRows_.remove(uidText(current), row);
    current = std::move(replacement);
    uidRows_.add(uidText(current), row);
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1), {Qt::DisplayRole, Qt::EditRole});
}

void EntryTableModel::setOwnText(Row& row, int column, const QString& text)
{
    if (!row.own) row.own = std::make_unique<OwnTexts>();
    // The bit, not the text, marks an own text, so a cell the operator emptied stays blank instead
    // of showing the entry's form again. The column must lie in 0 to ColumnCount - 1, being both
    // bit number and array index; column 3 sets the value 8.
    row.own->present |= std::uint32_t{1} << column;
    row.own->texts[static_cast<std::size_t>(column)] = text;
}

QString EntryTableModel::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount) return {};
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (r.own && (r.own->present & (std::uint32_t{1} << column)) != 0)
        return r.own->texts[static_cast<std::size_t>(column)];
    if (!r.isEntry) return {};
    switch (column + 1) {
    case FieldLfdnr:
        return QString::number(r.runningNumber);
    case FieldPersonalnummer:
        return r.personnelNumber;
    case FieldName:
        return r.name;
    default:
        return r.hasUid ? formText(FormsOfUid(r.uid), column + 1) : QString();
    }
}

QString EntryTableModel::uidText(const Row& row)
{
    if (row.own && (row.own->present & (std::uint32_t{1} << UidColumn)) != 0)
        return row.own->texts[static_cast<std::size_t>(UidColumn)];
    return row.isEntry && row.hasUid ? formText(FormsOfUid(row.uid), FieldUid) : QString();
}

EntryTableModel::RowTexts EntryTableModel::texts(const Row& row) const
{
    RowTexts result;
    if (row.isEntry) {
        result[FieldLfdnr - 1] = QString::number(row.runningNumber);
        result[FieldPersonalnummer - 1] = row.personnelNumber;
        result[FieldName - 1] = row.name;
        if (row.hasUid) {
            const TransponderForms forms = FormsOfUid(row.uid);
            for (int n = FieldUid; n <= FieldCount; ++n)
                result[static_cast<std::size_t>(n - 1)] = formText(forms, n);
        }
    }
    if (row.own)
        for (int c = 0; c < ColumnCount; ++c)
            if ((row.own->present & (std::uint32_t{1} << c)) != 0)
                result[static_cast<std::size_t>(c)] = row.own->texts[static_cast<std::size_t>(c)];
    return result;
}

int EntryTableModel::widestText(int column, const QFont& font)
{
    // Only one font's widths are kept, so the first call and each change of font cost a pass over
    // all rows; other calls just look up the result.
    if (!measured_ || widths_.font() != font) {
        widths_.reset(ColumnCount, font);
        for (int c = 0; c < ColumnCount; ++c)
            widths_.add(c, captions_[static_cast<std::size_t>(c)]);
        for (const Row& row : rows_) {
            const RowTexts cells = texts(row);
            for (int c = 0; c < ColumnCount; ++c)
                widths_.add(c, cells[static_cast<std::size_t>(c)]);
        }
        measured_ = true;
    }
    return widths_.widest(column);
}

} // namespace lumo
