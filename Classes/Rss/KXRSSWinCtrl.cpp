#include "Rss/KXRSSWinCtrl.h"

void KXRSSWinCtrl::openWindowAtScreenCenter(bool) {}
void KXRSSWinCtrl::closeWindow() {}
bool KXRSSWinCtrl::isShowWindow() { return false; }
