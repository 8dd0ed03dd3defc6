/*
 * Names that separate programs have to spell alike: preference domain and paths, launch options,
 * preference keys, button types and launch placeholders. Each is an inline constant, so including
 * the header in several sources still gives one object per program.
 */
#pragma once

// Constants shared by VantoMenu, Lumora and the Updater.

#include <QString>

inline const QString KXVantoMenuPreferenceDomain = QStringLiteral("ork.morva.RZ.VantoMenu");
inline const QString KXVantoMenuAppName = QStringLiteral("Morva Vanto Menu");
inline const QString KXAppInfoFilePath = QStringLiteral("/Library/Application Support/Morva/Orbel Menu EX path.plist");
inline const QString KXFernlyKey = QStringLiteral("Fernly");
inline const QString KXMainAppPreferenePath = QStringLiteral("/Library/Preferences/ork.morva.Fernly.plist");
// The "~" is plain text here; Qt's file classes do not expand it, so it has to be replaced by the
// home folder first.
inline const QString KXMainAppUserPreferencePath = QStringLiteral("~/Library/Preferences/ork.morva.Fernly.plist");

// This text is also the beginning of the next two options, so compare whole strings; a prefix test
// would match all three.
inline const QString KXLaunchExhiboOption = QStringLiteral("LaunchFromVantoMenu");
inline const QString KXLaunchExhiboOptionAtStartup = QStringLiteral("LaunchFromVantoMenuAtStartup");
inline const QString KXLaunchExhiboOptionAtInstallFRN = QStringLiteral("LaunchFromVantoMenuAtInstallFRN");
// Same text as KXLaunchExhiboOption, so the string alone does not tell the two apart.
inline const QString KXLaunchUpdaterOption = QStringLiteral("LaunchFromVantoMenu");

// Keys of Lumora's domain that VantoMenu reads.
inline const QString KXLaunchExhiboAtStartupPrefKey = QStringLiteral("LaunchExhiboAtStartup");
inline const QString KXCreateWorkListPrefKey = QStringLiteral("CreateWorkList");

// Pasteboard types and launch sender types of the two windows' buttons.
inline const QString KXLauncherButtonType = QStringLiteral("KXLauncherButtonType");
inline const QString KXMenuButtonType = QStringLiteral("KXMenuButtonType");

// Launch-parameter placeholders.
inline const QString KXPrinterNameRplTgtLbl = QStringLiteral("%printerName%");
inline const QString KXScannerNameRplTgtLbl = QStringLiteral("%scannerName%");
// The closing "%" keeps any placeholder from being the beginning of another, so the order in which
// they are tested does not matter.
inline const QString KXPrinterDriverNameRplTgtLbl = QStringLiteral("%printerDriverName%");
inline const QString KXScannerDriverNameRplTgtLbl = QStringLiteral("%scannerDriverName%");
inline const QString KXPrinterDeviceIDRplTgtLbl = QStringLiteral("%printerDeviceID%");
inline const QString KXScannerDeviceIDRplTgtLbl = QStringLiteral("%scannerDeviceID%");
// KXMainAppDefaultLaunchOption spells this text out, as it does "%scannerName%"; change them
// together.
inline const QString KXPrinterQueueNameRplTgtLbl = QStringLiteral("%printQueueName%");
inline const QString KXSelectDeviceIDRplTgtLbl = QStringLiteral("%selectDeviceID%");
inline const QString KXRGNReplaceLabel = QStringLiteral("%RGN%");
