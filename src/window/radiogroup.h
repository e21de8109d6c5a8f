#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;

namespace lumo {

// A framed column of radio buttons with at most one selected item, reporting the operator's
// choice of another item. The Tab key stops once per group, on its selected item; the arrow
// keys move between the items.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    // The selected item, -1 when none is.
    int itemIndex() const;
    // Selects an item without reporting it; an index outside the items selects none.
    void setItemIndex(int index);
    QList<QAbstractButton*> buttons() const;
    // Close, the items stand without a gap between them and the frame's margins are thinner, so
    // that the group needs less height in a taller font.
    void setClose(bool close);

Q_SIGNALS:
    // The operator selected an item other than the one selected before, with the mouse or the
    // arrow keys. The focus is on that item unless a receiver moved it elsewhere.
    void itemChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateTabStop();

    QButtonGroup* buttons_;
    int index_ = -1;
};

} // namespace lumo
