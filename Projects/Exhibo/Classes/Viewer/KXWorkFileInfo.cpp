/*
 * Turns one work list XML file into a work record and answers questions about it. fromRoot()
 * collects the header, the work's own record, sources, persons, month and priority, then splits
 * the two paths of the work: the file goes to m_originalPath and the thumbnail takes its place in
 * the record. isExistOriginalPath() later checks both against the disk, and the list manager uses
 * it to filter works.
 */
#include "Viewer/KXWorkFileInfo.h"

#include "Platform/IntegerReader.h"
#include "Platform/XmlDocument.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

#include <QFileInfo>

namespace exhibo {

QDateTime KXWorkFileInfo::noMonth()
{
    return QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
}

std::shared_ptr<KXWorkFileInfo> KXWorkFileInfo::fromRoot(const platform::XmlNode &root, const QString &sampleFolder)
{
    auto work = std::make_shared<KXWorkFileInfo>();
    work->m_formInfo = KXListFormInfo::fromRoot(root);
    work->m_isSample = !NodeValues::nodeForXPath(root, QStringLiteral("sample")).isNull();
    // A sample joins its paths to the sample folder; a user's list uses them as written.
    const QString folder = work->m_isSample ? (sampleFolder.isNull() ? QStringLiteral("") : sampleFolder) : QString();

    // Without an info element m_workFileInfo stays null. The work is still returned, but
    // isExistOriginalPath() is false for it and the list manager leaves it out.
    const platform::XmlNode info = NodeValues::nodeForXPath(root, QStringLiteral("info"));
    if (info)
        work->m_workFileInfo = KXFileInfo::fromInfoNode(info, folder);
    work->m_eventName = NodeValues::valueForXPath(root, QStringLiteral("info/eventName"));
    for (const platform::XmlNode &source : root.nodesForXPath(QStringLiteral("info/src/info")))
        work->m_imageFileInfos.append(KXFileInfo::fromInfoNode(source, folder));
    for (const platform::XmlNode &person : root.nodesForXPath(QStringLiteral("info/personName"))) {
        const QString name = person.stringValue();
        if (!name.isEmpty())
            work->m_personNameList.append(name);
    }
    const QDateTime month = KXListFormInfo::parseDate(NodeValues::valueForXPath(root, QStringLiteral("info/workMonth")));
    // A missing or unreadable month becomes the fixed date, so a work read from a file has a valid
    // month and is not lost to the isValid() checks in the year lists.
    work->m_month = month.isValid() ? month : noMonth();
    const QString thumbnail = KXFileInfo::resolvePath(NodeValues::valueForXPath(root, QStringLiteral("info/thumbnailPath")),
                                                      work->m_isSample, folder);
    // The order matters: the record first holds the path of the work's file, which must be saved
    // before the thumbnail path overwrites it.
    if (work->m_workFileInfo) {
        if (!work->m_workFileInfo->filePath().isEmpty())
            work->m_originalPath = work->m_workFileInfo->filePath();
        work->m_workFileInfo->setFilePath(thumbnail);
    }
    work->m_priority = platform::readInt(NodeValues::valueForXPath(root, QStringLiteral("info/@scenarioPriority")));
    return work;
}

std::shared_ptr<KXWorkFileInfo> KXWorkFileInfo::make(const KXFileInfoPtr &workFileInfo, const KXFileInfoList &sources,
                                                     const QString &originalPath)
{
    // The fields not passed in keep their defaults: noMonth(), priority 0, no persons and not a
    // sample.
    auto work = std::make_shared<KXWorkFileInfo>();
    work->m_workFileInfo = workFileInfo;
    work->m_imageFileInfos = sources;
    work->m_originalPath = originalPath;
    return work;
}

KXFileInfoPtr KXWorkFileInfo::srcImageInfoAtIndex(int index) const
{
    return index >= 0 && index < m_imageFileInfos.size() ? m_imageFileInfos.at(index) : nullptr;
}

void KXWorkFileInfo::setParentInfo(const QString &parentInfo)
{
    // The own record may be null, but the sources are used unchecked, so the list must not hold
    // null entries.
    if (m_workFileInfo)
        m_workFileInfo->setParentInfo(parentInfo);
    for (const KXFileInfoPtr &source : m_imageFileInfos)
        source->setParentInfo(parentInfo);
}

QString KXWorkFileInfo::monthString() const
{
    if (!m_month.isValid())
        return QString(QLatin1String(""));
    // The month follows the local time zone: 31 March 2021 22:00 UTC gives "2021/04" at UTC+9 and
    // "2021/03" at UTC.
    const QDate date = m_month.toLocalTime().date();
    return QString::asprintf("%04d/%02d", date.year(), date.month());
}

QString KXWorkFileInfo::personNameListString(const QString &separator) const
{
    return m_personNameList.join(separator);
}

bool KXWorkFileInfo::isExistOriginalPath() const
{
    // The checks in memory come first and spare the disk for works that are deleted or lack a
    // path. After them come the thumbnail, the work's file and then the sources, where one missing
    // file disqualifies the whole work. A work without sources passes the loop.
    if (!m_workFileInfo || m_workFileInfo->filePath().isEmpty() || m_originalPath.isEmpty() || isDelete())
        return false;
    if (!m_workFileInfo->isExistFile() || !QFileInfo::exists(m_originalPath))
        return false;
    for (const KXFileInfoPtr &source : m_imageFileInfos) {
        if (!source->isExistFile())
            return false;
    }
    return true;
}

} // namespace exhibo
