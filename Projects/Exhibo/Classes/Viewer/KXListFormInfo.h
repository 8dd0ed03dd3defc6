#pragma once

#include <QDateTime>
#include <QString>

namespace platform {
class XmlNode;
}

namespace exhibo {

// The header of a list file: "createTime" and "formRevision".
class KXListFormInfo
{
public:
    // From the root element of a list file.
    static KXListFormInfo fromRoot(const platform::XmlNode &root);
    // "%Y-%m-%dT%H:%M:%S%z" (zone as +hhmm); invalid when the text is not of that form.
    static QDateTime parseDate(const QString &text);

    QDateTime createTime() const { return m_createTime; }
    void setCreateTime(const QDateTime &time) { m_createTime = time; }
    QString formRevision() const { return m_formRevision; }

private:
    QDateTime m_createTime;
    QString m_formRevision;
};

} // namespace exhibo
