#pragma once

#include "Viewer/KXFileInfo.h"
#include "Viewer/KXListFormInfo.h"

#include <QDateTime>
#include <QStringList>

#include <atomic>

namespace exhibo {

// One work of the organiser: its own record (whose path, once read, is the work's thumbnail), its
// source pictures, header, priority, persons, event, month and the files it came from. Built on the
// reading thread and not changed once shared, except for the deleted mark.
class KXWorkFileInfo
{
public:
    // From the root element of a work list file; the sample folder joins a sample's relative paths.
    static std::shared_ptr<KXWorkFileInfo> fromRoot(const platform::XmlNode &root, const QString &sampleFolder);
    // 1 January 1970 00:00:00 UTC: the month of a work without one.
    static QDateTime noMonth();

    KXFileInfoPtr workFileInfo() const { return m_workFileInfo; }
    const KXFileInfoList &imageFileInfos() const { return m_imageFileInfos; }
    int srcImageCount() const { return int(m_imageFileInfos.size()); }
    // Null outside 0 ... srcImageCount() - 1.
    KXFileInfoPtr srcImageInfoAtIndex(int index) const;
    const KXListFormInfo &formInfo() const { return m_formInfo; }
    void setFormInfo(const KXListFormInfo &info) { m_formInfo = info; }
    qint32 priority() const { return m_priority; }
    void setPriority(qint32 priority) { m_priority = priority; }
    QStringList personNameList() const { return m_personNameList; }
    QString eventName() const { return m_eventName; }
    QDateTime month() const { return m_month; }
    void setMonth(const QDateTime &month) { m_month = month; }
    QString originalPath() const { return m_originalPath; }
    bool isSample() const { return m_isSample; }
    bool isDelete() const { return m_delete.load(); }
    void setDelete(bool deleted) { m_delete.store(deleted); }
    QString listFilePath() const { return m_listFilePath; }
    void setListFilePath(const QString &path) { m_listFilePath = path; }

    // Sets the parent of the work's own record and of every source picture.
    void setParentInfo(const QString &parentInfo);

    // "%04d/%02d" of the month (Gregorian calendar); empty when there is none.
    QString monthString() const;
    // The person names joined by the separator (the localised "LOCAL2005000").
    QString personNameListString(const QString &separator) const;

    // The thumbnail and every source name an existing file, the work's own file exists (file or
    // folder), and the work was not deleted.
    bool isExistOriginalPath() const;

    // For tests and sample data: a work made of parts.
    static std::shared_ptr<KXWorkFileInfo> make(const KXFileInfoPtr &workFileInfo, const KXFileInfoList &sources,
                                                const QString &originalPath);

private:
    KXFileInfoPtr m_workFileInfo;
    KXFileInfoList m_imageFileInfos;
    KXListFormInfo m_formInfo;
    qint32 m_priority = 0;
    QStringList m_personNameList;
    QString m_eventName;
    QDateTime m_month = noMonth();
    QString m_originalPath;
    bool m_isSample = false;
    std::atomic<bool> m_delete{false};
    QString m_listFilePath;
};

using KXWorkFileInfoPtr = std::shared_ptr<KXWorkFileInfo>;
using KXWorkFileInfoList = QList<KXWorkFileInfoPtr>;

} // namespace exhibo
