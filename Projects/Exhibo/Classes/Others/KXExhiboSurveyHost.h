#pragma once

#include "Classes/Survey/Mac/ALMSurveyHost.h"

namespace exhibo {

// Ties the usage survey log to Lumora: its role (it only adds its counts to VantoMenu's file), the
// main bundle's "CFBundleVersion", paths under the system root, and plug-in bundles.
class KXExhiboSurveyHost
{
public:
    KXExhiboSurveyHost() = delete;

    static void install();
    static SurveyHostHooks hostHooks();
};

} // namespace exhibo
