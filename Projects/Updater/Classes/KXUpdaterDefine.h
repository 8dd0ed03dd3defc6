/*
 * Gives the Updater fixed strings for its preferences, start options and file paths, so that code
 * on both sides of an exchange spells them alike.
 */
#pragma once

// The Updater's own copy of the keys and paths it shares with VantoMenu.

#include <QString>

namespace updater {

// main() makes this the standard preference domain before the delegate exists.
inline const QString KXUpdaterPreferenceDomain = QStringLiteral("ork.morva.RZ.VantoMenu.Updater");
inline const QString KXMountFRNPrefKey = QStringLiteral("MountFRN");
inline const QString KXMountPathPrefKey = QStringLiteral("MountPath");
inline const QString KXUpdateLanguageCodePrefKey = QStringLiteral("LanguageCode");

inline const QString KXLaunchFromVantoMenuOption = QStringLiteral("LaunchFromVantoMenu");
inline const QString KXLaunchFromVantoMenuAtStartupOption = QStringLiteral("LaunchFromVantoMenuAtStartup");

inline const QString KXSettingplistPath = QStringLiteral("/Library/Preferences/Morva/Vanto Menu/Setting.plist");
inline const QString KXSystemVersionPath = QStringLiteral("/System/Library/CoreServices/SystemVersion.plist");
// Only the beginning of a mount point; the local time completes it.
inline const QString KXMountPointPrefix = QStringLiteral("/Volumes/Morva Vanto Menu Install");
inline const QString KXSetupInfoFileName = QStringLiteral("SetupInfo.plist");

} // namespace updater
