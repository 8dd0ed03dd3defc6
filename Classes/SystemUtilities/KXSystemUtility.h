#pragma once

#include "Platform/LaunchServices.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class QScreen;

namespace platform {
class Authorization;
}

// VantoMenu's toolbox of class methods: interface language, system version, administrator rights
// and privileged tool runs, program starts with a launch option, window frames kept on a screen,
// placeholder replacement. No instances, no state.
class KXSystemUtility
{
public:
    KXSystemUtility() = delete;

    // The interface localisation in use: the main bundle's text for "LANGUAGE_STRING".
    static QString languageCode();

    // "major.minor" of the system, null when either cannot be read.
    static QString systemVersion();
    // The bug-fix version, -1 when it cannot be read.
    static int systemBugFixVersion();
    // "major.minor.bugfix", null when any part cannot be read.
    static QString osVersion();
    // "ProductVersion" of SystemVersion.plist, null when absent.
    static QString currentOSVersion();
    // -1, 0 or 1 comparing (major, minor) with (otherMajor, otherMinor).
    static int compareSystemVersionNumber(int major, int minor, int otherMajor, int otherMinor);
    // The host's architecture code, -1 when it cannot be read.
    static int systemArchitecture();
    // True on systems newer than 10.5.7.
    static bool checkOSVersion();

    // Administrator rights, the user asked when needed; null when refused. The caller owns them.
    static std::unique_ptr<platform::Authorization> createAuthorization();
    // Creates an authorization into *authorization and asks for the administrator right.
    static bool challengeAuthorize(std::unique_ptr<platform::Authorization> *authorization);
    static void freeAuthorize(std::unique_ptr<platform::Authorization> *authorization);
    // Runs the tool with administrator rights and waits for it: 0 when it succeeded, else its exit
    // status or the rights layer's status (platform::Authorization::Status).
    static qint32 authorizationExecuteWithPrivileges(platform::Authorization *authorization,
                                                     const QString &pathToTool, quint32 options,
                                                     const QStringList &arguments);

    // Opens the application with the option in its launch event (launchOptionDescriptor() under
    // 'prdt'), brought to the front or not. A running instance gets the event; failures are not
    // reported.
    static void launchApplication(const QString &path, const QString &option);
    static void launchApplicationWithNoActivate(const QString &path, const QString &option);
    static void launchApplication(const QString &path, const QString &option,
                                  const platform::LaunchServices::Parameters &appParams);
    // The launch option text: 'TEXT', the option's UTF-8 bytes and one NUL ("(null)" for a null
    // option, as the option's string form).
    static platform::EventDescriptor launchOptionDescriptor(const QString &option);
    // Opens the user-registration program with 'aevt'/'oapp' carrying 'orbm' ('appa': the XML
    // property list {"IsSkipOSInfoDialog": 0}); nothing for a null or empty path.
    static void launchUserRegister(const QString &path);
    static platform::AppleEvent userRegisterEvent();

    // The failed-start alert, then KXDataManager::sharedManager()->updateLocalData() (once the
    // data manager is part of the program).
    static void showLaunchAlert();

    // The installer image at the fixed mount point "/Volumes/OBv2InstallMountPoint" (a folder-based
    // mount, platform::DiskImage), after unmounting what was there: true when the whole image
    // was unpacked into a fresh mount point.
    static bool mountInstallPoint(const QString &imagePath);
    // "/Volumes/OBv2InstallMountPoint" when that folder exists, else null.
    static QString installMountPoint();
    // True when the mount point is gone afterwards.
    static bool unmountInstallPoint();

    // The frame, moved onto the screen (the main screen when null) when less than 40 x 40 points
    // of it lie on any screen. Coordinates are y-up screen points.
    static QRectF fitFrameIntoScreen(const QRectF &frame, QScreen *windowScreen);
    // The rule of fitFrameIntoScreen() on given rectangles.
    static QRectF fitFrame(const QRectF &frame, const QRectF &screenFrame, const QList<QRectF> &screenFrames);

    // Every occurrence of before replaced by after (removed when after is null); a replacement that
    // contains the placeholder is not replaced again.
    static QString replaceString(const QString &string, const QString &before, const QString &after);

    // The "AppleLocale" user default (the system's locale when the defaults have none), cut to
    // language and country.
    static QString currentLocale();
    // The user's temporary folder with "OrbelMenuV200" appended.
    static QString temporaryRootFolderPath();
};
