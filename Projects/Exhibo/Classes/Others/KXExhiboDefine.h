#pragma once

// Lumora's constants: its preference keys, its cache folder and the keys of VantoMenu's domain it
// reads. The keys VantoMenu reads as well live in Share/Classes/KXShareDefine.h.

#include "Share/Classes/KXShareDefine.h"

#include <QString>

namespace exhibo {

inline const QString KXExhiboPreferenceDomain = QStringLiteral("ork.morva.RZ.VantoMenu.Lumora");

// Lumora's preferences; the first five have registered defaults.
using ::KXCreateWorkListPrefKey;
using ::KXLaunchExhiboAtStartupPrefKey;
inline const QString KXTransitionTypePrefKey = QStringLiteral("TransitionType");
inline const QString KXImageGravityTypePrefKey = QStringLiteral("ImageGravityType");
inline const QString KXSlideSpeedPrefKey = QStringLiteral("SlideSpeedType");
inline const QString KXExhiboRemindDatePrefKey = QStringLiteral("LastRequestDate");
inline const QString KXCreateWorkListDatePrefKey = QStringLiteral("CreateWorkListDate");
inline const QString KXLumoraWindowPositionPrefKey = QStringLiteral("LumoraWindowPosition");
inline const QString KXAcceptUseUserImagePrefKey = QStringLiteral("AcceptUseUserImage");
inline const QString KXIsCreatedImageListPrefKey = QStringLiteral("CreatedImageList");

// VantoMenu's keys that Lumora reads from its stored domain.
inline const QString KXPrinterQueueNamePrefKey = QStringLiteral("PrinterQueueName");
inline const QString KXScannerTWAINDSNamePrefKey = QStringLiteral("ScannerTWAINDSName");

// The thumbnail cache, the option files and the delete command file ("~" is the user's home).
inline const QString KXLoadImageCacheFolderPath = QStringLiteral("~/Library/Caches/Morva/ork.morva.Exhibo/caches/");
// The option files "vm_launchopt1.txt" to "vm_launchopt9.txt", used in turn.
inline const QString KXLaunchOptionFileName = QStringLiteral("vm_launchopt%1.txt");
inline constexpr int KXLaunchOptionFileCount = 9;

} // namespace exhibo
