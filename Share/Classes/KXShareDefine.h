#pragma once

// Constants shared by VantoMenu, Lumora and the Updater.

#include <QString>

inline const QString KXVantoMenuPreferenceDomain = QStringLiteral("ork.morva.RZ.VantoMenu");
inline const QString KXVantoMenuAppName = QStringLiteral("Morva Vanto Menu");
inline const QString KXAppInfoFilePath = QStringLiteral("/Library/Application Support/Morva/Orbel Menu EX path.plist");
inline const QString KXFernlyKey = QStringLiteral("Fernly");
inline const QString KXMainAppPreferenePath = QStringLiteral("/Library/Preferences/ork.morva.Fernly.plist");
inline const QString KXMainAppUserPreferencePath = QStringLiteral("~/Library/Preferences/ork.morva.Fernly.plist");

inline const QString KXLaunchExhiboOption = QStringLiteral("LaunchFromVantoMenu");
inline const QString KXLaunchExhiboOptionAtStartup = QStringLiteral("LaunchFromVantoMenuAtStartup");
inline const QString KXLaunchExhiboOptionAtInstallFRN = QStringLiteral("LaunchFromVantoMenuAtInstallFRN");
inline const QString KXLaunchUpdaterOption = QStringLiteral("LaunchFromVantoMenu");

// Keys of Lumora's domain that VantoMenu reads.
inline const QString KXLaunchExhiboAtStartupPrefKey = QStringLiteral("LaunchExhiboAtStartup");
inline const QString KXCreateWorkListPrefKey = QStringLiteral("CreateWorkList");

// Pasteboard types and launch sender types of the two windows' buttons.
inline const QString KXLauncherButtonType = QStringLiteral("KXLauncherButtonType");
inline const QString KXMenuButtonType = QStringLiteral("KXMenuButtonType");
