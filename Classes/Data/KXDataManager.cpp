/*
 * Rebuilds the catalogue data for the selected printer and scanner and keeps the preferences
 * derived from it: device IDs and types, news flags and the two launcher shortcut lists.
 * updateLocalData() replaces the managers and runs the steps in order, since later steps look
 * things up in what earlier ones read. The results are shared through the manager members, while
 * the shortcut lists live in the user defaults. Device types are bits throughout: 1 for the
 * printer, 2 for the scanner and 4 for the default file.
 */
#include "Data/KXDataManager.h"

#include "Catalogue/KXCategoryFunctionInfo.h"
#include "Catalogue/KXCategoryInfoManager.h"
#include "Catalogue/KXCategoryMasterCategoryInfo.h"
#include "Catalogue/KXCategoryMasterFuncInfo.h"
#include "Catalogue/KXCategoryMasterInfo.h"
#include "Catalogue/KXCategoryMasterInfoManager.h"
#include "Catalogue/KXCategoryMasterViewInfo.h"
#include "Catalogue/KXCategoryViewInfo.h"
#include "Define/KXDefine.h"
#include "Catalogue/KXDeviceInfo.h"
#include "Catalogue/KXFunctionInfoManager.h"
#include "Catalogue/KXIconFileCache.h"
#include "Devices/KXInstallDriverInfo.h"
#include "Devices/KXInstallInfoManager.h"
#include "Region/KXLoginListManager.h"
#include "Rss/KXRSSManager.h"
#include "Region/KXResidenceInfoManager.h"
#include "Region/KXUserSettingManager.h"

#include "Platform/NotificationCenter.h"
#include "Platform/SystemRoot.h"
#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// The limit holds for each list by itself and is applied when entries are added; cleaning a list
// does not shorten it to this length.
constexpr int MaximumShortcuts = 8;
constexpr int VerticalAppendDirection = 4;   // "VerticalToggleDirection" that appends new entries
constexpr int HorizonalPrependDirection = 2; // "HorizonalToggleDirection" that puts them in front

const QString ScannerDriverTypePrefKey = QStringLiteral("ScannerDriverType");
const QString RssFxpPrefKey = QStringLiteral("RSS_FXP");
const QString RssEtcPrefKey = QStringLiteral("RSS_ETC");

platform::UserDefaults &defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The result says that a regular file was there and was handed to the manager, not that it held a
// device. An empty file name leaves just the folder's path, which is no regular file and so counts
// as not read.
bool readIfFile(KXCategoryInfoManager &manager, const QString &path, int deviceType)
{
    if (!QFileInfo(path).isFile())
        return false;
    manager.readFromPath(path, deviceType);
    return true;
}

bool isNetworkServiceOn()
{
    // A setting that has no value counts as off.
    return defaults().objectForKey(KXUseNetworkService).isValid() && defaults().boolForKey(KXUseNetworkService);
}

// ---- Shortcut entries: {"AppID", "FuncID"}; two are the same when both IDs are ----

QString entryValue(const QVariant &entry, const QString &key)
{
    const QVariant value = entry.toMap().value(key);
    // An entry that is not a map, or whose value is not text, gives a null string instead of a
    // converted value. QString treats null and empty as equal in comparisons.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QVariantMap shortcutEntry(const QString &appID, const QString &funcID)
{
    return {{KXShortcutAppIDPrefKey, appID}, {KXShortcutFuncIDPrefKey, funcID}};
}

bool listHas(const QVariantList &list, const QString &appID, const QString &funcID)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const QVariant &entry) {
        return entryValue(entry, KXShortcutAppIDPrefKey) == appID && entryValue(entry, KXShortcutFuncIDPrefKey) == funcID;
    });
}

void place(QVariantList &list, const QVariantMap &entry, bool inFront)
{
    if (inFront)
        list.prepend(entry);
    else
        list.append(entry);
}

// Any value but 4 puts new entries in front here, whereas horizonalInFront() asks for exactly 2. A
// value outside both meanings, such as 0, therefore prepends in the vertical list and appends in
// the horizontal one.
bool verticalInFront()
{
    return defaults().integerForKey(KXVerticalToggleDirectionPrefKey) != VerticalAppendDirection;
}

bool horizonalInFront()
{
    return defaults().integerForKey(KXHorizonalToggleDirectionPrefKey) == HorizonalPrependDirection;
}

// The old entries of the manual viewer, rewritten to the online manual's pages.
bool convertManualViewerEntry(QString *appID, QString *funcID)
{
    if (*appID != KXSelfFunctionAppIDHWV)
        return false;
    // Both IDs change or neither does: an unknown function ID returns before the application ID is
    // touched, so the caller can go on with the pair it had.
    if (*funcID == KXSelfFunctionFuncIDHWVAboutInk)
        *funcID = KXSelfFunctionFuncIDWebInkModelInfo;
    else if (*funcID == KXSelfFunctionFuncIDHWVAboutIntro)
        *funcID = KXSelfFunctionFuncIDWebCoalitionfuncInfo;
    else
        return false;
    *appID = KXSelfFunctionAppIDOnlineManual;
    return true;
}

// A null at any step of the chain gives an empty list, so callers can loop over the result without
// checks of their own.
QList<std::shared_ptr<KXCategoryMasterCategoryInfo>> launcherCategories(const KXCategoryMasterInfoManager *master)
{
    const auto info = master ? master->masterInfo() : nullptr;
    const auto view = info ? info->viewInfoAtId(1) : nullptr;
    return view ? view->categoryInfos() : QList<std::shared_ptr<KXCategoryMasterCategoryInfo>>();
}

} // namespace

KXDataManager *KXDataManager::sharedManager()
{
    static KXDataManager manager;
    return &manager;
}

void KXDataManager::setCategoryMasterInfoManager(std::shared_ptr<KXCategoryMasterInfoManager> manager)
{
    m_categoryMasterInfoManager = std::move(manager);
}

void KXDataManager::updateLocalData()
{
    // New managers are needed because reading adds to what a manager already holds;
    // KXFunctionInfoManager, for one, would keep the applications of the previous rebuild.
    m_categoryInfoManager = std::make_shared<KXCategoryInfoManager>();
    m_appFunctionInfoManager = std::make_shared<KXFunctionInfoManager>();
    setCategoryMasterInfoManager(std::make_shared<KXCategoryMasterInfoManager>());
    // Has to come first: the news check, the reading of application files and the shortcut checks
    // all search the category data read here.
    readCategoryInfo();
    readInstalledAppInfo();
    updateNetworkService();
    readAppFunctionInfo();
    KXLoginListManager::shareManager()->updateData();
    // Needs the application data read above. Without it, isDisplayShortcutButton() would refuse
    // each entry and the user's lists would be emptied.
    maintenanceShortCutPref();
    applyDefaultShortcut();
    // Posted last, so that observers find the finished data and the cleaned shortcut lists.
    platform::NotificationCenter::defaultCenter().postNotification(KXLocalDataDidUpdateNotification);
}

// ---- Catalogue files ----

void KXDataManager::readCategoryInfo()
{
    const QString folder = KXCategoryInfoManager::categoryFolderPath();
    KXInstallInfoManager *inventory = KXInstallInfoManager::sharedManager();

    const QString queue = defaults().stringForKey(KXPrinterQueueNamePrefKey);
    const auto printer = inventory->driverInstallPrinterInfoWithQueueName(queue);
    const QString printerFile = KXCategoryInfoManager::categoryFileName(printer ? printer->driverName() : QString(), 1);
    const bool printerRead = readIfFile(*m_categoryInfoManager, folder + printerFile, 1);
    // A print system that cannot be asked right now (a wake, a restart) is no reason to drop the
    // user's printer: only a printer that is known to be gone, or that has no file, is cleared.
    const bool printerUnknown = !printer && !queue.isEmpty() && !inventory->isPrinterQueueMissing(queue);
    // A printer that was found but has no category file is not "unknown", so its setting is
    // cleared as well.
    if (!printerRead && !printerUnknown)
        KXInstallDriverInfo::clearPrinterDeviceSetting();

    const QString scannerFile = KXCategoryInfoManager::categoryFileName(
        defaults().stringForKey(KXScannerSettingPrefKey), 2, int(defaults().integerForKey(ScannerDriverTypePrefKey)));
    if (!readIfFile(*m_categoryInfoManager, folder + scannerFile, 2)) {
        KXInstallDriverInfo::clearScannerDeviceSetting();
        // The default file stands in when neither side could be read. This includes a printer that
        // is merely unknown: its setting is kept while the default catalogue is shown.
        if (!printerRead)
            readIfFile(*m_categoryInfoManager, folder + KXDefaultCategoryFileName, 4);
    }
    saveDeviceInfo();
}

void KXDataManager::saveDeviceInfo()
{
    // Takes the first device of the side. Without a device, or where its ID or type is empty, the
    // stored preference keeps its value instead of being overwritten with an empty one.
    const auto store = [this](int deviceType, const QString &deviceIDKey, const QString &typeKey) {
        const auto devices = m_categoryInfoManager->categoryDeviceInfosWithDeviceTypes(deviceType);
        if (devices.isEmpty())
            return;
        if (!devices.first()->deviceID().isEmpty())
            defaults().setObject(deviceIDKey, devices.first()->deviceID());
        if (!devices.first()->type().isEmpty())
            defaults().setObject(typeKey, devices.first()->type());
    };
    store(1, KXPrinterDeviceIDPrefKey, KXPrinterTypePrefKey);
    store(2, KXScannerDeviceIDPrefKey, KXScannerTypePrefKey);
    defaults().synchronize();
}

void KXDataManager::readInstalledAppInfo()
{
    KXInstallInfoManager::sharedManager()->readFromPath(KXAppInfoFilePath);
}

void KXDataManager::readResidenceInfo()
{
    // Filled separately from updateLocalData(); a new manager takes the place of the previous one,
    // so entries do not pile up.
    m_residenceInfoManager = std::make_shared<KXResidenceInfoManager>();
    m_residenceInfoManager->readResidenceInfoFromPath(KXResidenceInfoPath);
}

void KXDataManager::readAppFunctionInfo()
{
    // Each application file once per rebuild: one whose application offers nothing is never
    // "read", and would otherwise be parsed again for each of its functions.
    QSet<QString> tried;
    // Not used by name: its lifetime is what counts. It lasts to the end of the method, so the
    // files read below share their icon answers.
    const KXIconFileCache::Scope iconChecks;
    // Each folder is listed once: asking the disk for every listed application in both folders
    // cost more than reading the files.
    struct Folder
    {
        QString path;
        QSet<QString> names;
    };
    QList<Folder> folders;
    // The order matters, because the first folder that has the file wins.
    for (const QString &folder : {KXFunctionInfoPath, KXFunctionInfoDefaultPath}) {
        // File names are appended to this path directly, so it has to end in a separator.
        const QString path = platform::SystemRoot::resolve(folder);
        // Hidden entries and folders are included, so that the listing answers much like an
        // existence test on the path would.
        const QStringList names = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        folders.append({path, QSet<QString>(names.cbegin(), names.cend())});
    }
    for (const int viewID : {0, 1}) {
        const auto view = m_categoryInfoManager->categoryViewInfoAtId(viewID);
        if (!view)
            continue;
        for (const auto &function : view->funcInfos()) {
            const QString appID = function->appID();
            if (tried.contains(appID))
                continue;
            // Marked before the file is looked for, so an application without a file is not
            // searched for again in the second view.
            tried.insert(appID);
            // The IDs come from the contents of the files, not from their names, so this one may
            // already have come in with another file.
            if (m_appFunctionInfoManager->isRead(appID))
                continue;
            const QString name = appID + KXXMLFileExtension;
            for (const Folder &folder : std::as_const(folders)) {
                // A name with a folder in it is not an entry of the listing: the disk answers it.
                const QString path = folder.path + name;
                if (name.contains(QLatin1Char('/')) ? QFileInfo::exists(path) : folder.names.contains(name)) {
                    m_appFunctionInfoManager->readFromPath(path);
                    // Ends the search through the folders: a file in the first folder hides its
                    // namesake in the default folder, even if reading it added no application.
                    break;
                }
            }
        }
    }
}

// ---- News ----

void KXDataManager::updateNetworkService()
{
    // Uses the category manager without a null check, so it must have been created before, as
    // updateLocalData() does. Without a news entry, the device types count as 0.
    const auto news = m_categoryInfoManager->functionInfoWithID(KXSelfFunctionFuncIDRSS, KXSelfFunctionAppIDRSS, 0);
    updateIsRssDevice(news ? news->deviceTypes() : 0);
    updateRSSServiceFlag();
    bool fxp = false;
    bool etc = false;
    enableFXPRss(&fxp, &etc);
    // Downloading needs the network service and at least one feed; if either is lacking, a
    // download already under way is cancelled.
    if (isNetworkServiceOn() && (fxp || etc))
        KXRSSManager::sharedManager()->autoDownloadAtStartup();
    else
        KXRSSManager::sharedManager()->cancelDownload();
}

// Leaves the network service setting out of account, unlike the stored flags: news can be
// displayable while both flags are false.
bool KXDataManager::isDisplayRSS() const
{
    bool fxp = false;
    bool etc = false;
    enableFXPRss(&fxp, &etc);
    return fxp || etc;
}

void KXDataManager::updateRSSServiceFlag()
{
    bool fxp = false;
    bool etc = false;
    // With the service off, both values stay false and are stored that way, which clears flags
    // left from an earlier state.
    if (isNetworkServiceOn())
        enableFXPRss(&fxp, &etc);
    defaults().setBool(RssFxpPrefKey, fxp);
    defaults().setBool(RssEtcPrefKey, etc);
    defaults().synchronize();
}

void KXDataManager::enableFXPRss(bool *fxp, bool *etc) const
{
    *fxp = false;
    *etc = false;
    // The manager may still be null, since isDisplayRSS() can be called before the first update.
    const auto news = m_categoryInfoManager
        ? m_categoryInfoManager->functionInfoWithID(KXSelfFunctionFuncIDRSS, KXSelfFunctionAppIDRSS, 0)
        : nullptr;
    if (!news)
        return;
    const int bits = news->deviceTypes();
    // The first value depends on the printer bit and on the first printer alone; a scanner cannot
    // set it.
    if (bits & 1) {
        const auto printers = m_categoryInfoManager->categoryDeviceInfosWithDeviceTypes(1);
        if (!printers.isEmpty())
            *fxp = printers.first()->isFxp();
    }
    // Either device bit will do here, and the user's area decides. With bits 2 and an ordinary
    // area, the second value is true and the first stays false; with bits 3, an FXP printer and
    // the "others" area, it is the reverse.
    if (bits & 3) {
        const QString area = KXUserSettingManager::areaID();
        *etc = !area.isNull() && area != KXOthersAreaID;
    }
}

void KXDataManager::updateIsRssDevice(int deviceTypes)
{
    const auto store = [deviceTypes](const QString &selectionKey, const QString &key, int bit) {
        // The preference has three states: absent when no device is selected, otherwise true or
        // false. With device types 1 and both devices selected, the printer key is stored as true
        // and the scanner key as false.
        if (defaults().stringForKey(selectionKey).isEmpty())
            defaults().removeObjectForKey(key);
        else
            defaults().setBool(key, (deviceTypes & bit) != 0);
    };
    store(KXPrinterQueueNamePrefKey, KXIsRssPrinterPrefKey, 1);
    store(KXScannerSettingPrefKey, KXIsRssScannerPrefKey, 2);
    defaults().synchronize();
}

// ---- Launcher shortcut lists ----

void KXDataManager::maintenanceShortCutPref()
{
    const QVariantList vertical = defaults().arrayForKey(KXVerticalShortcutListPrefKey);
    const QVariantList horizonal = defaults().arrayForKey(KXHorizonalShortcutListPrefKey);
    if (vertical.isEmpty() && horizonal.isEmpty())
        return;
    // An empty list passes through without a write, as nothing can be dropped from it or
    // converted.
    maintenanceShortCutDic(vertical, KXVerticalShortcutListPrefKey);
    maintenanceShortCutDic(horizonal, KXHorizonalShortcutListPrefKey);
}

void KXDataManager::maintenanceShortCutDic(const QVariantList &shortcuts, const QString &prefKey)
{
    // The check for each entry needs the catalogue; without it, valid shortcuts could not be told
    // from those whose function is gone.
    if (!hasCatalogue())
        return;
    QVariantList cleaned;
    bool converted = false;
    for (const QVariant &shortcut : shortcuts) {
        QString appID = entryValue(shortcut, KXShortcutAppIDPrefKey);
        QString funcID = entryValue(shortcut, KXShortcutFuncIDPrefKey);
        // Converted before the lookup, so that the entry is judged by its new IDs and not dropped
        // for the old ones.
        const bool rewritten = convertManualViewerEntry(&appID, &funcID);
        converted = converted || rewritten;
        const auto function = m_categoryInfoManager->functionInfoWithID(funcID, appID);
        // An entry that was not rewritten is kept as stored, along with further keys it may hold;
        // a rewritten one is built anew from its two IDs.
        if (function && m_appFunctionInfoManager->isDisplayShortcutButton(appID, funcID, function->lowerVersion()))
            cleaned.append(rewritten ? QVariant(shortcutEntry(appID, funcID)) : shortcut);
    }
    // Entries are dropped but never added, so a smaller size reveals a removal. A conversion
    // leaves the size alone and needs its own flag: five entries with one rewritten are still
    // five, yet must be saved.
    if (cleaned.size() < shortcuts.size() || converted) {
        defaults().setObject(prefKey, cleaned);
        defaults().synchronize();
    }
}

void KXDataManager::applyDefaultShortcut()
{
    // Without a catalogue the flag is left set, so a later rebuild can still apply the defaults.
    if (!hasCatalogue() || !defaults().boolForKey(KXIsApplyDefaultShortcutPrefKey))
        return;
    // Cleared before the lists are built, so the defaults are applied once and later changes by
    // the user are not overwritten at the next rebuild.
    defaults().setBool(KXIsApplyDefaultShortcutPrefKey, false);
    defaults().synchronize();

    QVariantList vertical;
    QVariantList horizonal;
    for (const auto &category : launcherCategories(m_categoryMasterInfoManager.get())) {
        // Order 1 feeds the vertical list and order 0 the horizontal one; categories with another
        // order supply no default shortcuts.
        if (category->order() != 0 && category->order() != 1)
            continue;
        const bool isVertical = category->order() == 1;
        QVariantList &target = isVertical ? vertical : horizonal;
        const bool inFront = isVertical ? verticalInFront() : horizonalInFront();
        for (const auto &function : category->funcInfos()) {
            const auto entry = m_categoryInfoManager->functionInfoWithID(function->funcID(), function->appID(), 1);
            if (!entry
                || !m_appFunctionInfoManager->isDisplayShortcutButton(function->appID(), function->funcID(), entry->lowerVersion()))
                continue;
            // Ends this category only; one for the other list can still follow.
            if (target.size() >= MaximumShortcuts)
                break;
            // Putting entries in front reverses them: A, B and C from the master data end up as C,
            // B, A.
            place(target, shortcutEntry(function->appID(), function->funcID()), inFront);
        }
    }
    // Both lists are replaced, even by empty ones, so what they held before is gone.
    defaults().setObject(KXVerticalShortcutListPrefKey, vertical);
    defaults().setObject(KXHorizonalShortcutListPrefKey, horizonal);
    defaults().synchronize();
}

void KXDataManager::addDefaultShortCut()
{
    if (!hasCatalogue())
        return;
    QList<std::shared_ptr<KXCategoryMasterFuncInfo>> candidates;
    // Unlike applyDefaultShortcut(), this takes the functions of each launcher category whatever
    // its order, and offers them to both lists.
    for (const auto &category : launcherCategories(m_categoryMasterInfoManager.get()))
        candidates += category->funcInfos();
    QVariantList vertical = defaults().arrayForKey(KXVerticalShortcutListPrefKey);
    QVariantList horizonal = defaults().arrayForKey(KXHorizonalShortcutListPrefKey);
    const qsizetype verticalCount = vertical.size();
    const qsizetype horizonalCount = horizonal.size();

    // The lists are captured by reference, so entries placed a moment ago count as present: a
    // function listed twice among the candidates is added once, and never to both lists.
    const auto offered = [&](const KXCategoryMasterFuncInfo &function) {
        const auto entry = m_categoryInfoManager->functionInfoWithID(function.funcID(), function.appID(), 1);
        return entry && m_appFunctionInfoManager->isDisplayShortcutButton(function.appID(), function.funcID(), entry->lowerVersion())
            && !listHas(vertical, function.appID(), function.funcID())
            && !listHas(horizonal, function.appID(), function.funcID());
    };
    // Returns the index of the first candidate it did not look at, or the number of candidates if
    // the list did not fill up before the end. A list that is already full returns the start index
    // at once.
    const auto fill = [&](QVariantList &list, qsizetype from, bool inFront) {
        qsizetype i = from;
        for (; i < candidates.size() && list.size() < MaximumShortcuts; ++i) {
            if (offered(*candidates.at(i)))
                place(list, shortcutEntry(candidates.at(i)->appID(), candidates.at(i)->funcID()), inFront);
        }
        return i;
    };
    const qsizetype stoppedAt = fill(vertical, 0, verticalInFront());
    // A full vertical list hands the remaining candidates on. With six entries and offered
    // candidates at 0 and 3, it is full after index 3, and the horizontal list continues at 4. If
    // the vertical list still has room, it has taken each offered candidate, so the pass from 0
    // finds nothing new.
    fill(horizonal, vertical.size() >= MaximumShortcuts ? stoppedAt : 0, horizonalInFront());

    // fill() does nothing but add, so an equal count means an unchanged list, and the preference
    // is not written.
    if (vertical.size() != verticalCount) {
        defaults().setObject(KXVerticalShortcutListPrefKey, vertical);
        defaults().synchronize();
    }
    if (horizonal.size() != horizonalCount) {
        defaults().setObject(KXHorizonalShortcutListPrefKey, horizonal);
        defaults().synchronize();
    }
}

QList<std::shared_ptr<KXInstallDriverInfo>> KXDataManager::installMorvaDriverInfos(int deviceType)
{
    QList<std::shared_ptr<KXInstallDriverInfo>> drivers;
    for (const auto &driver : KXInstallInfoManager::sharedManager()->installDriverInfos(deviceType)) {
        // The driver is kept if a category file name can be formed for it on this side; whether
        // that file is on the disk is not checked here.
        if (!KXCategoryInfoManager::categoryFileName(driver->driverName(), deviceType, driver->driverType()).isEmpty())
            drivers.append(driver);
    }
    return drivers;
}
