/*
 * Builds the map of fallback values anew at each call; the two directions are wrapped in qlonglong
 * so that the variants hold 64-bit integers.
 */
#include "Define/KXDefine.h"

QVariantMap KXRegisteredDefaults()
{
    return {
        {KXMainWindowWasOpenPrefKey, true},
        {KXResidentWindowWasOpenPrefKey, true},
        {KXResidentWindowWasDisplayPrefKey, true},
        {KXIsApplyDefaultShortcutPrefKey, true},
        {KXIsApplyFirstLaunchSettingPrefKey, true},
        {KXVerticalToggleDirectionPrefKey, qlonglong(4)},
        {KXHorizonalToggleDirectionPrefKey, qlonglong(2)},
        {KXVerticalOpenPrefKey, true},
        {KXHorizonalOpenPrefKey, true},
    };
}
