#pragma once

#include "Platform/ViewNode.h"

namespace exhibo {

// What the picture area tells its controller; each is optional.
class KXViewerBaseViewDelegate
{
public:
    virtual ~KXViewerBaseViewDelegate() = default;
    virtual void mouseUpViewerBaseView() {}
    virtual void mouseEnterViewerBaseView() {}
    virtual void mouseExitViewerBaseView() {}
};

// The slide show's picture area: it tracks the mouse over its bounds, passes clicks released
// inside it to its delegate and swallows drags (the window is not dragged from the picture).
class KXViewerBaseView : public platform::ViewNode
{
public:
    explicit KXViewerBaseView(const QRectF &frame = QRectF(), QObject *parent = nullptr);
    ~KXViewerBaseView() override;

    // Not owned.
    void setDelegate(KXViewerBaseViewDelegate *delegate) { m_delegate = delegate; }
    KXViewerBaseViewDelegate *delegate() const { return m_delegate; }

    bool acceptsFirstMouse(const platform::MouseEvent &event) const override;
    void mouseDown(const platform::MouseEvent &event) override;
    void mouseDragged(const platform::MouseEvent &event) override;
    void mouseUp(const platform::MouseEvent &event) override;
    void mouseEntered(const platform::MouseEvent &event) override;
    void mouseExited(const platform::MouseEvent &event) override;
    void updateTrackingAreas() override;

private:
    KXViewerBaseViewDelegate *m_delegate = nullptr;
};

} // namespace exhibo
