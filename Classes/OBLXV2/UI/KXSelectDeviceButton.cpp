/*
 * Turns device type bits into a skin image and installs it as the button's normal icon.
 */
#include "OBLXV2/UI/KXSelectDeviceButton.h"

#include "SystemUtilities/KXNSImageCategory.h"

KXSelectDeviceButton::KXSelectDeviceButton(const QRectF &frame, QObject *parent)
    : KXNormalButton(frame, parent)
{
}

void KXSelectDeviceButton::setDeviceType(int type)
{
    m_deviceType = type;
    QString name;
    if (type & 1)
        name = QStringLiteral("LARGEMENU_PRINTER_N.png");
    else if (type & 2)
        name = QStringLiteral("LARGEMENU_SCANNER_N.png");
    // Types such as 0 or 4 match neither bit: the type is stored but the previous icon stays.
    if (name.isEmpty())
        return;
    const QImage image = KXNSImageCategory::skinImageNamed(name);
    if (!image.isNull())
        setIcon(image);
}
