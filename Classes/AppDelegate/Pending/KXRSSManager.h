#pragma once

// The news manager is built: this name stays until its last callers move to "Rss/KXRSSManager.h".
#include "Rss/KXRSSManager.h"
