#pragma once

#include <QString>

#include <memory>

class KXRSSItem;
class KXRSSManager;

// The news window's pages: four entries a page, at most ten pages, over the manager's items.
class KXRSSWinMdl
{
public:
    static constexpr int maximumPageCount = 10;

    explicit KXRSSWinMdl(KXRSSManager *manager) : m_manager(manager) {}

    int itemCountOfOnePage() const { return m_itemCountOfOnePage; }
    int maxPage() const;
    int nowPage() const { return m_nowPage; }
    void setNowPage(int page) { m_nowPage = page; }
    void incrementPage();
    void decrementPage();
    // "%d / %d" with the page and the page count.
    QString pageString() const;
    // The item at an index of the manager's items (newest first); null beyond the end.
    std::shared_ptr<KXRSSItem> rssItemAtIndex(int index) const;
    bool hasPrevPage() const { return m_nowPage > 1; }
    bool hasNextPage() const { return m_nowPage < maxPage(); }
    bool hasPages() const { return maxPage() > 1; }

private:
    KXRSSManager *m_manager;
    int m_nowPage = 1;
    int m_itemCountOfOnePage = 4;
};
