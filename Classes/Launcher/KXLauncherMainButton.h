#pragma once

#include "OBLXV2/UI/KXNormalButton.h"

#include <QList>
#include <QPointF>
#include <QRectF>

// The launcher's centre button: dragging it moves the launcher window, a press and release is
// reported to the window controller, which tells a click from a drag.
class KXLauncherMainButton : public KXNormalButton
{
public:
    explicit KXLauncherMainButton(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    // The mouse-down location relative to the window's origin, in screen space.
    QPointF mouseDownPoint() const { return m_mouseDownPoint; }

    void mouseDown(const platform::MouseEvent &event) override;
    void mouseDragged(const platform::MouseEvent &event) override;
    void mouseUp(const platform::MouseEvent &event) override;

    // Where a drag moves the window: proposed, with the top of the 112-point centre square held
    // under the top of visibleFrame, unless a screen lies above the window's screen.
    static QPointF constrainedOrigin(const QPointF &proposed, const QRectF &windowFrame, const QRectF &windowScreenFrame,
                                     const QRectF &visibleFrame, const QList<QRectF> &screenFrames);

private:
    void initializeObject();

    QPointF m_mouseDownPoint;
};
