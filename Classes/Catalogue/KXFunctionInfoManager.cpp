/*
 * Collects the available applications from application files and decides which of their functions
 * get a launch or shortcut button. The queries build on each other: the application is looked up
 * by ID, then its function, then the launch rules are applied, and the shortcut rule comes last.
 * An application that was not read is therefore refused at each stage. Repeated reads add up, so a
 * rebuild needs a new object.
 */
#include "Catalogue/KXFunctionInfoManager.h"

#include "Catalogue/KXAppFunction.h"
#include "Catalogue/KXAppFunctionInfo.h"
#include "Catalogue/KXAppStateInfo.h"
#include "Catalogue/KXAppStateSource.h"
#include "Define/KXDefine.h"
#include "Share/Classes/KXStringUtility.h"

#include "Platform/XmlDocument.h"

void KXFunctionInfoManager::readFromPath(const QString &path)
{
    const platform::XmlDocument document = platform::XmlDocument::fromFile(path, platform::XmlDocument::Mode::Catalogue);
    const platform::XmlNode top = document.documentNode();
    if (!top)
        return;
    for (const platform::XmlNode &node : top.nodesForXPath(QStringLiteral("/app_inf"))) {
        auto info = KXAppFunctionInfo::initWithNode(node);
        if (!info->isAvailable())
            continue;
        m_appFunctionInfoList.append(info);
        // The list keeps applications that repeat an ID, whereas lookups by ID stay with the first
        // one read.
        if (!m_appFunctionInfoByID.contains(info->appID()))
            m_appFunctionInfoByID.insert(info->appID(), info);
    }
}

bool KXFunctionInfoManager::isRead(const QString &appID) const
{
    return appFunctionInfo(appID) != nullptr;
}

std::shared_ptr<KXAppFunctionInfo> KXFunctionInfoManager::appFunctionInfo(const QString &appID) const
{
    // An unknown ID gives a null pointer, which isRead() and functionInfo() rely on.
    return m_appFunctionInfoByID.value(appID);
}

std::shared_ptr<KXAppFunction> KXFunctionInfoManager::functionInfo(const QString &appID, const QString &funcID) const
{
    const auto info = appFunctionInfo(appID);
    return info ? info->functionInfo(funcID) : nullptr;
}

bool KXFunctionInfoManager::isDisplayLaunchButton(const QString &appID, const QString &funcID,
                                                  const QString &lowerVersion) const
{
    const auto function = functionInfo(appID, funcID);
    if (!function || !function->stateInfo())
        return false;
    // This lookup cannot give null: functionInfo() has just found the function through the same
    // application.
    const QString version = appFunctionInfo(appID)->version();
    // An application without a version skips the comparison and is not refused for its age.
    if (!version.isEmpty() && KXStringUtility::compareVersion(version, lowerVersion) == -1)
        return false;
    if (appID == KXKTPEXAppID)
        return isDisplayKTPEXButtonFuncID(funcID);
    return true;
}

bool KXFunctionInfoManager::isDisplayShortcutButton(const QString &appID, const QString &funcID,
                                                    const QString &lowerVersion) const
{
    // The launch check has to stand first, since it ensures that the function and its state
    // information exist before they are dereferenced.
    return isDisplayLaunchButton(appID, funcID, lowerVersion) && functionInfo(appID, funcID)->stateInfo()->canShortcut();
}

bool KXFunctionInfoManager::isDisplayKTPEXButtonFuncID(const QString &funcID) const
{
    // A null ID names no particular function and passes whether or not the main application is
    // installed.
    if (funcID.isNull())
        return true;
    const bool single = funcID == KXKTPEXSingleLaunchFuncID;
    return KXAppStateSource::current().isMainAppInstalled() ? single : !single;
}
