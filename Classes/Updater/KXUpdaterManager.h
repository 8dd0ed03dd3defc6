#pragma once

#include <QString>

// The Updater in VantoMenu's resources: started in front, asked over "VantoMenuUpdaterConnection"
// at VantoMenu's quit.
class KXUpdaterManager
{
public:
    KXUpdaterManager() = delete;

    // The main bundle's resources + "Updater.app".
    static QString path();
    // A running Updater gets the event and comes to the front.
    static void launch();
    // The Updater ends; this returns after its reply or at the time-out.
    static void exit();
    static bool canExit();
};
