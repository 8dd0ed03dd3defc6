/*
 * Builds picture records from list elements and guards the part of them that loader threads
 * change. fromInfoNode() sends the path through resolvePath(); a refused path stays null, and
 * isExistFile() then answers false. Only the image and its load result are read and written under
 * m_mutex.
 */
#include "Viewer/KXFileInfo.h"

#include "Platform/IntegerReader.h"
#include "Platform/XmlDocument.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

#include <QDir>
#include <QFileInfo>

namespace exhibo {

std::shared_ptr<KXFileInfo> KXFileInfo::fromInfoNode(const platform::XmlNode &info, const QString &sampleFolder)
{
    auto record = std::make_shared<KXFileInfo>();
    record->m_order = platform::readInt(info.attribute(QStringLiteral("displayOrder")));
    record->m_imageType = info.attribute(QStringLiteral("type"));
    // Null, not empty, marks a user's list. An empty but non-null folder still counts as a sample
    // list, and resolvePath() then refuses the path.
    record->m_filePath = resolvePath(NodeValues::valueForXPath(info, QStringLiteral("originalPath")),
                                     !sampleFolder.isNull(), sampleFolder);
    record->m_launchOption = NodeValues::valueForXPath(info, QStringLiteral("launchMainAppInfo"));
    return record;
}

QString KXFileInfo::resolvePath(const QString &path, bool isSample, const QString &sampleFolder)
{
    if (path.isEmpty())
        return QString();
    // Absolute means a leading '/': Qt also counts ":name" (its resources) as absolute.
    const bool absolute = path.startsWith(QLatin1Char('/'));
    if (!isSample)
        return absolute ? QDir::cleanPath(path) : QString();
    if (sampleFolder.isEmpty() || absolute || path.startsWith(QLatin1Char(':')))
        return QString();
    const QString folder = QDir::cleanPath(sampleFolder);
    const QString joined = QDir::cleanPath(folder + QLatin1Char('/') + path);
    // The slash matters: with folder "/s/a", the path "../ab/x.jpg" joins to "/s/ab/x.jpg", which
    // begins with "/s/a" but lies outside it.
    if (!joined.startsWith(folder + QLatin1Char('/')))
        return QString(); // ".." out of the sample folder
    return joined;
}

bool KXFileInfo::isExistFile() const
{
    if (m_filePath.isEmpty())
        return false;
    const QFileInfo file(m_filePath);
    return file.exists() && !file.isDir();
}

// The launch option, the image and the load result are left out, so a copy starts as NotLoaded.
std::shared_ptr<KXFileInfo> KXFileInfo::cacheCopy() const
{
    auto copy = std::make_shared<KXFileInfo>();
    copy->m_order = m_order;
    copy->m_filePath = m_filePath;
    copy->m_parentInfo = m_parentInfo;
    copy->m_imageType = m_imageType;
    return copy;
}

QImage KXFileInfo::imageData() const
{
    std::lock_guard lock(m_mutex);
    return m_imageData;
}

qint32 KXFileInfo::imageLoadResult() const
{
    std::lock_guard lock(m_mutex);
    return m_imageLoadResult;
}

void KXFileInfo::setImageData(const QImage &image, qint32 result)
{
    QImage old;
    {
        std::lock_guard lock(m_mutex);
        // Image and result change under one lock. The swap only moves the old image out, leaving
        // its possibly large release for later.
        old = std::exchange(m_imageData, image);
        m_imageLoadResult = result;
    }
    // The old image is released outside the lock.
}

void KXFileInfo::setImageLoadResult(qint32 result)
{
    // Leaves the image as it is; setImageData() is the way to change both.
    std::lock_guard lock(m_mutex);
    m_imageLoadResult = result;
}

} // namespace exhibo
