/*
 * Reads an image list from an XML file and keeps the pictures whose files exist, in display order.
 * read() checks the path and hands startRead() to startReading(); startRead() parses, filters,
 * sorts and publishes the list under m_mutex, then asks the loader for the pictures around the
 * start of the show. A failure at any of these steps ends in didFailLoading(). The deliver methods
 * pass results on to a delegate that is held weakly.
 */
#include "Viewer/KXImageListManager.h"

#include "Others/KXRegularFile.h"
#include "Viewer/KXCacheManager.h"
#include "Viewer/KXListSort.h"
#include "Viewer/KXLoadImageManager.h"

#include "Platform/XmlDocument.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace exhibo {

std::shared_ptr<KXImageListManager> KXImageListManager::create()
{
    // The constructor is not public, so make_shared cannot be used; setUp() follows once the
    // shared_ptr owns the object.
    std::shared_ptr<KXImageListManager> manager(new KXImageListManager);
    manager->setUp();
    return manager;
}

KXImageListManager::KXImageListManager()
    : KXListManager(KXImageListCacheManager::create())
{
}

void KXImageListManager::read(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        didFailLoading();
        return;
    }
    if (!startReading([path](const std::shared_ptr<KXListManager> &self) {
            // The callback receives the base type. The cast holds because this object itself
            // started the reading.
            static_cast<KXImageListManager *>(self.get())->startRead(path);
        }))
        didFailLoading();
}

bool KXImageListManager::parse(const QByteArray &data, KXListFormInfo *formInfo, bool *isSample, KXFileInfoList *fileInfos)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding takes place in this assignment, so hasError() has to be asked after it.
    // Malformed UTF-8 rejects the whole list.
    const QString text = utf8(data);
    if (utf8.hasError())
        return false;
    const platform::XmlDocument document = platform::XmlDocument::fromData(text.toUtf8(), platform::XmlDocument::Mode::Downloaded);
    const platform::XmlNode root = NodeValues::nodeForXPath(document.documentNode(), QStringLiteral("/imageList"));
    if (!root)
        return false;
    *formInfo = KXListFormInfo::fromRoot(root);
    *isSample = !NodeValues::nodeForXPath(root, QStringLiteral("sample")).isNull();
    // The null folder applies the user-list rule even when the list is marked as a sample: a
    // relative path comes back null, and startRead() drops that record later.
    for (const platform::XmlNode &info : root.nodesForXPath(QStringLiteral("info")))
        fileInfos->append(KXFileInfo::fromInfoNode(info, QString()));
    return true;
}

void KXImageListManager::startRead(const QString &path)
{
    QFile file;
    KXListFormInfo formInfo;
    bool isSample = false;
    KXFileInfoList parsed;
    if (!KXRegularFile::open(path, &file) || !parse(file.readAll(), &formInfo, &isSample, &parsed)) {
        didFailLoading();
        return;
    }
    KXFileInfoList kept;
    for (const KXFileInfoPtr &fileInfo : std::as_const(parsed)) {
        if (fileInfo->isExistFile())
            kept.append(fileInfo);
    }
    // Stable, so records that compare equal keep their order from the file.
    std::stable_sort(kept.begin(), kept.end(), KXListSort::sortForOrder);
    {
        // The three values change together, and before any load starts, so a reader called back by
        // the loader finds the new list. An empty result is published too, before the failure is
        // reported.
        std::lock_guard lock(m_mutex);
        m_formInfo = formInfo;
        m_isSample = isSample;
        m_fileInfos = kept;
    }
    if (kept.isEmpty()) {
        didFailLoading();
        return;
    }
    // The positions around the start of the cyclic show.
    KXFileInfoList first{kept.first()};
    // The show is cyclic, so the last picture is the neighbour before the first: of five, indexes
    // 0 and 4 are loaded. A single picture is not asked for twice.
    if (kept.size() >= 2)
        first.append(kept.last());
    loadImageManager()->loadFileInfos(first);
}

KXListFormInfo KXImageListManager::formInfo() const
{
    std::lock_guard lock(m_mutex);
    return m_formInfo;
}

KXFileInfoList KXImageListManager::fileInfos() const
{
    std::lock_guard lock(m_mutex);
    return m_fileInfos;
}

int KXImageListManager::imageCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_fileInfos.size());
}

KXFileInfoPtr KXImageListManager::fileInfoAtIndex(int index) const
{
    std::lock_guard lock(m_mutex);
    // An index out of range, including any index into an empty list, answers null.
    return index >= 0 && index < m_fileInfos.size() ? m_fileInfos.at(index) : nullptr;
}

void KXImageListManager::updateLoadWithImageList(const KXFileInfoList &fileInfos)
{
    const std::shared_ptr<KXLoadImageManager> loader = loadImageManager();
    loader->updateQueue(fileInfos);
    loader->loadFileInfos(fileInfos);
}

void KXImageListManager::resetLoadImageManagerWithDelegate(std::weak_ptr<KXImageListManagerDelegate> delegate)
{
    // Cleared first, so a delivery that arrives while the loader is being replaced reaches neither
    // the old delegate nor the new one.
    m_delegate.reset();
    replaceLoader();
    m_delegate = std::move(delegate);
}

void KXImageListManager::deliverFirstLoad()
{
    // lock() keeps the delegate alive for the length of the call; if it is already gone, the
    // result is dropped.
    if (const auto delegate = m_delegate.lock())
        delegate->didFinishImageLoading(this);
}

void KXImageListManager::deliverUpdate(const KXFileInfoPtr &fileInfo)
{
    if (const auto delegate = m_delegate.lock())
        delegate->didFinishUpdateImageLoading(this, fileInfo);
}

void KXImageListManager::deliverFailure()
{
    if (const auto delegate = m_delegate.lock())
        delegate->didFailImageLoading(this);
}

} // namespace exhibo
