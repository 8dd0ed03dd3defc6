/*
 * Reads a folder of work list files into works and serves them in two orders. read() hands the job
 * to startRead(), which parses and filters the files, publishes the lists under m_mutex and asks
 * for the first images; results reach the delegate through the deliver methods.
 * m_originalWorkFileInfoList keeps all accepted works and m_recentWorkFileInfoList the slide
 * show's choice, while m_workFileInfoList is whichever of them is current. The index, year and
 * survey queries work on the current list, so their answers change with a switch.
 */
#include "Viewer/KXWorkListManager.h"

#include "Others/KXClock.h"
#include "Others/KXRegularFile.h"
#include "Viewer/KXCacheManager.h"
#include "Viewer/KXListSort.h"
#include "Viewer/KXLoadImageManager.h"

#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Platform/XmlDocument.h"
#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXMainAppDefine.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace exhibo {

namespace {
constexpr quint32 SurveyWorkAgeCategory = 0x1000;

// The year a work is listed under: its month's local year; a work without a month falls in the
// year of the fixed "no month" date in UTC, whatever the time zone.
int yearOfMonth(const QDateTime &month)
{
    // At UTC-5 the fixed date is 31 December 1969 19:00 local time, which would put such works
    // under 1969 instead of 1970.
    return month == KXWorkFileInfo::noMonth() ? month.toUTC().date().year() : month.toLocalTime().date().year();
}
} // namespace

std::shared_ptr<KXWorkListManager> KXWorkListManager::create()
{
    std::shared_ptr<KXWorkListManager> manager(new KXWorkListManager);
    // Runs once a shared_ptr owns the object, so setup code can hand out references to it, which a
    // constructor cannot do.
    manager->setUp();
    return manager;
}

KXWorkListManager::KXWorkListManager()
    : KXListManager(KXWorkListCacheManager::create())
{
}

bool KXWorkListManager::isWorkListFileName(const QString &name, const QString &prefix)
{
    // The exact length shuts out names that have the right start and ending but extra characters
    // between them, such as a renamed copy.
    return name.size() == WorkListFileNameLength && name.endsWith(QStringLiteral(".xml"), Qt::CaseSensitive)
        && name.startsWith(prefix, Qt::CaseSensitive);
}

void KXWorkListManager::read(const QString &folderPath)
{
    if (folderPath.isEmpty()) {
        didFailLoading();
        return;
    }
    const bool sample = isSample();
    const QString prefix = sample ? KXMainAppDataManager::sampleWorkListFileName() : KXMainAppDataManager::workListFileName();
    const QString sampleFolder = KXMainAppDataManager::sampleWorkListFolderPath(); // a file marked "sample" joins to it
    // The paths are looked up here and captured by value, and the manager comes in as the self
    // argument, so the job depends on neither this call's locals nor a bare this pointer. A read
    // that cannot start is reported like a failed one.
    if (!startReading([folderPath, prefix, sampleFolder](const std::shared_ptr<KXListManager> &self) {
            static_cast<KXWorkListManager *>(self.get())->startRead(folderPath, prefix, sampleFolder);
        }))
        didFailLoading();
}

KXWorkFileInfoPtr KXWorkListManager::parse(const QByteArray &data, const QString &sampleFolder)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(data);
    // One malformed byte sequence rejects the whole file, so damaged names or paths do not enter
    // the lists.
    if (utf8.hasError())
        return nullptr;
    const platform::XmlDocument document = platform::XmlDocument::fromData(text.toUtf8(), platform::XmlDocument::Mode::Downloaded);
    // The path is anchored at the document, so a file whose root element is not workList gives
    // null even if it has one deeper down.
    const platform::XmlNode root = NodeValues::nodeForXPath(document.documentNode(), QStringLiteral("/workList"));
    if (!root)
        return nullptr;
    return KXWorkFileInfo::fromRoot(root, sampleFolder);
}

void KXWorkListManager::startRead(const QString &folderPath, const QString &prefix, const QString &sampleFolder)
{
    const QDir folder(folderPath);
    QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    // The folder listing comes unsorted, so this sort fixes the order of the works and also which
    // of them are kept when the limit is reached.
    std::stable_sort(names.begin(), names.end(), KXListSort::sortForWord);
    KXWorkFileInfoList works;
    for (const QString &name : std::as_const(names)) {
        // The limit counts accepted works, not files: names that do not match, unreadable files
        // and works with missing files use up none of it.
        if (works.size() >= MaximumWorkFiles)
            break;
        const QString path = folder.filePath(name);
        if (!isWorkListFileName(name, prefix) || QFileInfo(path).isDir())
            continue;
        QFile file;
        if (!KXRegularFile::open(path, &file))
            continue;
        const KXWorkFileInfoPtr work = parse(file.readAll(), sampleFolder);
        if (!work)
            continue;
        work->setListFilePath(path);
        // The parent is the file name without its extension and without "PRInfo": a base name of
        // PRInfo0001 becomes 0001. It is set on the work's own record and its sources before the
        // work is shared.
        work->setParentInfo(QFileInfo(name).completeBaseName().remove(QStringLiteral("PRInfo")));
        // Works with a missing file are dropped here for good, though later queries check again
        // because files can vanish after the read.
        if (work->isExistOriginalPath())
            works.append(work);
    }
    const bool sample = isSample();
    const KXWorkFileInfoList order = slideShowOrder(works, sample, KXClock::now());
    {
        // The order is worked out before the lock is taken, so readers wait only for three
        // assignments and cannot see the new works with an old order.
        std::lock_guard lock(m_mutex);
        m_originalWorkFileInfoList = works;
        m_recentWorkFileInfoList = order; // a sample's priority order: it is never switched away
        m_workFileInfoList = order;
    }
    // The lists have already been replaced at this point, so a failed read leaves them empty. Past
    // this check order.first() and order.last() rely on slideShowOrder() returning at least one
    // work for a list that is not empty, which holds while MaximumPriorityWorks is above zero.
    if (works.isEmpty()) {
        didFailLoading();
        return;
    }
    // Only the two ends of the order are requested now: the first source of the first work and the
    // last work's own image. Either may be absent.
    KXFileInfoList first;
    if (const KXFileInfoPtr source = order.first()->srcImageInfoAtIndex(0))
        first.append(source);
    if (const KXFileInfoPtr last = order.last()->workFileInfo())
        first.append(last);
    loadImageManager()->loadFileInfos(first);
}

KXWorkFileInfoList KXWorkListManager::slideShowOrder(const KXWorkFileInfoList &works, bool isSample, const QDateTime &now)
{
    KXWorkFileInfoList sorted = works;
    if (isSample) {
        std::stable_sort(sorted.begin(), sorted.end(), KXListSort::sortForPriority);
        return sorted;
    }
    // A user's show is the recent works followed by the best of the others by priority. If 2 of 10
    // works are recent, those 2 come first and then at most MaximumPriorityWorks of the other 8.
    // Works beyond the limits remain in the original list only.
    std::stable_sort(sorted.begin(), sorted.end(), KXListSort::sortForCreateTime);
    const QDateTime recentFrom = now.addSecs(-RecentSeconds);
    qsizetype taken = 0;
    while (taken < sorted.size() && taken < MaximumRecentWorks) {
        // Stopping at the first work that is too old is right only while sortForCreateTime puts
        // newer works first. A work without a valid creation date does not stop the loop and
        // counts as recent.
        const QDateTime created = sorted.at(taken)->formInfo().createTime();
        if (created.isValid() && created < recentFrom)
            break;
        ++taken;
    }
    KXWorkFileInfoList rest = sorted.mid(taken);
    std::stable_sort(rest.begin(), rest.end(), KXListSort::sortForPriority);
    return sorted.first(taken) + rest.first(qMin<qsizetype>(rest.size(), MaximumPriorityWorks));
}

std::array<int, 6> KXWorkListManager::surveyAgeCounts(const KXWorkFileInfoList &works, const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    const QDateTime months1 = local.addMonths(-1);
    const QDateTime months6 = local.addMonths(-6);
    const QDateTime months12 = local.addMonths(-12);
    const QDateTime months36 = local.addMonths(-36);
    const QDateTime months60 = local.addMonths(-60);
    std::array<int, 6> counts{};
    for (const KXWorkFileInfoPtr &work : works) {
        const QDateTime month = work->month();
        if (!month.isValid() || !work->isExistOriginalPath())
            continue;
        // The bounds are tested from the newest to the oldest, and 4 remains for months from 60 up
        // to 36 months back. On 15 June 2024 a work of 1 June 2024 falls in 0, 1 January 2024 in 1
        // and 1 January 2021 in 4. The fixed date of a work without a month falls in 5.
        int index = 4;
        if (month >= months1)
            index = 0;
        else if (month >= months6)
            index = 1;
        else if (month >= months12)
            index = 2;
        else if (month >= months36)
            index = 3;
        else if (month < months60)
            index = 5;
        ++counts[size_t(index)];
    }
    return counts;
}

KXWorkFileInfoList KXWorkListManager::workFileInfoList() const
{
    // Returns a copy, so callers can loop over it without holding the lock and a switch of lists
    // does not disturb them. The works in it are shared, not copied.
    std::lock_guard lock(m_mutex);
    return m_workFileInfoList;
}

KXWorkFileInfoList KXWorkListManager::originalWorkFileInfoList() const
{
    std::lock_guard lock(m_mutex);
    return m_originalWorkFileInfoList;
}

int KXWorkListManager::workFileInfoCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_workFileInfoList.size());
}

KXWorkFileInfoPtr KXWorkListManager::workFileInfoAtIndex(int index) const
{
    std::lock_guard lock(m_mutex);
    // The range check and the access share one lock, so a list swapped by another thread cannot
    // shrink between them.
    return index >= 0 && index < m_workFileInfoList.size() ? m_workFileInfoList.at(index) : nullptr;
}

int KXWorkListManager::sourceFileInfoCount(int workIndex) const
{
    const KXWorkFileInfoPtr work = workFileInfoAtIndex(workIndex);
    return work ? work->srcImageCount() : 0;
}

KXFileInfoList KXWorkListManager::srcImageFileInfos() const
{
    // Sources follow the order of the current list, work by work. Passing over a single copy keeps
    // them consistent.
    KXFileInfoList sources;
    for (const KXWorkFileInfoPtr &work : workFileInfoList())
        sources += work->imageFileInfos();
    return sources;
}

int KXWorkListManager::workFileIndexWithFileInfo(const KXFileInfoPtr &fileInfo) const
{
    const KXWorkFileInfoList works = workFileInfoList();
    for (int i = 0; i < works.size(); ++i) {
        // Matches the same record object, not an equal path. The null test keeps a null argument
        // from matching a work that has no record.
        if (fileInfo && works.at(i)->workFileInfo() == fileInfo)
            return i;
    }
    return NotFound;
}

QList<int> KXWorkListManager::workFileInfoYears() const
{
    KXWorkFileInfoList works = workFileInfoList();
    std::stable_sort(works.begin(), works.end(), KXListSort::sortForWorkFileMonth);
    QList<int> years;
    // Walks the sorted works backwards and compares with the last year added only, so a year
    // appears once because the sort keeps its works together. Months 2021, 2020, 2020 met in that
    // order give [2021, 2020].
    for (auto it = works.crbegin(); it != works.crend(); ++it) {
        if (!(*it)->isExistOriginalPath() || !(*it)->month().isValid())
            continue;
        const int year = yearOfMonth((*it)->month());
        if (years.isEmpty() || years.last() != year)
            years.append(year);
    }
    return years;
}

KXWorkFileInfoList KXWorkListManager::workFilesWithYearNumber(int year) const
{
    // Uses the same order and filter as workFileInfoYears(), so a year listed there leads to at
    // least one work here as long as the files remain.
    KXWorkFileInfoList works = workFileInfoList();
    std::stable_sort(works.begin(), works.end(), KXListSort::sortForWorkFileMonth);
    KXWorkFileInfoList ofYear;
    for (auto it = works.crbegin(); it != works.crend(); ++it) {
        if ((*it)->isExistOriginalPath() && (*it)->month().isValid() && yearOfMonth((*it)->month()) == year)
            ofYear.append(*it);
    }
    return ofYear;
}

KXFileInfoList KXWorkListManager::workFilesWithYearNumber(int year, int startIndex) const
{
    const KXWorkFileInfoList works = workFilesWithYearNumber(year);
    KXFileInfoList page;
    if (startIndex < 0 || startIndex >= works.size())
        return page;
    // startIndex counts works of the year, not pages: the second page starts at WorksPerPage. The
    // last page may be shorter, and a start past the end gives an empty one.
    for (qsizetype i = startIndex; i < works.size() && page.size() < WorksPerPage; ++i) {
        if (const KXFileInfoPtr own = works.at(i)->workFileInfo())
            page.append(own);
    }
    return page;
}

void KXWorkListManager::updateLoadWithWorkList(const KXFileInfoList &fileInfos)
{
    const std::shared_ptr<KXLoadImageManager> loader = loadImageManager();
    // The queue is brought to the new window before its records are requested.
    loader->updateQueue(fileInfos);
    loader->loadFileInfos(fileInfos);
}

void KXWorkListManager::pauseCreateCache()
{
    cacheManager()->pause();
}

void KXWorkListManager::restartCreateCache()
{
    cacheManager()->restart();
}

void KXWorkListManager::resetLoadImageManagerWithDelegate(std::weak_ptr<KXWorkListManagerDelegate> delegate)
{
    // The delegate is detached while the loader is replaced, so nothing delivered during the
    // change reaches the former or the new one.
    m_delegate.reset();
    replaceLoader();
    m_delegate = std::move(delegate);
}

void KXWorkListManager::changeWorkFileInfoListForListView()
{
    std::lock_guard lock(m_mutex);
    // The same index may now mean another work, so positions and counts taken before a switch must
    // be worked out again.
    m_workFileInfoList = m_originalWorkFileInfoList;
}

void KXWorkListManager::changeWorkFileInfoListForLumora()
{
    std::lock_guard lock(m_mutex);
    m_workFileInfoList = m_recentWorkFileInfoList;
}

void KXWorkListManager::saveWorkListSurvey() const
{
    const std::array<int, 6> counts = surveyAgeCounts(workFileInfoList(), KXClock::now());
    // Counts are capped to fit 16 bits: 70000 is reported as 65535 instead of wrapping to 4464.
    // They cover the current list, so the slide show order limits them too.
    for (int index = 0; index < 6; ++index)
        SURVEYDATALOG_MARK_STATE(SurveyWorkAgeCategory, index, quint16(qMin(counts[size_t(index)], 0xFFFF)));
}

void KXWorkListManager::deliverFirstLoad()
{
    // The delegate is held weakly and locked for the length of the call; if it is gone, the result
    // is dropped without notice.
    if (const auto delegate = m_delegate.lock())
        delegate->didFinishWorkLoading(this);
}

void KXWorkListManager::deliverUpdate(const KXFileInfoPtr &fileInfo)
{
    if (const auto delegate = m_delegate.lock())
        delegate->didFinishUpdateWorkLoading(this, fileInfo);
}

void KXWorkListManager::deliverFailure()
{
    if (const auto delegate = m_delegate.lock())
        delegate->didFailWorkLoading(this);
}

} // namespace exhibo
