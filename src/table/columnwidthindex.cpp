/*
 * Counts the cells of each column by pixel width in an ordered map, so the widest is the last key.
 * Blank cells measure 0 and are not counted. Removing measures the old text again, so it must be
 * the text that was added, under the same font.
 */
#include "table/columnwidthindex.h"

#include "conversion/primitives.h"

namespace lumo {

// `metrics_` is built from `font_`, which therefore has to stay declared before it.
ColumnWidthIndex::ColumnWidthIndex(int columns) : metrics_(font_), counts_(static_cast<std::size_t>(columns)) {}

void ColumnWidthIndex::reset(int columns, const QFont& font)
{
    font_ = font;
    metrics_ = QFontMetrics(font_);
    counts_.assign(static_cast<std::size_t>(columns), {});
}

int ColumnWidthIndex::measure(const QFontMetrics& metrics, const QString& text)
{
    const Text trimmed = TrimTrailingSpaces(text.toStdU16String());
    if (trimmed.empty()) return 0;
    return metrics.horizontalAdvance(QString::fromStdU16String(trimmed));
}

void ColumnWidthIndex::add(int column, const QString& text)
{
    const int width = measure(metrics_, text);
    if (width > 0) ++counts_.at(static_cast<std::size_t>(column))[width];
}

void ColumnWidthIndex::remove(int column, const QString& text)
{
    const int width = measure(metrics_, text);
    if (width <= 0) return;
    auto& counts = counts_.at(static_cast<std::size_t>(column));
    const auto it = counts.find(width);
    // A width leaves the map with its last cell; a count of 0 left behind would still be reported
    // as the widest.
    if (it != counts.end() && --it->second == 0) counts.erase(it);
}

void ColumnWidthIndex::replace(int column, const QString& before, const QString& after)
{
    if (before == after) return;
    remove(column, before);
    add(column, after);
}

int ColumnWidthIndex::widest(int column) const
{
    const auto& counts = counts_.at(static_cast<std::size_t>(column));
    return counts.empty() ? 0 : counts.rbegin()->first;
}

} // namespace lumo
