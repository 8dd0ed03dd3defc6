#pragma once

#include "Viewer/KXListManager.h"
#include "Viewer/KXWorkFileInfo.h"

#include <QByteArray>
#include <QDateTime>

#include <array>

namespace exhibo {

class KXWorkListManager;

// Told on the main thread; each callback is optional.
class KXWorkListManagerDelegate
{
public:
    virtual ~KXWorkListManagerDelegate() = default;
    virtual void didFinishWorkLoading(KXWorkListManager *) {}
    virtual void didFinishUpdateWorkLoading(KXWorkListManager *, const KXFileInfoPtr &) {}
    virtual void didFailWorkLoading(KXWorkListManager *) {}
};

// The organiser's works: the work list files of a folder read on a worker thread (at most 400, the
// greatest names first), the works that exist, in the slide-show order (user's lists: up to 20
// recent ones, then up to 100 by priority; samples: by priority) or the full list.
class KXWorkListManager : public KXListManager
{
public:
    static constexpr int MaximumWorkFiles = 400;
    static constexpr int MaximumRecentWorks = 20;
    static constexpr int MaximumPriorityWorks = 100;
    static constexpr qint64 RecentSeconds = 1728000; // 20 days
    static constexpr int WorkListFileNameLength = 15;
    static constexpr int NotFound = 0x7FFFFFFF;
    static constexpr int WorksPerPage = 8;

    static std::shared_ptr<KXWorkListManager> create();

    // The folder of work list files; the prefix of the names is the sample's when isSample().
    void read(const QString &folderPath) override;
    // Whether a folder entry name counts as a work list file of that prefix.
    static bool isWorkListFileName(const QString &name, const QString &prefix);
    // The parse of one work list file (the reading thread's and the fuzz target's): null without
    // "/workList".
    static KXWorkFileInfoPtr parse(const QByteArray &data, const QString &sampleFolder);
    // The slide-show order of the works: for a user's list the recent ones (newest first, at most
    // 20, none created before now minus 20 days) and then at most 100 of the rest by priority;
    // for a sample all by priority.
    static KXWorkFileInfoList slideShowOrder(const KXWorkFileInfoList &works, bool isSample, const QDateTime &now);
    // The works counted by age of their month: not earlier than 1, 6, 12, 36 months ago (indexes 0
    // to 3), between 60 and 36 months (4), earlier than 60 months (5).
    static std::array<int, 6> surveyAgeCounts(const KXWorkFileInfoList &works, const QDateTime &now);

    void setDelegate(std::weak_ptr<KXWorkListManagerDelegate> delegate) { m_delegate = std::move(delegate); }

    KXWorkFileInfoList workFileInfoList() const;
    KXWorkFileInfoList originalWorkFileInfoList() const;
    int workFileInfoCount() const;
    // Null outside the list.
    KXWorkFileInfoPtr workFileInfoAtIndex(int index) const;
    // 0 outside the list.
    int sourceFileInfoCount(int workIndex) const;
    // Every source of every current work, in order.
    KXFileInfoList srcImageFileInfos() const;
    // The index of the work whose own record this is, or NotFound.
    int workFileIndexWithFileInfo(const KXFileInfoPtr &fileInfo) const;

    // The years of the existing works, ascending, each once.
    QList<int> workFileInfoYears() const;
    // The existing works of the year, oldest month first.
    KXWorkFileInfoList workFilesWithYearNumber(int year) const;
    // Of those, from the start index, the own records of at most 8; empty when there are none.
    KXFileInfoList workFilesWithYearNumber(int year, int startIndex) const;

    void updateLoadWithWorkList(const KXFileInfoList &fileInfos);
    void pauseCreateCache();
    void restartCreateCache();
    void resetLoadImageManagerWithDelegate(std::weak_ptr<KXWorkListManagerDelegate> delegate);
    // The full list (the list viewer) or the slide-show order current.
    void changeWorkFileInfoListForListView();
    void changeWorkFileInfoListForLumora();
    // The works by age as usage marks (category 0x1000, indexes 0 to 5).
    void saveWorkListSurvey() const;

private:
    KXWorkListManager();
    void startRead(const QString &folderPath, const QString &prefix, const QString &sampleFolder);
    void deliverFirstLoad() override;
    void deliverUpdate(const KXFileInfoPtr &fileInfo) override;
    void deliverFailure() override;

    std::weak_ptr<KXWorkListManagerDelegate> m_delegate; // main thread only
    KXWorkFileInfoList m_originalWorkFileInfoList;
    KXWorkFileInfoList m_recentWorkFileInfoList;
    KXWorkFileInfoList m_workFileInfoList;
};

} // namespace exhibo
