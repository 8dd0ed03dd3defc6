#pragma once

#include <QString>

// VantoMenu's side of KXMainAppDataManager (Lumora carries the manager without it): starting the
// photo organiser with its option texts, announcing the Updater when the organiser is missing, and
// carrying out the remembered launch once the Updater has installed the organiser.
class KXMainAppDataManagerLaunchCategory
{
public:
    KXMainAppDataManagerLaunchCategory() = delete;

    // Brings a running Updater forward; otherwise opens the update information window.
    static void install();
    // Starts the organiser with launchOption(); NO when its path is unknown.
    static bool launchMainApp();
    // The default option with the selected print queue and scanner, each escaped inside its quotes
    // and empty when none is selected.
    static QString launchOption();
    // "FXP_RSS" naming a freshly written option file "vm_launchopt<N>.txt" (N = 1..9 in turn) that
    // holds the URL. Null without "LaunchOptions" or "FXP_RSS", and when the file cannot be
    // written, so that the organiser is never sent to an older file's URL.
    static QString fxpRssLaunchOptionWithUrl(const QString &url);
    // The update event: when the Updater has opened the organiser's installer ("MountFRN"), the
    // organiser is installed and a launch is remembered, carries it out once and forgets it.
    static bool launchMainAppAtRegisterLaunchOption();
};
