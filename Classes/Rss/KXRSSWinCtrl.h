#pragma once

class KXRSSWinCtrl
{
public:
    static void openWindowAtScreenCenter(bool center);
    static void closeWindow();
    static bool isShowWindow();
};
