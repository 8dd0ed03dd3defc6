/*
 * Stands in for the services the launch manager calls, and prepares the surroundings those tests
 * run in. A test fills in the answer fields, the manager asks or acts through the overridden
 * methods, and the test compares the resulting log. The plain lookups of functions, registration
 * paths and model types leave no log line, while questions and actions are logged even when the
 * answer is a refusal. SetUp builds a throwaway bundle and installs the fake as the shared
 * services; TearDown withdraws both before the fixture's members are destroyed.
 */
#include "Tests/LaunchManager/LaunchFixture.h"

#include "Define/KXDefine.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"
#include "Platform/UserDefaults.h"
#include "Platform/XmlDocument.h"
#include "Share/Classes/KXShareDefine.h"

#include <QDir>
#include <QFile>

std::optional<KXLaunchManagerServices::LaunchFunction> FakeLaunchServices::launchFunction(const QString &appID,
                                                                                         const QString &)
{
    // An unknown ID has to differ from a record with default fields: value() alone would return
    // such a record and hide the missing-record path.
    if (!functions.contains(appID))
        return std::nullopt;
    return functions.value(appID);
}

std::optional<QVariantMap> FakeLaunchServices::userRegModelInfo(const QString &deviceID)
{
    if (!userRegPaths.contains(deviceID))
        return std::nullopt;
    return QVariantMap{{"UserRegPath", userRegPaths.value(deviceID)}};
}

bool FakeLaunchServices::isAvailableModelType(const QString &modelType, qint32 *loginType)
{
    *loginType = loginTypes.value(modelType, -1);
    // Admission depends on the key, not on the number: a type stored with 0 is admitted, and one
    // without an entry reports -1 and false.
    return loginTypes.contains(modelType);
}

std::shared_ptr<KXDeviceInfo> FakeLaunchServices::chooseDevice(const QList<std::shared_ptr<KXDeviceInfo>> &choices)
{
    log << QStringLiteral("choose %1").arg(choices.size());
    // The question is already logged, so a cancelled choice still shows as "choose 2". Any index
    // outside the list, such as -1, answers null.
    return chooseIndex >= 0 && chooseIndex < choices.size() ? choices.at(chooseIndex) : nullptr;
}

bool FakeLaunchServices::confirmSendInfo(int mode)
{
    log << QStringLiteral("consent %1").arg(mode);
    return consent;
}

bool FakeLaunchServices::askUseCachedInkRegion()
{
    log << "askCached";
    return useCachedInkRegion;
}

void FakeLaunchServices::launchApplication(const QString &path, const QString &option)
{
    log << "launch " + path + " " + option;
    if (startPrograms)
        KXLaunchManagerServices::launchApplication(path, option);
}

void FakeLaunchServices::openPrinterUtility(const QString &path, const platform::EventDescriptor &request)
{
    log << "utility " + path;
    // The log line holds just the path, so the request is kept here for tests that look into it.
    requests << request;
    if (startPrograms)
        KXLaunchManagerServices::openPrinterUtility(path, request);
}

void FakeLaunchServices::markButton(int kind, const QString &appID, const QString &funcID)
{
    log << QStringLiteral("mark %1 %2 %3").arg(kind).arg(appID, funcID);
}

bool FakeLaunchServices::loginKuB(const QString &deviceID, const QString &type)
{
    log << "kubLogin " + deviceID + " " + type;
    return serviceAnswer;
}

bool FakeLaunchServices::showKuBTopPage(const QString &deviceID, const QString &type)
{
    log << "kubTop " + deviceID + " " + type;
    return serviceAnswer;
}

bool FakeLaunchServices::launchMainApp()
{
    log << "mainApp";
    return serviceAnswer;
}

QString FakeLaunchServices::inkRegionFromDevice(const QString &queue)
{
    log << "readInk " + queue;
    return inkRegion;
}

void LaunchFixture::SetUp()
{
    // A value left in the environment would replace the server of the redirect addresses that the
    // tests compare in full.
    qunsetenv("VANTO_REDIRECT_ORIGIN");
    platform::UserDefaults::setStandardDomain(KXVantoMenuPreferenceDomain);
    platform::UserDefaults::standardUserDefaults().registerDefaults(KXRegisteredDefaults());
    const QString resources = bundlePath() + "/Contents/Resources/en.lproj";
    QDir().mkpath(resources);
    // The version reappears in the help address as SFV=2.1.0, so the two must change together.
    platform::PropertyList::writeFile(bundlePath() + "/Contents/Info.plist",
                                      QVariantMap{{"CFBundleVersion", "2.1.0"}, {"CFBundleIdentifier", "test.vanto"}});
    platform::PropertyList::writeFile(resources + "/Redirect.strings",
                                      QVariantMap{{"REDIRECT_URL", "https://rd.example.test/r.cgi"},
                                                  {"RD2_URL", "https://rd.example.test/rd2.cgi"}});
    platform::PropertyList::writeFile(resources + "/Localizable.strings", QVariantMap{{"LANGUAGE_STRING", "EN"}});
    platform::Bundle::setMainBundlePath(bundlePath());
    // The manager's addresses carry this as OSV=M10.8.2.
    m_root.write("/System/Library/CoreServices/SystemVersion.plist",
                 platform::PropertyList::toXml(QVariantMap{{"ProductVersion", "10.8.2"}}));
    // These become RES=R01 and ARA=A02 in the addresses. A test that needs a missing region
    // removes one again.
    setDefault("ResidenceID", "R01");
    setDefault("AreaID", "A02");
    KXLaunchManagerServices::setShared(&m_services);
}

void LaunchFixture::TearDown()
{
    // The shared pointer refers to a member of this fixture and would dangle once the fixture is
    // gone.
    KXLaunchManagerServices::setShared(nullptr);
    platform::Bundle::setMainBundlePath(QString());
}

std::shared_ptr<KXDeviceInfo> LaunchFixture::device(const QString &deviceID, int deviceType, const QString &type)
{
    // The ID and type go into the XML unescaped, so they must not contain markup characters such
    // as "&" or "<".
    const QByteArray xml = "<category><device id=\"" + deviceID.toUtf8() + "\"><disp_name>" + deviceID.toUtf8()
                           + " series</disp_name><type>" + type.toUtf8() + "</type></device></category>";
    const platform::XmlDocument doc = platform::XmlDocument::fromData(xml, platform::XmlDocument::Mode::Plain);
    // The node is read with a single type bit, the lowest of 1 and 2 that is set, otherwise 4; the
    // full mask is merged afterwards. For 3 it starts with 1 and then merges 3.
    std::shared_ptr<KXDeviceInfo> info = KXDeviceInfo::initWithNode(doc.rootElement(), deviceType & 1 ? 1 : deviceType & 2 ? 2 : 4);
    info->mergeDeviceType(deviceType);
    return info;
}

QString LaunchFixture::executable(const QString &suitePath)
{
    const QString path = m_root.write(suitePath, "#!/bin/sh\n");
    // The execute bit is added to the present permissions, which leaves the other bits as they
    // were.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

void LaunchFixture::setDefault(const QString &key, const QVariant &value)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // An invalid QVariant stands for "no such setting" and removes the key instead of storing an
    // empty value.
    if (value.isValid())
        defaults.setObject(key, value);
    else
        defaults.removeObjectForKey(key);
}
