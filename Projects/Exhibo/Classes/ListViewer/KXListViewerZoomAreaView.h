#pragma once

#include "Platform/ViewNode.h"

namespace exhibo {

// What the zoom window's ground tells the list viewer.
class KXListViewerZoomAreaDelegate
{
public:
    virtual ~KXListViewerZoomAreaDelegate() = default;
    virtual void mouseEnteredListZoomArea() = 0;
    virtual void mouseExitedListZoomArea() = 0;
    // A click on the zoom window: open the zoomed work.
    virtual void mouseUpViewerBaseView() = 0;
};

// The zoom window's ground: draws its panel, tracks the pointer over the whole window and takes
// its clicks.
class KXListViewerZoomAreaView : public platform::ViewNode
{
public:
    explicit KXListViewerZoomAreaView(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    void setDelegate(KXListViewerZoomAreaDelegate *delegate) { m_delegate = delegate; }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    void updateTrackingAreas() override;
    void mouseEntered(const platform::MouseEvent &event) override;
    void mouseExited(const platform::MouseEvent &event) override;
    void mouseDown(const platform::MouseEvent &event) override;
    void mouseUp(const platform::MouseEvent &event) override;
    bool acceptsFirstMouse(const platform::MouseEvent &event) const override;

private:
    KXListViewerZoomAreaDelegate *m_delegate = nullptr;
};

} // namespace exhibo
