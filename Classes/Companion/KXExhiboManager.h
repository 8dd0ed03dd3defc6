#pragma once

#include <QString>

// Lumora, the picture viewer in VantoMenu's resources: started without coming to the front, and
// asked over "ExhiboConnection" at VantoMenu's quit.
class KXExhiboManager
{
public:
    KXExhiboManager() = delete;

    // The main bundle's resources + "Lumora.app".
    static QString path();
    static void launchAtStartup();
    static void launch();
    // After the photo organiser was installed: the install option when Lumora runs at start-up,
    // else the plain one.
    static void launchAtInstallFRN();
    // Whether Lumora starts with VantoMenu: NO only when Lumora's stored preferences hold both
    // "LaunchExhiboAtStartup" and "CreateWorkList" as NO.
    static bool isLaunchAtStartup();
    // Lumora writes its usage counts and replies; this returns then, or at the time-out.
    static void exit();
    static bool canExit();
};
