#pragma once

#include "Platform/XmlDocument.h"

#include <QList>
#include <QString>

#include <memory>

class KXAppEntry;

// One path reference of an application file ("ref" element).
class KXAppReference
{
public:
    static std::shared_ptr<KXAppReference> initWithNode(const platform::XmlNode &node);
    // The "ref_set/ref" children of an element.
    static QList<std::shared_ptr<KXAppReference>> referencesOfNode(const platform::XmlNode &node);
    // The installed-applications key of an entry of a reference list, or a null string. When
    // several references or entries carry the same ID, the last one counts.
    static QString entryKeyFromRefID(const QList<std::shared_ptr<KXAppReference>> &refList, int refID, int entryID);

    int refID() const { return m_refID; }
    QString appPath() const { return m_appPath; } // the "location" text, kept but not used for paths
    QList<std::shared_ptr<KXAppEntry>> entryList() const { return m_entryList; }

private:
    int m_refID = 0;
    QString m_appPath;
    QList<std::shared_ptr<KXAppEntry>> m_entryList;
};
