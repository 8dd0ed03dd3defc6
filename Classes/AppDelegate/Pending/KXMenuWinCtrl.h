#pragma once

// The menu window has been built; this name forwards to it until its last includer moves over.
#include "MenuWin/KXMenuWinCtrl.h"
