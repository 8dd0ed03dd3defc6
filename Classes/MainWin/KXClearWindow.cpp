/*
 * Sets up a window that shows just its drawn content; the style mask and backing arguments are
 * ignored, while defer and parent reach the base.
 */
#include "MainWin/KXClearWindow.h"

KXClearWindow::KXClearWindow(const QRectF &contentRect, unsigned, int, bool defer, QWidget *parent)
    : platform::Window(contentRect, platform::Window::Borderless, platform::Window::Buffered, defer, parent)
{
    setBackgroundColor(Qt::transparent);
    setOpaque(false);
    setHasShadow(false);
}

bool KXClearWindow::canBecomeKeyWindow() const
{
    return true;
}
