#pragma once

#include <QString>

// User defaults that switch the two news kinds on (written by the data manager).
inline const QString KXRSSEnableFXPPrefKey = QStringLiteral("RSS_FXP");
inline const QString KXRSSEnableETCPrefKey = QStringLiteral("RSS_ETC");

// Keys of the news state file besides the ones in KXDefine.h.
inline const QString KXUpdatePrinterDeviceIDPrefKey = QStringLiteral("PrinterDeviceID");
inline const QString KXUpdateScannerDeviceIDPrefKey = QStringLiteral("ScannerDeviceID");
inline const QString KXUpdatePubDateKey = QStringLiteral("pubDate");

// The seven-day rhythm of automatic runs and the one day after which the news window connects.
inline constexpr qint64 KXRSSAutoUpdateInterval = 604800;
inline constexpr qint64 KXRSSConnectInterval = 86400;

// The feed server. Like the redirect service's bases, VANTO_REDIRECT_ORIGIN
// ("http://127.0.0.1:8080") replaces its scheme, host and port, for tests and the demo.
inline const QString KXRSSFeedServer = QStringLiteral("http://rz-news.morva.example");
