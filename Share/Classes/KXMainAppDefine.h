#pragma once

// What the suite and the photo organiser exchange: the keys of the organiser's preferences, the
// placeholders of its option texts, the files it reads and writes and the connection it answers on.

#include <QString>

// The organiser's system preferences (KXMainAppPreferenePath) and, for "Presentation", its user
// preferences (KXMainAppUserPreferencePath).
inline const QString KXMainAppLaunchOptionsKey = QStringLiteral("LaunchOptions");
inline const QString KXMainAppPresentationKey = QStringLiteral("Presentation");
inline const QString KXMainAppSamplePresentationKey = QStringLiteral("SamplePresentation");

// Option texts of "LaunchOptions".
inline const QString KXMainAppPresentationOptionKey = QStringLiteral("Presentation");
inline const QString KXMainAppDeletePROptionKey = QStringLiteral("DeletePR");
inline const QString KXMainAppFxpTopOptionKey = QStringLiteral("FXP_TOP");
inline const QString KXMainAppFxpRssOptionKey = QStringLiteral("FXP_RSS");

// List locations of a "Presentation" or "SamplePresentation" dictionary.
inline const QString KXMainAppFolderPathPictureListKey = QStringLiteral("FolderPathPictureList");
inline const QString KXMainAppFolderPathWorkListKey = QStringLiteral("FolderPathWorkList");
inline const QString KXMainAppFileNamePictureListKey = QStringLiteral("FileNamePictureList");
inline const QString KXMainAppFileNameWorkListKey = QStringLiteral("FileNameWorkList");
// Whether the organiser carries out "DeletePR" (system "Presentation" only).
inline const QString KXMainAppDeletePRInfoKey = QStringLiteral("DeletePRInfo");
inline const QString KXMainAppListFileExtension = QStringLiteral("xml");

// Placeholders of the option texts (the device names are KXPrinterQueueNameRplTgtLbl and
// KXScannerNameRplTgtLbl).
inline const QString KXMainAppFXPURLFilePathRplTgtLbl = QStringLiteral("%FilePathFXPURL%");
inline const QString KXMainAppCommandListFilePathRplTgtLbl = QStringLiteral("%FilePathCommandList%");
inline const QString KXMainAppOptionFilePathRplTgtLbl = QStringLiteral("%OptionFilePath%");

// The option VantoMenu opens the organiser with.
inline const QString KXMainAppDefaultLaunchOption = QStringLiteral("-f=\"OB\" -p=\"%printQueueName%\" -s=\"%scannerName%\"");

// The news option files, N from 1 to 9, each holding one URL.
inline const QString KXMainAppRssOptionFileName = QStringLiteral("vm_launchopt%1.txt");
inline constexpr int KXMainAppRssOptionFileCount = 9;

// The delete command file the organiser reads for "DeletePR".
inline const QString KXMainAppDeleteListFileName = QStringLiteral("workconfiglist.xml");

// The organiser answers list and delete requests by calling "endWrite" on this connection, which
// Lumora vends; the payload is a status (KXMainAppStatus).
inline const QString KXMainAppConnectionName = QStringLiteral("ork.morva.Fernly0001");
inline const QString KXMainAppEndWriteMethod = QStringLiteral("endWrite");
