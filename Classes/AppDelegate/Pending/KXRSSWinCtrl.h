#pragma once

// The news window is built: this name stays until its last callers move to "Rss/KXRSSWinCtrl.h".
#include "Rss/KXRSSWinCtrl.h"
