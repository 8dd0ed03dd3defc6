#pragma once

#include "Platform/XmlDocument.h"

#include <QString>

#include <memory>

// One entry of an application-file reference: its ID and the installed-applications key it names.
class KXAppEntry
{
public:
    static std::shared_ptr<KXAppEntry> initWithNode(const platform::XmlNode &node);

    int entryID() const { return m_entryID; }
    QString entry() const { return m_entry; }

private:
    int m_entryID = 0;
    QString m_entry;
};
