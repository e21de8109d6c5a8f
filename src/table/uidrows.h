#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace lumo {

// The rows of the entry table by the UID their UID column shows, so that the take-over can tell
// at once whether a transponder is already in the table, however long the table is.
class UidRows {
public:
    // `uid` as the UID column shows it; an empty text is no UID.
    void add(const QString& uid, int row);
    void remove(const QString& uid, int row);
    // The rows that show this UID, in ascending order.
    QList<int> rows(const QString& uid) const;

private:
    static QString key(const QString& uid) { return uid.toUpper(); }

    QHash<QString, QList<int>> rows_;
};

} // namespace lumo
