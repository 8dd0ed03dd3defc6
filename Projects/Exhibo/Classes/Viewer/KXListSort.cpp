/*
 * Comparison functions for ordering records and words. The two date orders share newerFirst(),
 * which puts records without a valid date at the end.
 */
#include "Viewer/KXListSort.h"

namespace exhibo::KXListSort {

namespace {

// Descending dates, invalid ones last.
bool newerFirst(const QDateTime &a, const QDateTime &b)
{
    // Two invalid dates give false both ways, so they count as equal and a stable sort keeps their
    // order.
    if (!a.isValid() || !b.isValid())
        return a.isValid() && !b.isValid();
    return a > b;
}

} // namespace

bool sortForOrder(const KXFileInfoPtr &a, const KXFileInfoPtr &b)
{
    return a->order() < b->order();
}

bool sortForWord(const QString &a, const QString &b)
{
    // Only a null string counts as missing; an empty one still sorts before it.
    if (a.isNull() || b.isNull())
        return !a.isNull() && b.isNull();
    return a > b;
}

bool sortForCreateTime(const KXWorkFileInfoPtr &a, const KXWorkFileInfoPtr &b)
{
    return newerFirst(a->formInfo().createTime(), b->formInfo().createTime());
}

bool sortForPriority(const KXWorkFileInfoPtr &a, const KXWorkFileInfoPtr &b)
{
    return a->priority() < b->priority();
}

bool sortForWorkFileMonth(const KXWorkFileInfoPtr &a, const KXWorkFileInfoPtr &b)
{
    return newerFirst(a->month(), b->month());
}

} // namespace exhibo::KXListSort
