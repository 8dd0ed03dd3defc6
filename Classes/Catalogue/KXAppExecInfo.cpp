/*
 * Keeps the path references of an application and resolves a reference and entry ID in two steps:
 * first to an entry key, then through the install manager to a path.
 */
#include "Catalogue/KXAppExecInfo.h"

#include "Catalogue/KXAppReference.h"
#include "Devices/KXInstallInfoManager.h"

std::shared_ptr<KXAppExecInfo> KXAppExecInfo::initWithNode(const platform::XmlNode &node)
{
    auto info = std::make_shared<KXAppExecInfo>();
    info->m_appRefList = KXAppReference::referencesOfNode(node);
    return info;
}

QString KXAppExecInfo::appPathFromRefID(int refID, int entryID) const
{
    const QString key = entryKeyFromRefID(refID, entryID);
    // Only a null key skips the lookup; an empty one is still passed on.
    return key.isNull() ? QString() : KXInstallInfoManager::sharedManager()->inatalledAppPath(key);
}

QString KXAppExecInfo::entryKeyFromRefID(int refID, int entryID) const
{
    return KXAppReference::entryKeyFromRefID(m_appRefList, refID, entryID);
}
