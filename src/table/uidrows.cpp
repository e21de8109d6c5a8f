#include "table/uidrows.h"

#include <algorithm>

namespace lumo {

void UidRows::add(const QString& uid, int row)
{
    if (uid.isEmpty()) return;
    QList<int>& rows = rows_[key(uid)];
    // Rows come in at the end of the table, so the list stays sorted without a search.
    rows.insert(std::upper_bound(rows.begin(), rows.end(), row), row);
}

void UidRows::remove(const QString& uid, int row)
{
    if (uid.isEmpty()) return;
    const auto found = rows_.find(key(uid));
    if (found == rows_.end()) return;
    found->removeOne(row);
    if (found->isEmpty()) rows_.erase(found);
}

QList<int> UidRows::rows(const QString& uid) const
{
    return uid.isEmpty() ? QList<int>() : rows_.value(key(uid));
}

} // namespace lumo
