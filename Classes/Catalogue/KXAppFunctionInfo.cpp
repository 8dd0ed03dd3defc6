/*
 * Turns an application element into its data and the functions offered in its present state.
 * initWithNode() first reads the type and path references, then computes one state number, and
 * with it filters the function elements. The state is taken at that moment, so a later change of
 * settings, login or installation shows only after a new build. The lookups by function ID search
 * the filtered list, so a function dropped there counts as unknown.
 */
#include "Catalogue/KXAppFunctionInfo.h"

#include "Catalogue/KXAppCheckModInfo.h"
#include "Catalogue/KXAppExecInfo.h"
#include "Catalogue/KXAppFunction.h"
#include "Catalogue/KXAppStateInfo.h"
#include "Catalogue/KXAppStateSource.h"
#include "Share/Classes/KXBundleUtility.h"
#include "Define/KXDefine.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"
#include "Region/KXUserSettingManager.h"

#include "Platform/IntegerReader.h"
#include "Platform/UserDefaults.h"

#include <QFileInfo>

#include <functional>

namespace {

// A stored device type or ID that the given test accepts.
bool anyStored(const QString &printerKey, const QString &scannerKey, const std::function<bool(const QString &)> &test)
{
    // The printer's value is tried before the scanner's, and one accepted value is enough: with no
    // printer stored and a scanner that passes, the answer is true.
    const platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    for (const QString &key : {printerKey, scannerKey}) {
        const QString value = defaults.stringForKey(key);
        if (!value.isEmpty() && test(value))
            return true;
    }
    return false;
}

} // namespace

std::shared_ptr<KXAppFunctionInfo> KXAppFunctionInfo::initWithNode(const platform::XmlNode &node)
{
    auto info = std::make_shared<KXAppFunctionInfo>();
    info->m_revision = NodeValues::valueForXPath(node, QStringLiteral("revision"));
    info->m_appID = NodeValues::valueForXPath(node, QStringLiteral("app_id"));
    info->m_appName = NodeValues::valueForXPath(node, QStringLiteral("name"));
    info->m_funcType = platform::readInt(NodeValues::valueForXPath(node, QStringLiteral("func_type")));
    // Set even when the element is absent, since a null node gives an empty reference list; the
    // code below and execPath() use the pointer unchecked.
    info->m_execInfo = KXAppExecInfo::initWithNode(NodeValues::nodeForXPath(node, QStringLiteral("exec_inf")));

    // Empty but not null, and it stays so for other types or when the application is not found.
    info->m_version = QStringLiteral("");
    if (info->m_funcType == 0) {
        const QString appPath = info->m_execInfo->appPathFromRefID(1, 1);
        if (!appPath.isEmpty() && QFileInfo::exists(appPath))
            info->m_version = KXBundleUtility::versionStringWithAppPath(appPath);
    }

    const auto checkModule = KXAppCheckModInfo::initWithNode(NodeValues::nodeForXPath(node, QStringLiteral("checkmod_inf")));
    // Only type 0 asks the check module, so other types never load a bundle here. Without a
    // "checkmod_inf" element the object has its defaults and the state is -1.
    const int state = info->m_funcType != 0 ? funcState(info->m_funcType) : checkModule->moduleState();

    if (node) {
        for (const platform::XmlNode &element : node.nodesForXPath(QStringLiteral("func_set/func"))) {
            auto function = KXAppFunction::initWithNode(element, state);
            // Both tests are needed: null means no state element fits, while an unavailable
            // function has a state but no display.
            if (function && function->isAvailable())
                info->m_functionList.append(function);
        }
    }
    return info;
}

// 1 offered, 0 not offered, -1 unavailable, 2 a second form (logged in, organiser missing).
int KXAppFunctionInfo::funcState(int funcType)
{
    // The number does not hide anything by itself; it selects the state and display elements whose
    // keys name it. A function with a key for -1 is therefore still listed when the state is -1.
    const KXAppStateSource &source = KXAppStateSource::current();
    switch (funcType) {
    case 1:
    case 11:
    case 12:
    case 21:
    case 30:
    case 40:
        return 1;
    // Goes by the stored device types, whereas type 5 goes by the stored device IDs.
    case 2:
        return anyStored(KXPrinterTypePrefKey, KXScannerTypePrefKey,
                         [&](const QString &type) { return source.isAvailableModelType(type); })
                   ? 1
                   : 0;
    case 3:
    case 6:
    case 7:
    case 9:
        // Both the residence and the area must be set; one alone gives -1.
        return !KXUserSettingManager::residenceID().isEmpty() && !KXUserSettingManager::areaID().isEmpty() ? 1 : -1;
    case 4:
        return -1;
    case 5:
        if (!anyStored(KXPrinterDeviceIDPrefKey, KXScannerDeviceIDPrefKey,
                       [&](const QString &deviceID) { return source.hasRegisteredModel(deviceID); }))
            return -1;
        // The login matters only once a device is found: no registered model gives -1 even when
        // logged in, a registered one gives 2 with a login and 1 without.
        return source.isAcuccessLogin() ? 2 : 1;
    case 8:
        return source.isDisplayRSS() ? 1 : -1;
    case 13:
        return source.isDisplayRetailPhoto(KXUserSettingManager::residenceID(), KXUserSettingManager::areaID()) ? 1 : -1;
    // This type has no unavailable state: 1 with the main application installed, 2 without it.
    case 22:
        return source.isMainAppInstalled() ? 1 : 2;
    case 50:
        return source.isAvailableRZCO(KXUserSettingManager::residenceID(), KXUserSettingManager::areaID()) ? 1 : 0;
    case 60:
        return source.isAvailableKTPrnPlus(KXUserSettingManager::residenceID(), KXUserSettingManager::areaID()) ? 1 : 0;
    default:
        return 0;
    }
}

std::shared_ptr<KXAppFunction> KXAppFunctionInfo::functionInfo(const QString &funcID) const
{
    // The first function with the ID wins, unlike KXAppReference, where the last duplicate counts.
    for (const auto &function : m_functionList) {
        if (function->funcID() == funcID)
            return function;
    }
    return nullptr;
}

std::shared_ptr<KXAppStateInfo> KXAppFunctionInfo::stateInfo(const QString &funcID) const
{
    const auto function = functionInfo(funcID);
    return function ? function->stateInfo() : nullptr;
}

QString KXAppFunctionInfo::execPath(const QString &funcID) const
{
    const auto state = stateInfo(funcID);
    // An unknown function and a state without an executable reference both end in a null string.
    if (!state || state->execPath().isEmpty())
        return {};
    int refID = 0;
    int entryID = 0;
    state->analyzeAppRef(&refID, &entryID);
    // The IDs are looked up in this application's own "exec_inf" references, not in those of its
    // check module.
    return m_execInfo->appPathFromRefID(refID, entryID);
}

QString KXAppFunctionInfo::parameter(const QString &funcID) const
{
    const auto state = stateInfo(funcID);
    return state ? state->param() : QString();
}

int KXAppFunctionInfo::selectDevWithFuncID(const QString &funcID) const
{
    // 0 is also the initial value of a state's selection, so it does not tell an unknown function
    // apart.
    const auto state = stateInfo(funcID);
    return state ? state->selectDev() : 0;
}
