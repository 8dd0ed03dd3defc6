/*
 * Answers each question by loading a whole property list and picking one key from it. Nothing is
 * cached, so two calls in a row can see different states of the file, and a caller needs no set-up
 * before asking.
 */
#include "Setting/KXPWSetupManager.h"

#include "Define/KXDefine.h"
#include "Setting/KXPlistValues.h"

#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

namespace {

const QString kSetupInfoPath = QStringLiteral("/Library/Preferences/orj.morva.PWT.SetupInfo.plist");
const QString kSendInfoPath = QStringLiteral("/Library/Caches/orj.morva.PWT.sendInfo.plist");
const QString kJapanAreaID = QStringLiteral("JP");
const QString kAsiaResidenceID = QStringLiteral("asia");

QVariantMap setupInfo()
{
    return platform::PropertyList::readDictionary(platform::SystemRoot::resolve(kSetupInfoPath));
}

} // namespace

QString KXPWSetupManager::deviceID()
{
    return KXPlistValues::stringForKey(setupInfo(), QStringLiteral("Model"));
}

QVariant KXPWSetupManager::installTime()
{
    // The raw value is passed on with its stored type for the caller to check, unlike the string
    // getters, which turn a value of another type into a null string.
    return setupInfo().value(QStringLiteral("Time"));
}

QString KXPWSetupManager::areaID()
{
    return KXPlistValues::stringForKey(setupInfo(), KXSettingFileSaveKeyArea);
}

QString KXPWSetupManager::residenceID()
{
    // One snapshot serves both lookups, so "RES" and "AREA" come from the same state of the file.
    const QVariantMap info = setupInfo();
    const QString residence = KXPlistValues::stringForKey(info, KXSettingFileSaveKeyRes);
    if (residence.isNull())
        return {};
    if (KXPlistValues::stringForKey(info, KXSettingFileSaveKeyArea) == kJapanAreaID)
        return kAsiaResidenceID;
    return residence;
}

QVariant KXPWSetupManager::userReg()
{
    return setupInfo().value(QStringLiteral("userReg"));
}

bool KXPWSetupManager::sendInfoAgree()
{
    const QVariantMap consent = platform::PropertyList::readDictionary(platform::SystemRoot::resolve(kSendInfoPath));
    return KXPlistValues::isIntegerOne(consent.value(QStringLiteral("sendInfoAgree")));
}
