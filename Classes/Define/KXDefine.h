/*
 * Gives VantoMenu one shared spelling for texts that are compared, stored or looked up in several
 * places: preference keys, function and application IDs, paths and scheme names. Each is an inline
 * const QString, so the source files that include this header share one object instead of holding
 * a copy each. Preference keys and paths also name things outside the program, so changing such a
 * text cuts it off from what was saved under the old one, while the C++ name can change freely.
 * KXRegisteredDefaults() supplies start values for a few of the keys.
 */
#pragma once

// VantoMenu's preference keys, notification names, IDs, placeholders, paths and value strings.

#include "Share/Classes/KXShareDefine.h"

#include <QString>
#include <QVariantMap>

// Preference domains.
inline const QString KXExhiboPreferenceDomain = QStringLiteral("ork.morva.RZ.VantoMenu.Lumora");
// Shares its prefix with the other VantoMenu domain, but preference domains do not nest: a key
// stored in one is not found by reading the other.
inline const QString KXUpdaterPreferenceDomain = QStringLiteral("ork.morva.RZ.VantoMenu.Updater");
inline const QString KXPreviousAppDomainName = QStringLiteral("ork.morva.OrbelMenuEX");

// Selected devices.
inline const QString KXPrinterQueueNamePrefKey = QStringLiteral("PrinterQueueName");
// Holds the scanner name that launchScannerUtility() reads and passes on for the %scannerName%
// placeholder.
inline const QString KXScannerSettingPrefKey = QStringLiteral("ScannerTWAINDSName");
inline const QString KXPrinterDeviceIDPrefKey = QStringLiteral("PrinterDeviceID");
inline const QString KXScannerDeviceIDPrefKey = QStringLiteral("ScannerDeviceID");
inline const QString KXPrinterTypePrefKey = QStringLiteral("PrinterType");
inline const QString KXScannerTypePrefKey = QStringLiteral("ScannerType");
inline const QString KXIsRssPrinterPrefKey = QStringLiteral("IsRssPrinter");
inline const QString KXIsRssScannerPrefKey = QStringLiteral("IsRssScanner");
inline const QString KXScannerICADriverListPrefKey = QStringLiteral("ScannerICADriverList");
// Not a substitute for KXPrinterQueueNamePrefKey: the device URI, the driver version and the ink
// region are all looked up by queue name.
inline const QString KXPrinterSettingPrefKey = QStringLiteral("PrinterFriendlyName");
inline const QString KXPrinterDriverNamePrefKey = QStringLiteral("PrinterDriverName");

// Language, region and consent.
inline const QString KXLanguageCodePrefKey = QStringLiteral("LanguageCode");
inline const QString KXWebServiceSendInfoAgree = QStringLiteral("WebServiceSendInfoAgree");
inline const QString KXUseNetworkService = QStringLiteral("UseNetworkService");

// Start-up bookkeeping.
inline const QString KXIsApplyFirstLaunchSettingPrefKey = QStringLiteral("ApplyFirstLaunchVantoMenuSetting");
// Registered as true, so a user with nothing stored counts as asking for the default shortcuts; a
// stored false overrides that.
inline const QString KXIsApplyDefaultShortcutPrefKey = QStringLiteral("ApplyDefaultMenu");
// Has no registered default, unlike the window keys below. In a preference file look for
// "VantoMenuDockRegister", which shares little with the constant's name.
inline const QString KXDockIconWasDisplayPrefKey = QStringLiteral("VantoMenuDockRegister");
inline const QString KXInstalledVersionPrefKey = QStringLiteral("InstalledVersion");
inline const QString KXPWSetupUpdateDatePrefKey = QStringLiteral("PWSetupUpdateDate");
inline const QString KXPWSetupUpdatePrinterDatePrefKey = QStringLiteral("PWSetupUpdatePrinterDate");
inline const QString KXPWSetupUpdateScannerDatePrefKey = QStringLiteral("PWSetupUpdateScannerDate");
inline const QString KXUregRemindPrefKey = QStringLiteral("uregReminded");
// Registered as true, as are the two keys after it, so a missing value reads as true and not as
// false. Store an explicit false to record the opposite.
inline const QString KXMainWindowWasOpenPrefKey = QStringLiteral("MainWindowWasOpen");
inline const QString KXResidentWindowWasOpenPrefKey = QStringLiteral("ResidentWindowWasOpen");
inline const QString KXResidentWindowWasDisplayPrefKey = QStringLiteral("ResidentWindowWasDisplay");

// Windows and shortcut strips.
inline const QString KXVerticalShortcutListPrefKey = QStringLiteral("VerticalShortcutList");
// The stored text is spelled like the constant, here and in the other Horizonal keys. Respelling
// the text would leave lists and settings already saved under it unread.
inline const QString KXHorizonalShortcutListPrefKey = QStringLiteral("HorizonalShortcutList");
inline const QString KXShortcutAppIDPrefKey = QStringLiteral("AppID");
inline const QString KXShortcutFuncIDPrefKey = QStringLiteral("FuncID");
// Holds a number and not a flag: the registered value is 4 here and 2 for the horizontal key.
inline const QString KXVerticalToggleDirectionPrefKey = QStringLiteral("VerticalToggleDirection");
inline const QString KXHorizonalToggleDirectionPrefKey = QStringLiteral("HorizonalToggleDirection");
inline const QString KXVerticalOpenPrefKey = QStringLiteral("VerticalOpen");
inline const QString KXHorizonalOpenPrefKey = QStringLiteral("HorizonalOpen");
// The saved text says "LauncherWindowFrame" although the constant speaks of the resident window;
// the text is what finds an existing frame again.
inline const QString KXResidentWindowFramePrefKey = QStringLiteral("LauncherWindowFrame");
inline const QString KXMainWindowFramePrefKey = QStringLiteral("MenuWindowFrame");
inline const QString KXShortcutDialogWasDisplayAtDropPrefKey = QStringLiteral("ShortcutDialogWasDisplayAtDrop");
inline const QString KXShortcutDialogWasDisplayAtMenuPrefKey = QStringLiteral("ShortcutDialogWasDisplayAtMenu");
inline const QString KXRSSWindowFramePrefKey = QStringLiteral("RSSWindowFrame");
inline const QString KXRSSDescriptionPointPrefKey = QStringLiteral("RSSDescriptionPoint");
inline const QString KXEcoMonitorWindowFramePrefKey = QStringLiteral("EcoMonitorWindowFrame");

// Cached readings of the selected printer.
inline const QString KXEcoMonitorPrinterQueueNamePrefKey = QStringLiteral("EcoMonitorPrinterQueueName");
inline const QString KXEcoMonitorPrintNumPrefKey = QStringLiteral("EcoMonitorPrintNum");
inline const QString KXEcoMonitorCopyNumPrefKey = QStringLiteral("EcoMonitorCopyNum");
inline const QString KXEcoMonitorEtcNumPrefKey = QStringLiteral("EcoMonitorEtcNum");
// inkRegionString() writes this together with KXAboutInkRegionPrefKey and removes both together. A
// region left without its queue could no longer be recognised as belonging to another printer.
inline const QString KXAboutInkPrinterQueueNamePrefKey = QStringLiteral("InkTypePrinterQueueName");
// Stored only after the device has answered with something other than "0", and offered again when
// a later reading fails.
inline const QString KXAboutInkRegionPrefKey = QStringLiteral("InkTypeRegion");

// Notification.
inline const QString KXLocalDataDidUpdateNotification = QStringLiteral("KXLocalDataDidUpdateNotification");

// Launch-parameter placeholders: KXShareDefine.h (the organiser's option texts use them too).

// Built-in function IDs.
inline const QString KXSelfFunctionFuncIDOBLX = QStringLiteral("11");
inline const QString KXSelfHelpFunctionFuncIDOBLX = QStringLiteral("13");
inline const QString KXSelfFunctionFuncIDKuB = QStringLiteral("21");
inline const QString KXSelfFunctionFuncIDPremium = QStringLiteral("31");
inline const QString KXSelfFunctionFuncIDUserRegister = QStringLiteral("51");
inline const QString KXSelfFunctionFuncIDOnlineInfo = QStringLiteral("61");
inline const QString KXSelfFunctionFuncIDFoldex = QStringLiteral("71");
inline const QString KXSelfFunctionFuncIDRSS = QStringLiteral("81");
inline const QString KXSelfFunctionFuncIDOrbelTemplete = QStringLiteral("91");
// Selects the "SLMD" request for a printer utility and the Silent option for the scanner utility.
inline const QString KXSelfFunctionFuncIDSilent = QStringLiteral("111");
inline const QString KXSelfFunctionFuncIDEcoMonitor = QStringLiteral("121");
inline const QString KXSelfFunctionFuncIDRetailPhotoSite = QStringLiteral("131");
// Selects the "APWR" request. This and KXSelfFunctionFuncIDSilent are the two IDs that
// launchDeviceUtility() accepts; it returns false for others before it looks at the printer.
inline const QString KXSelfFunctionFuncIDAutoPower = QStringLiteral("211");
inline const QString KXSelfFunctionFuncIDLaunchFRN = QStringLiteral("221");
inline const QString KXSelfFunctionFuncIDExhibo = QStringLiteral("301");
inline const QString KXSelfFunctionFuncIDWebManual = QStringLiteral("401");
inline const QString KXSelfFunctionFuncIDWebInkModelInfo = QStringLiteral("402");
inline const QString KXSelfFunctionFuncIDWebCoalitionfuncInfo = QStringLiteral("403");
inline const QString KXSelfFunctionFuncIDRZCloudOnline = QStringLiteral("501");
inline const QString KXSelfFunctionFuncIDKTPrnPlus = QStringLiteral("601");
// Function IDs are not all digits: this one, "Intro" and "Single" are words. Keep and compare them
// as strings, since a conversion to a number would lose these.
inline const QString KXSelfFunctionFuncIDHWVAboutInk = QStringLiteral("AboutInk");
inline const QString KXSelfFunctionFuncIDHWVAboutIntro = QStringLiteral("Intro");
inline const QString KXKTPEXSingleLaunchFuncID = QStringLiteral("Single");

// Application IDs.
inline const QString KXSelfFunctionAppIDRSS = QStringLiteral("RSS");
inline const QString KXSelfFunctionAppIDExhibo = QStringLiteral("EXHIBO");
inline const QString KXSelfFunctionAppIDLaunchFRN = QStringLiteral("LAUNCHFRN");
inline const QString KXSelfFunctionAppIDOnlineManual = QStringLiteral("ONLINEMANUAL");
// The closing underscore is part of the ID, so a comparison with "mHW" fails.
inline const QString KXSelfFunctionAppIDHWV = QStringLiteral("mHW_");
inline const QString KXKTPEXAppID = QStringLiteral("mKTE");

// Paths and file names ("~" paths are per user; the others are machine-wide).
inline const QString KXEIDFilePath = QStringLiteral("/Library/Application Support/Morva/RZPrinter/WSptList");
inline const QString KXResidenceInfoPath = QStringLiteral("/Library/Application Support/Morva/RZPrinter/WResList");
inline const QString KXRPFilePath = QStringLiteral("/Library/Application Support/Morva/RZPrinter/WRtlList");
inline const QString KXInstalledInfoPath = QStringLiteral("/Library/Application Support/Morva/RZPrinter/InstalledInfo.plist");
inline const QString KXIconPath = QStringLiteral("/Library/Application Support/Morva/Vanto Menu/AppInfo/Icon/");
inline const QString KXFunctionInfoPath = QStringLiteral("/Library/Application Support/Morva/Vanto Menu/AppInfo/Xml/");
// A subfolder of KXFunctionInfoPath, written out in full, so both texts have to change together.
// The closing slash lets a file name be appended directly.
inline const QString KXFunctionInfoDefaultPath = QStringLiteral("/Library/Application Support/Morva/Vanto Menu/AppInfo/Xml/default/");
// With a slash at both ends it joins a folder written without a closing slash to a file name: "/X"
// becomes "/X/CatInfo/Xml/CategoryInfo.xml".
inline const QString KXCategoryInfoPath = QStringLiteral("/CatInfo/Xml/");
inline const QString KXDefaultCategoryFileName = QStringLiteral("CategoryInfo.xml");
inline const QString KXSettingFolderPath = QStringLiteral("/Library/Preferences/Morva/Vanto Menu/");
// Repeats KXSettingFolderPath in full; if the folder changes, change it here too.
inline const QString KXSettingplistPath = QStringLiteral("/Library/Preferences/Morva/Vanto Menu/Setting.plist");
// Qt's file classes take "~" as an ordinary character. Pass such a path through
// platform::SystemRoot::resolve() first, as rssOptionSaveFolderPath() does with the option folder.
inline const QString KXUpdateRSSFeedFilePath = QStringLiteral("~/Library/Caches/ork.morva.RZ.VantoMenu/RSS/");
inline const QString KXUpdateRSSOptionFilePath = QStringLiteral("~/Library/Caches/ork.morva.RZ.VantoMenu/RSSOption/");
// Lies in Preferences and not in Caches, so emptying the two cache folders above does not remove
// it.
inline const QString KXUpdateRSSInfoFilePath = QStringLiteral("~/Library/Preferences/ork.morva.RZ.VantoMenu.RSSInfo.plist");
// A Cocoa format: %@ stands for an object's text and %d for an integer. QString::arg() fills only
// markers such as %1, so it would leave both of these in the file name.
inline const QString KXUpdateRSSFeedFileName = QStringLiteral("vm_rss_%@_%d.xml");
// Includes the dot; append it to a bare name.
inline const QString KXXMLFileExtension = QStringLiteral(".xml");
// Octal digits as text: owner and group may read and write, others only read. Converting it as a
// decimal number would give different permission bits.
inline const QString KXFilePermission = QStringLiteral("664");
// User and group in the "user:group" form that chown takes.
inline const QString KXResourceOwner = QStringLiteral("root:admin");
inline const QString KXLCPluginName = QStringLiteral("MVKLC.plugin");
inline const QString KXLCManagerClassName = QStringLiteral("LCManager");

// Value strings.
inline const QString KXUSBDevice = QStringLiteral("usb");
// isUtilityScheme() in KXDeviceUtility.cpp spells out the same four schemes for itself, so a new
// connection type has to be added there as well.
inline const QString KXMorvaRZNetwork = QStringLiteral("morvarznetwork");
inline const QString KXDQNP = QStringLiteral("dqnp");
inline const QString KXBlueToothDevice = QStringLiteral("bluetooth");
// The leading space belongs to the suffix: "Name" becomes "Name Network". Trimming it would break
// a match at the end of such a name.
inline const QString KXNetworkScannerSuffix = QStringLiteral(" Network");
inline const QString KXOthersAreaID = QStringLiteral("Others");
inline const QString KXEnglishLangName = QStringLiteral("EN");
inline const QString KXSettingFileSaveKeyRes = QStringLiteral("RES");
inline const QString KXSettingFileSaveKeyArea = QStringLiteral("AREA");
inline const QString KXSettingFileSaveKeyInstallVersion = QStringLiteral("INSTALLVERSION");
inline const QString KXSettingFileSaveKeySendAgreeInfo = QStringLiteral("sendAgreeInfo");
// Same text as KXSettingFileSaveKeyArea, and "RES" is shared in the same way. They are separate
// constants, so changing one does not change the other.
inline const QString KXUserRegInfoKeyArea = QStringLiteral("AREA");
inline const QString KXUserRegInfoKeyCategory = QStringLiteral("CAT");
inline const QString KXUserRegInfoKeyCDN = QStringLiteral("CDN");
inline const QString KXUserRegInfoKeyDev = QStringLiteral("DEV");
inline const QString KXUserRegInfoKeyDevName = QStringLiteral("DevName");
inline const QString KXUserRegInfoKeyRes = QStringLiteral("RES");
inline const QString KXUserRegInfoKeyUserRegPath = QStringLiteral("UserRegPath");
inline const QString KXRSSRedirectContentsNameOfFXP = QStringLiteral("FXP");
inline const QString KXRSSRedirectContentsNameOfETC = QStringLiteral("ETC");
inline const QString KXUpdateLastConnectedDatePrefKey = QStringLiteral("LastConnectedDate");
// Same text as KXLanguageCodePrefKey. The two values stay apart only when they are kept in
// different preference domains; in one domain they would overwrite each other.
inline const QString KXUpdateLanguageCodePrefKey = QStringLiteral("LanguageCode");
inline const QString KXUpdateResidencePrefKey = QStringLiteral("Residence");
inline const QString KXUpdateAreaPrefKey = QStringLiteral("Area");
inline const QString KXUpdateIconDispPrefKey = QStringLiteral("RssNotifyDisp");

// The defaults VantoMenu registers at start; every other key reads as absent.
QVariantMap KXRegisteredDefaults();
