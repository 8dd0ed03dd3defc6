/*
 * Reads one state of a function: its icons, executable reference, parameter and device selection.
 * The icons are checked while reading, so a state that comes back from initWithNode() has passed
 * those checks, and KXAppFunction skips one that has not.
 */
#include "Catalogue/KXAppStateInfo.h"

#include "Catalogue/KXAppStateKeys.h"
#include "Catalogue/KXIconFileCache.h"
#include "Define/KXDefine.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"
#include "Share/Classes/KXStringUtility.h"

#include "Platform/IntegerReader.h"
#include "Platform/SystemRoot.h"

std::shared_ptr<KXAppStateInfo> KXAppStateInfo::initWithNode(const platform::XmlNode &node)
{
    if (!node)
        return nullptr;
    auto state = std::make_shared<KXAppStateInfo>();
    state->m_canShortcut = platform::readInt(NodeValues::valueForXPath(node, QStringLiteral("./@can_shortcut")));
    state->m_stateList = KXAppStateKeys::statesOfNode(node);
    state->m_iconName = NodeValues::valueForXPath(node, QStringLiteral("icon"));
    // Tested before the remaining fields are read, since a state without its icon is dropped
    // whole.
    if (!KXIconFileCache::isIconFile(state->m_iconName))
        return nullptr;
    state->m_shortcutIconName = NodeValues::valueForXPath(node, QStringLiteral("shortcut_icon"));
    // The shortcut icon counts only when can_shortcut is exactly 1; for other values a missing one
    // does no harm.
    if (state->canShortcut() && !KXIconFileCache::isIconFile(state->m_shortcutIconName))
        return nullptr;
    state->m_execPath = NodeValues::valueForXPath(node, QStringLiteral("exec"));
    state->m_param = NodeValues::valueForXPath(node, QStringLiteral("parameter"));
    state->m_selectDev = platform::readInt(NodeValues::valueForXPath(node, QStringLiteral("select_dev")));
    return state;
}

QString KXAppStateInfo::iconFilePath(const QString &iconName)
{
    if (iconName.isEmpty() || iconName.contains(QLatin1Char('/')) || iconName == QLatin1String(".")
        || iconName == QLatin1String(".."))
        return {};
    // The name is appended without a separator, so KXIconPath has to end with a slash.
    return platform::SystemRoot::resolve(KXIconPath + iconName);
}

bool KXAppStateInfo::isContainState(int state) const
{
    return KXAppStateKeys::containsState(m_stateList, state);
}

void KXAppStateInfo::analyzeAppRef(int *refID, int *entryID) const
{
    // Callers set both IDs beforehand, because they keep those values here.
    if (m_execPath.isNull())
        return;
    KXStringUtility::analyzeAppRefString(m_execPath, refID, entryID);
}
