#pragma once

#include "Viewer/KXWorkFileInfo.h"

#include <QString>

namespace exhibo {

// The list orders, as strict weak "comes before" orders for stable sorts; a missing value comes
// last.
namespace KXListSort {

// Ascending display order.
bool sortForOrder(const KXFileInfoPtr &a, const KXFileInfoPtr &b);
// Descending text.
bool sortForWord(const QString &a, const QString &b);
// Newest "createTime" first.
bool sortForCreateTime(const KXWorkFileInfoPtr &a, const KXWorkFileInfoPtr &b);
// Ascending priority.
bool sortForPriority(const KXWorkFileInfoPtr &a, const KXWorkFileInfoPtr &b);
// Newest month first.
bool sortForWorkFileMonth(const KXWorkFileInfoPtr &a, const KXWorkFileInfoPtr &b);

} // namespace KXListSort

} // namespace exhibo
