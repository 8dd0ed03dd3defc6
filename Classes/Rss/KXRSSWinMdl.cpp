/*
 * Derives the page count afresh from the manager's current list, while the page number is kept
 * here and stepped only within that count.
 */
#include "Rss/KXRSSWinMdl.h"

#include "Rss/KXRSSManager.h"

int KXRSSWinMdl::maxPage() const
{
    const qsizetype count = m_manager->items().size();
    // Rounds up so that a part-filled last page counts: 9 items give (9 + 3) / 4 = 3 pages, none
    // give 0.
    const qsizetype pages = (count + m_itemCountOfOnePage - 1) / m_itemCountOfOnePage;
    return int(qMin<qsizetype>(pages, maximumPageCount));
}

void KXRSSWinMdl::incrementPage()
{
    if (hasNextPage())
        ++m_nowPage;
}

void KXRSSWinMdl::decrementPage()
{
    if (hasPrevPage())
        --m_nowPage;
}

QString KXRSSWinMdl::pageString() const
{
    return QStringLiteral("%1 / %2").arg(m_nowPage).arg(maxPage());
}

std::shared_ptr<KXRSSItem> KXRSSWinMdl::rssItemAtIndex(int index) const
{
    const QList<std::shared_ptr<KXRSSItem>> items = m_manager->items();
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}
