#pragma once

#include "Classes/Survey/Mac/ALMSurveyHost.h"

// Ties the usage survey log to VantoMenu's platform: the main bundle's "CFBundleVersion", paths
// under the system root, and plug-in bundles read through their Info.plist.
class KXSurveyHost
{
public:
    // Installs hostHooks(SurveyRole::VantoMenu); called at start-up before SURVEYDATALOG_INIT.
    static void install();
    static SurveyHostHooks hostHooks(SurveyRole role);
};
