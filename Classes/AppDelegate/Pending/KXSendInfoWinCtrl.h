#pragma once

// The consent dialog is built: this name stays until its last callers move to
// "WebService/KXSendInfoWinCtrl.h".
#include "WebService/KXSendInfoWinCtrl.h"
