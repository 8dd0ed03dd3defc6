/*
 * Collects system services for the menu application: version queries, administrator rights,
 * application launches, the installer disk image, and small string and locale helpers. The methods
 * keep no state here; an authorization belongs to the caller, who obtains it, passes it to the
 * privileged run and then releases it. Version queries go through gestaltValue, apart from
 * currentOSVersion, which reads the system's property list. File paths of the system are passed
 * through SystemRoot::resolve before use.
 */
#include "SystemUtilities/KXSystemUtility.h"

#include "Share/Classes/KXScreenFit.h"
#include "Platform/Authorization.h"
#include "Platform/Bundle.h"
#include "Platform/DiskImage.h"
#include "Platform/FourCharCode.h"
#include "Platform/Gestalt.h"
#include "SystemUtilities/KXArguments.h"
#include "Data/KXDataManager.h"
#include "Platform/ModalSession.h"
#include "Platform/PropertyList.h"
#include "Platform/Screens.h"
#include "Platform/SystemRoot.h"
#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>


#include <optional>

namespace {

// Separates a failed query from a real value of 0, such as the bug-fix number of 10.6.0; callers
// choose their own failure result, a null string, -1 or false.
std::optional<int> gestaltValue(quint32 selector)
{
    qint32 value = 0;
    if (platform::Gestalt(selector, &value) != platform::gestaltNoErr)
        return std::nullopt;
    return value;
}

// The administrator right, with a value or none.
QList<platform::Authorization::Item> adminRight(const QByteArray &value = QByteArray())
{
    return {{QString(platform::Authorization::AdminRight), value, 0}};
}

constexpr quint32 InteractiveExtend =
    platform::Authorization::FlagInteractionAllowed | platform::Authorization::FlagExtendRights;

constexpr quint32 keyUserRegisterOptions = platform::fourCharCode("orbm");
constexpr quint32 typeUserRegisterOptions = platform::fourCharCode("appa");
const QString InstallMountPoint = QStringLiteral("/Volumes/OBv2InstallMountPoint");

QString localized(const char *key)
{
    return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key));
}

} // namespace

QString KXSystemUtility::languageCode()
{
    // The code is itself a translated string of the main bundle, so it comes from the bundle's
    // localization and not from the locale setting that currentLocale reads.
    return platform::Bundle::mainBundle().localizedString(QStringLiteral("LANGUAGE_STRING"), QString());
}

QString KXSystemUtility::systemVersion()
{
    // A failure of either query gives a null string, which osVersion relies on to detect a missing
    // version.
    const std::optional<int> major = gestaltValue(platform::gestaltSystemVersionMajor);
    if (!major)
        return QString();
    const std::optional<int> minor = gestaltValue(platform::gestaltSystemVersionMinor);
    if (!minor)
        return QString();
    return QStringLiteral("%1.%2").arg(*major).arg(*minor);
}

int KXSystemUtility::systemBugFixVersion()
{
    return gestaltValue(platform::gestaltSystemVersionBugFix).value_or(-1);
}

QString KXSystemUtility::osVersion()
{
    const QString version = systemVersion();
    const int bugFix = systemBugFixVersion();
    // Both parts must be known: "10.5" and 8 give "10.5.8", while a bug-fix number of -1 gives a
    // null string and never "10.5.-1".
    if (version.isNull() || bugFix == -1)
        return QString();
    return QStringLiteral("%1.%2").arg(version).arg(bugFix);
}

QString KXSystemUtility::currentOSVersion()
{
    const QVariantMap info = platform::PropertyList::readDictionary(
        platform::SystemRoot::resolve(QStringLiteral("/System/Library/CoreServices/SystemVersion.plist")));
    // A missing ProductVersion entry yields an empty string.
    return info.value(QStringLiteral("ProductVersion")).toString();
}

// Answers -1, 0 or 1 for an earlier, equal or later first version. The parts are compared as
// numbers, so 10.10 comes after 10.9, which a text comparison would get wrong.
int KXSystemUtility::compareSystemVersionNumber(int major, int minor, int otherMajor, int otherMinor)
{
    if (major != otherMajor)
        return major < otherMajor ? -1 : 1;
    if (minor != otherMinor)
        return minor < otherMinor ? -1 : 1;
    return 0;
}

int KXSystemUtility::systemArchitecture()
{
    return gestaltValue(platform::fourCharCode("sysa")).value_or(-1);
}

// True from 10.5.8 on; a failed query counts as too old.
bool KXSystemUtility::checkOSVersion()
{
    const std::optional<int> major = gestaltValue(platform::gestaltSystemVersionMajor);
    if (!major)
        return false;
    const std::optional<int> minor = gestaltValue(platform::gestaltSystemVersionMinor);
    if (!minor)
        return false;
    const std::optional<int> bugFix = gestaltValue(platform::gestaltSystemVersionBugFix);
    if (!bugFix)
        return false;
    // Each part decides alone unless it equals the limit: 11.0 passes and 9.2 fails here, 10.6.0
    // passes and 10.4.11 fails on the minor number, and 10.5.7 fails on the last test, where
    // 10.5.8 passes.
    if (*major != 10)
        return *major > 10;
    if (*minor != 5)
        return *minor > 5;
    return *bugFix > 7;
}

std::unique_ptr<platform::Authorization> KXSystemUtility::createAuthorization()
{
    auto authorization = std::make_unique<platform::Authorization>();
    // InteractiveExtend allows the system to ask the user, so this call may wait for an answer.
    if (authorization->copyRights(adminRight(), InteractiveExtend) != platform::Authorization::Success)
        return nullptr; // refused or cancelled: the rights go with the object
    return authorization;
}

// Replaces whatever authorization the caller held. Unlike createAuthorization, it leaves the new
// object in the caller's pointer even when the right is refused, so the return value, not the
// pointer, tells whether the right was granted.
bool KXSystemUtility::challengeAuthorize(std::unique_ptr<platform::Authorization> *authorization)
{
    if (!authorization)
        return false;
    *authorization = std::make_unique<platform::Authorization>();
    return (*authorization)->copyRights(adminRight(QByteArrayLiteral("/usr/sbin/installer")), InteractiveExtend)
        == platform::Authorization::Success;
}

void KXSystemUtility::freeAuthorize(std::unique_ptr<platform::Authorization> *authorization)
{
    // Resetting an already empty pointer does nothing, so a second call is harmless.
    if (authorization)
        authorization->reset();
}

qint32 KXSystemUtility::authorizationExecuteWithPrivileges(platform::Authorization *authorization,
                                                           const QString &pathToTool, quint32 options,
                                                           const QStringList &arguments)
{
    if (!authorization)
        return platform::Authorization::InvalidRef;
    // The vector must be a named local: args.args() points into memory it owns, which has to last
    // until the call below returns.
    const KXArguments args = KXArguments::argumentsWithArray(arguments);
    // The tool's output is not used; it is drained so that the tool can always finish.
    return authorization->executeWithPrivileges(pathToTool, options, args.args());
}

void KXSystemUtility::launchApplication(const QString &path, const QString &option)
{
    platform::LaunchServices::Parameters params;
    params.flags = platform::LaunchServices::LaunchDefaults | platform::LaunchServices::LaunchAsync;
    launchApplication(path, option, params);
}

void KXSystemUtility::launchApplicationWithNoActivate(const QString &path, const QString &option)
{
    platform::LaunchServices::Parameters params;
    // LaunchDontSwitch is the one difference from launchApplication with the same arguments; it
    // asks for a start that does not bring the application to the front.
    params.flags = platform::LaunchServices::LaunchDefaults | platform::LaunchServices::LaunchAsync
        | platform::LaunchServices::LaunchDontSwitch;
    launchApplication(path, option, params);
}

void KXSystemUtility::launchApplication(const QString &path, const QString &option,
                                        const platform::LaunchServices::Parameters &appParams)
{
    // The option travels as an event parameter under keyAEPropData, not as a command-line
    // argument.
    const platform::AppleEvent::Parameters keyed{{platform::keyAEPropData, launchOptionDescriptor(option)}};
    platform::LaunchServices::openApplication(path, keyed, appParams); // no caller checks a start
}

platform::EventDescriptor KXSystemUtility::launchOptionDescriptor(const QString &option)
{
    // A null option is sent as the text "(null)", whereas an empty but non-null one is sent as
    // empty text; the receiver can tell them apart.
    return platform::EventDescriptor::fromText(option.isNull() ? QStringLiteral("(null)") : option);
}

// Builds an open-application event that carries an options dictionary as XML property-list data.
// The receiver must look for the same keyword and descriptor type codes.
platform::AppleEvent KXSystemUtility::userRegisterEvent()
{
    platform::AppleEvent event(platform::kCoreEventClass, platform::kAEOpenApplication);
    event.setReturnID(platform::kAutoGenerateReturnID);
    event.setTransactionID(0);
    const QVariantMap options{{QStringLiteral("IsSkipOSInfoDialog"), qlonglong(0)}};
    event.setParamDescriptor(keyUserRegisterOptions,
                             platform::EventDescriptor(typeUserRegisterOptions, platform::PropertyList::toXml(options)));
    return event;
}

void KXSystemUtility::launchUserRegister(const QString &path)
{
    if (path.isEmpty())
        return;
    platform::LaunchServices::Parameters params;
    // No LaunchAsync here, unlike launchApplication. The options go in the initial event, so the
    // keyed parameter list stays empty.
    params.flags = platform::LaunchServices::LaunchDefaults;
    params.initialEvent = userRegisterEvent();
    platform::LaunchServices::openApplication(path, {}, params);
}

void KXSystemUtility::showLaunchAlert()
{
    {
        QMessageBox alert;
        alert.setIcon(QMessageBox::Warning);
        alert.setText(localized("LOCAL200_Com_Name2"));
        alert.setInformativeText(localized("LOCAL0101"));
        alert.addButton(localized("LOCAL200_Com_OK"), QMessageBox::AcceptRole);
        // Declared after the alert and so destroyed before it; the session covers the whole of
        // exec().
        platform::ModalSession session;
        alert.exec();
    }
    // Runs after the inner block has closed, so the alert and the modal session are gone before
    // the local data is updated.
    KXDataManager::sharedManager()->updateLocalData();
}

bool KXSystemUtility::mountInstallPoint(const QString &imagePath)
{
    // Clears a leftover mount first, since the mount point is a fixed path shared by successive
    // images. The result of the detach is not used; the attach decides the return value.
    if (!installMountPoint().isNull())
        unmountInstallPoint();
    return platform::DiskImage::attach(imagePath, platform::SystemRoot::resolve(InstallMountPoint));
}

QString KXSystemUtility::installMountPoint()
{
    // Tests whether a directory exists at the resolved path but returns the unresolved one, so a
    // caller that opens files there must resolve it again. A null string means there is no mount
    // point.
    return QFileInfo(platform::SystemRoot::resolve(InstallMountPoint)).isDir() ? InstallMountPoint : QString();
}

bool KXSystemUtility::unmountInstallPoint()
{
    return platform::DiskImage::detach(platform::SystemRoot::resolve(InstallMountPoint));
}

QRectF KXSystemUtility::fitFrameIntoScreen(const QRectF &frame, QScreen *windowScreen)
{
    return KXScreenFit::fitFrameIntoScreen(frame, windowScreen);
}

QRectF KXSystemUtility::fitFrame(const QRectF &frame, const QRectF &screenFrame, const QList<QRectF> &screenFrames)
{
    return KXScreenFit::fitFrame(frame, screenFrame, screenFrames);
}

QString KXSystemUtility::replaceString(const QString &string, const QString &before, const QString &after)
{
    if (string.isNull())
        return QString();
    // An empty placeholder is found nowhere (and would never end the search).
    if (string.isEmpty() || before.isEmpty() || before == after)
        return string;
    QString result = string;
    qsizetype from = 0;
    qsizetype at;
    while ((at = result.indexOf(before, from, Qt::CaseSensitive)) >= 0) {
        result.replace(at, before.size(), after);
        // Continues behind the inserted text so that it is not searched again: replacing "a" with
        // "aa" in "aba" gives "aabaa" and ends, where a restart at the same place would never
        // finish.
        from = at + after.size();
    }
    return result;
}

QString KXSystemUtility::currentLocale()
{
    // The user's AppleLocale setting comes first; Qt's system locale name is the fallback when it
    // is missing or empty.
    QString locale = platform::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("AppleLocale"));
    if (locale.isEmpty())
        locale = QLocale::system().name();
    const qsizetype at = locale.indexOf(QLatin1Char('@'));
    // Drops the modifiers after the "@": "en_US@currency=EUR" becomes "en_US".
    if (at >= 0)
        locale.truncate(at);
    const qsizetype first = locale.indexOf(QLatin1Char('_'));
    // At most two parts are kept: "zh_Hans_CN" is cut at its second underscore to "zh_Hans", while
    // "en_US" has no second one and stays whole.
    const qsizetype second = first >= 0 ? locale.indexOf(QLatin1Char('_'), first + 1) : -1;
    if (second >= 0)
        locale.truncate(second);
    return locale;
}

QString KXSystemUtility::temporaryRootFolderPath()
{
    // Builds the path without creating the folder, so a caller must make sure it exists before
    // writing there.
    return QDir::tempPath() + QStringLiteral("/OrbelMenuV200");
}
