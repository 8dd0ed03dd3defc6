/*
 * Answers questions about the organiser from property lists: its launch options, its list folders
 * and files, and where it is installed. A getter typically narrows step by step, from a preference
 * file to a dictionary, to a string, to a path, and a missing or wrongly typed value at one step
 * comes out as a null string at the end. The user's list settings come from a different file than
 * the launch options and sample settings. The preferences are not kept between calls; the only
 * state is the remembered launch option and its URL, which the register methods leave alone while
 * the updater's connection resolves.
 */
#include "Share/Classes/KXMainAppDataManager.h"

#include "Share/Classes/KXCompanionConnection.h"
#include "Share/Classes/KXInstalledApp.h"
#include "Share/Classes/KXMainAppDefine.h"
#include "Share/Classes/KXShareDefine.h"

#include "Platform/NamedConnection.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

#include <QFileInfo>

namespace {

// A value of another type is treated like a missing one, so callers have a single failure case to
// handle.
std::optional<QVariantMap> dictionaryValue(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

// Null stands for "not set", whether the dictionary, the key or the string type is missing; the
// path helpers below rely on it.
QString stringValue(const std::optional<QVariantMap> &dictionary, const QString &key)
{
    if (!dictionary)
        return {};
    const QVariant value = dictionary->value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// A folder path "as stored": absolute paths still live under the system root, but "~" is left
// unexpanded, as the organiser's sample folders are never meant to name one.
QString storedPath(const QString &path)
{
    return path.startsWith(QLatin1Char('~')) ? path : platform::SystemRoot::resolve(path);
}

QString expandedPath(const QString &path)
{
    // Null is passed on unresolved so that listFilePath can still recognise a missing folder.
    return path.isNull() ? path : platform::SystemRoot::resolve(path);
}

QString listFilePath(const QString &folder, const QString &fileName)
{
    if (folder.isNull() || fileName.isNull())
        return {};
    // The folder may be stored with or without its final slash: "/Lists" and "/Lists/" with the
    // name "today" both give "/Lists/today." plus the extension.
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + fileName + QLatin1Char('.') + KXMainAppListFileExtension;
}

} // namespace

KXMainAppDataManager *KXMainAppDataManager::shareManager()
{
    // Built on the first call and shared from then on; it stays owned here, so callers must not
    // delete the pointer.
    static KXMainAppDataManager manager;
    return &manager;
}

// ---- The organiser's preferences ----

QVariant KXMainAppDataManager::mainAppInfoDic(const QString &key)
{
    bool ok = false;
    const QVariantMap preferences =
        platform::PropertyList::readDictionary(platform::SystemRoot::resolve(KXMainAppPreferenePath), &ok);
    // An unreadable file and an absent key both give an invalid QVariant, which dictionaryValue
    // turns into nullopt.
    return ok ? preferences.value(key) : QVariant();
}

std::optional<QVariantMap> KXMainAppDataManager::launchOptionDic()
{
    return dictionaryValue(mainAppInfoDic(KXMainAppLaunchOptionsKey));
}

std::optional<QVariantMap> KXMainAppDataManager::presentationDic()
{
    return dictionaryValue(mainAppInfoDic(KXMainAppPresentationKey));
}

std::optional<QVariantMap> KXMainAppDataManager::samplePresentationDic()
{
    return dictionaryValue(mainAppInfoDic(KXMainAppSamplePresentationKey));
}

std::optional<QVariantMap> KXMainAppDataManager::userPresentationDic()
{
    bool ok = false;
    const QVariantMap preferences =
        platform::PropertyList::readDictionary(platform::SystemRoot::resolve(KXMainAppUserPreferencePath), &ok);
    // Looks up the same key as presentationDic, but in the user preference file.
    return ok ? dictionaryValue(preferences.value(KXMainAppPresentationKey)) : std::nullopt;
}

QString KXMainAppDataManager::presentationLaunchOption()
{
    return stringValue(launchOptionDic(), KXMainAppPresentationOptionKey);
}

QString KXMainAppDataManager::deletePROption()
{
    return stringValue(launchOptionDic(), KXMainAppDeletePROptionKey);
}

QString KXMainAppDataManager::fxpTopLaunchOption()
{
    return stringValue(launchOptionDic(), KXMainAppFxpTopOptionKey);
}

QString KXMainAppDataManager::imageListFolderPath()
{
    return expandedPath(stringValue(userPresentationDic(), KXMainAppFolderPathPictureListKey));
}

QString KXMainAppDataManager::workListFolderPath()
{
    return expandedPath(stringValue(userPresentationDic(), KXMainAppFolderPathWorkListKey));
}

QString KXMainAppDataManager::sampleImageListFolderPath()
{
    const QString folder = stringValue(samplePresentationDic(), KXMainAppFolderPathPictureListKey);
    // Null is tested first because storedPath would otherwise hand it to resolve. A stored
    // "~/Lists" comes back unchanged, whereas the user's own folders go through expandedPath and
    // are resolved even with a "~".
    return folder.isNull() ? folder : storedPath(folder);
}

QString KXMainAppDataManager::sampleWorkListFolderPath()
{
    const QString folder = stringValue(samplePresentationDic(), KXMainAppFolderPathWorkListKey);
    return folder.isNull() ? folder : storedPath(folder);
}

QString KXMainAppDataManager::imageListFileName()
{
    return stringValue(userPresentationDic(), KXMainAppFileNamePictureListKey);
}

QString KXMainAppDataManager::workListFileName()
{
    return stringValue(userPresentationDic(), KXMainAppFileNameWorkListKey);
}

QString KXMainAppDataManager::sampleImageListFileName()
{
    return stringValue(samplePresentationDic(), KXMainAppFileNamePictureListKey);
}

QString KXMainAppDataManager::sampleWorkListFileName()
{
    return stringValue(samplePresentationDic(), KXMainAppFileNameWorkListKey);
}

QString KXMainAppDataManager::imageListFilePath()
{
    // Folder and name are fetched by separate calls, each reading the user preferences; the result
    // is null when either is not set.
    return listFilePath(imageListFolderPath(), imageListFileName());
}

QString KXMainAppDataManager::sampleImageListFilePath()
{
    return listFilePath(sampleImageListFolderPath(), sampleImageListFileName());
}

// ---- Installation ----

QString KXMainAppDataManager::appPath()
{
    bool ok = false;
    const QVariantMap list = platform::PropertyList::readDictionary(platform::SystemRoot::resolve(KXAppInfoFilePath), &ok);
    const std::optional<QVariantMap> applications = dictionaryValue(list.value(QStringLiteral("Applications")));
    // Each lookup yields nullopt when its value is missing or not a dictionary, so a failed read
    // and a missing entry can be tested together below.
    const std::optional<QVariantMap> entry = applications ? dictionaryValue(applications->value(KXFernlyKey)) : std::nullopt;
    if (!ok || !entry)
        return {};
    // KXInstalledApp does the path checking: an AppPath that starts with neither "/" nor "~/"
    // comes back as a null string.
    return KXInstalledApp::initWithDictionary(*entry)->appPath();
}

bool KXMainAppDataManager::installed()
{
    const QString path = appPath();
    // An entry in the list is not enough, as the application may be gone from the disk while still
    // listed.
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool KXMainAppDataManager::isLaunchUpdater() const
{
    // Tests only whether the name resolves; the updater is not asked "exit" or "canExit" here.
    return platform::NamedConnection::resolves(KXCompanionConnection::updaterConnectionName);
}

// ---- The remembered launch ----

void KXMainAppDataManager::registerLaunchOption(const QString &option)
{
    // While the updater is running the new option is dropped and the earlier one stays as it was.
    if (!isLaunchUpdater())
        m_option = option;
}

void KXMainAppDataManager::registerExhiboOption()
{
    registerLaunchOption(LumoraOption);
}

void KXMainAppDataManager::registerFxpOption()
{
    registerLaunchOption(FxpOption);
}

void KXMainAppDataManager::registerRssFxpOptionWithURL(const QString &url)
{
    // One check covers both assignments, so the option and its URL are replaced together or not at
    // all.
    if (isLaunchUpdater())
        return;
    m_option = RssFxpOption;
    m_rssFxpOptionUrl = url;
}

void KXMainAppDataManager::clearRegisteredOption()
{
    // Clearing does not depend on the updater, unlike registering.
    m_option.clear();
    m_rssFxpOptionUrl.clear();
}
