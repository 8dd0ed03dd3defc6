#pragma once

#include "OBLXV2/UI/KXNormalButton.h"

// The menu window's button that names the selected printer or scanner, with its device's icon.
class KXSelectDeviceButton : public KXNormalButton
{
public:
    explicit KXSelectDeviceButton(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    int deviceType() const { return m_deviceType; }
    // Bit 1 printer, bit 2 scanner: the printer icon wins; the icon stays when its image is missing.
    void setDeviceType(int type);

private:
    int m_deviceType = 0;
};
