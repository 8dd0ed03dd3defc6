#pragma once

#include <QImage>
#include <QString>

#include <memory>
#include <mutex>

namespace platform {
class XmlNode;
}

namespace exhibo {

// One picture: a picture of the image list, a source picture of a work, or a work's own thumbnail.
// Its description is set while its list is read and not changed once the record is shared; the
// image and load result are written by loader threads and guarded by the record's own lock (the
// last lock in Lumora's order).
class KXFileInfo
{
public:
    enum LoadResult : qint32 {
        NotLoaded = 0, // not loaded, queued, reset or cancelled
        Loaded = 1,
        LoadFailed = 2,
        Dequeued = 3, // taken off the load queue; its thread stops
    };

    static inline const QString ImageType = QStringLiteral("image");
    static inline const QString SourceImageType = QStringLiteral("srcimage");

    // An "info" element: "./@displayOrder", "./@type", "originalPath", "launchMainAppInfo". The
    // path is taken as resolvePath() answers it (null when not allowed).
    static std::shared_ptr<KXFileInfo> fromInfoNode(const platform::XmlNode &info, const QString &sampleFolder);
    // A list path as Lumora may use it: for a user's list (no sample folder given) an absolute path,
    // cleaned; for a sample list a relative path joined to the sample folder that stays inside it.
    // Null otherwise.
    static QString resolvePath(const QString &path, bool isSample, const QString &sampleFolder);

    qint32 order() const { return m_order; }
    void setOrder(qint32 order) { m_order = order; }
    QString imageType() const { return m_imageType; }
    void setImageType(const QString &type) { m_imageType = type; }
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path) { m_filePath = path; }
    QString launchOption() const { return m_launchOption; }
    void setLaunchOption(const QString &option) { m_launchOption = option; }
    // A source picture's work list file name (without extension and "PRInfo"); names its cache file.
    QString parentInfo() const { return m_parentInfo; }
    void setParentInfo(const QString &parentInfo) { m_parentInfo = parentInfo; }

    // The path is not empty and names an existing file that is not a folder.
    bool isExistFile() const;

    // A new record with order, path, parent and type (the cache works on copies).
    std::shared_ptr<KXFileInfo> cacheCopy() const;

    QImage imageData() const;
    qint32 imageLoadResult() const;
    void setImageData(const QImage &image, qint32 result);
    void setImageLoadResult(qint32 result);

private:
    qint32 m_order = 0;
    QString m_imageType;
    QString m_filePath;
    QString m_launchOption;
    QString m_parentInfo;

    mutable std::mutex m_mutex;
    QImage m_imageData;
    qint32 m_imageLoadResult = NotLoaded;
};

using KXFileInfoPtr = std::shared_ptr<KXFileInfo>;
using KXFileInfoList = QList<KXFileInfoPtr>;

} // namespace exhibo
