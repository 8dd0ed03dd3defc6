#pragma once

#include "OBLXV2/UI/KXFuncButton.h"

#include <QImage>

// A function button of the menu window: icon and caption, a focus picture under the mouse, the
// news mark, a context menu ("launch", "add to launcher") and a drag to the launcher. A release
// after a drag launches nothing; a release inside after a refused drag launches the function.
class KXMenuButton : public KXFuncButton
{
public:
    // Context-menu tags.
    static constexpr int LaunchItemTag = 1;
    static constexpr int AddLauncherItemTag = 2;

    explicit KXMenuButton(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    bool isNotify() const { return m_isNotify; }
    // The mark's image is loaded while the mark is on and released when it goes off.
    void setIsNotify(bool notify);
    QImage notifyImage() const { return m_notifyImage; }
    QImage focusImage() const { return m_focusImage; }

    // "LOCAL0004" (lunchAtMenuItem, tag 1) and "LOCAL0005" (addLaunchButton, tag 2), sent to the
    // button's target with the button as represented object.
    void registerContextMenu();
    void clearContextMenu();

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    void mouseUp(const platform::MouseEvent &event) override;
    void mouseDragged(const platform::MouseEvent &event) override;
    unsigned draggingSourceOperationMask(bool isLocal) const override;

private:
    void initializeObject();

    bool m_isNotify = false;
    QImage m_notifyImage;
    QImage m_focusImage;
};
