#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <map>
#include <vector>

namespace lumo {

// Keeps, for every column, how many cells measure how wide, so that the widest text of a
// column is known at once after a cell changes, without measuring the other cells again.
class ColumnWidthIndex {
public:
    explicit ColumnWidthIndex(int columns = 0);

    // Measuring starts over with another font; the caller then adds every cell again.
    void reset(int columns, const QFont& font);
    const QFont& font() const { return font_; }

    void add(int column, const QString& text);
    void remove(int column, const QString& text);
    void replace(int column, const QString& before, const QString& after);

    // Widest text of the column in pixels; 0 when every cell is blank.
    int widest(int column) const;

    // A cell's width as the grid draws it: the first 255 characters, trailing blanks left out.
    static int measure(const QFontMetrics& metrics, const QString& text);

private:
    QFont font_;
    QFontMetrics metrics_;
    std::vector<std::map<int, int>> counts_; // per column: width -> cells of that width
};

} // namespace lumo
