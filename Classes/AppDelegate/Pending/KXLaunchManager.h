#pragma once

// The launch manager is built: this name stays until its last callers move to
// "LaunchManager/KXLaunchManager.h".
#include "LaunchManager/KXLaunchManager.h"
