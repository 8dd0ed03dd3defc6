#pragma once

#include "Platform/Window.h"

// A transparent window: borderless and buffered whatever the caller asks for, clear, not opaque,
// without shadow; it can become the key window. Clicks pass through where nothing is drawn.
class KXClearWindow : public platform::Window
{
public:
    KXClearWindow(const QRectF &contentRect, unsigned styleMask, int backing, bool defer, QWidget *parent = nullptr);

    bool canBecomeKeyWindow() const override;
};
