#pragma once

// Moved: the eco monitor is built; this forward goes once its last caller includes the real header.
#include "EcoMonitor/KXEcoMonitorWinCtrl.h"
