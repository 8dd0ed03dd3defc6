#pragma once

#include <QList>

#include <algorithm>
#include <memory>

// The master's comparator for records with an order value (sortForCategoryOrder is its form for
// categories): -1 (ascending), 0 (same) or 1 (descending); the context is not used.
template<typename Record>
int sortForOrder(const std::shared_ptr<Record> &first, const std::shared_ptr<Record> &second, void *context)
{
    Q_UNUSED(context);
    if (first->order() < second->order())
        return -1;
    return first->order() > second->order() ? 1 : 0;
}

// Sorts a list ascending with one of the comparators.
template<typename Record, typename Comparator>
void sortRecords(QList<std::shared_ptr<Record>> &records, Comparator comparator)
{
    std::stable_sort(records.begin(), records.end(),
                     [&](const std::shared_ptr<Record> &a, const std::shared_ptr<Record> &b) {
                         return comparator(a, b, nullptr) < 0;
                     });
}
