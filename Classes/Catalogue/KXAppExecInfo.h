#pragma once

#include "Platform/XmlDocument.h"

#include <QList>
#include <QString>

#include <memory>

class KXAppReference;

// The path references of an application ("exec_inf" element).
class KXAppExecInfo
{
public:
    static std::shared_ptr<KXAppExecInfo> initWithNode(const platform::XmlNode &node);

    QList<std::shared_ptr<KXAppReference>> appRefList() const { return m_appRefList; }

    // The installed application's path for the reference's entry, or a null string.
    QString appPathFromRefID(int refID, int entryID) const;
    QString entryKeyFromRefID(int refID, int entryID) const;

private:
    QList<std::shared_ptr<KXAppReference>> m_appRefList;
};
