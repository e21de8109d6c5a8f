#pragma once

#include <QObject>

#include <functional>

class QTableView;
class QScrollArea;
class QWidget;

namespace lumo {

// Shares the converter window's height between the field panel above and the entry table below,
// so that the window can be used on any screen: the table keeps at least three whole rows and the
// panel gets the rest. Where that is less than the panel's design height, the panel is laid out
// closer; where even that does not fit, it scrolls, so that no control is cut off unreachable.
class PanelFit : public QObject {
public:
    // Lays the panel's controls out, close or as designed, and gives the panel's height.
    using LayOut = std::function<int(bool close)>;

    static constexpr int TableRows = 3;

    // `area` holds the scroller (around the panel) and the table, one above the other.
    PanelFit(QWidget* area, QScrollArea* scroller, QTableView* table, LayOut layOut);

    // Shares the area out again; `layOutAgain` also lays the panel out again, once its controls
    // have changed their sizes.
    void arrange(bool layOutAgain = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The height the table needs for its header, three rows and its scroll bar.
    int tableMinimumHeight() const;

    QWidget* area_;
    QScrollArea* scroller_;
    QTableView* table_;
    LayOut layOut_;
    bool close_ = false;
    int designHeight_ = 0;
    int panelHeight_ = 0;
};

} // namespace lumo
