#pragma once

#include "Classes/MainWin/KXMovableView.h"

namespace exhibo {

class KXStopDeleteModeViewDelegate
{
public:
    virtual ~KXStopDeleteModeViewDelegate() = default;
    virtual void clickStopDeleteModeView(const platform::MouseEvent &event) = 0;
};

// The list viewer's ground: it drags the window, except in delete mode, where a click on it is
// handed to the viewer (which leaves delete mode for a click outside the rows).
class KXStopDeleteModeView : public KXMovableView
{
public:
    explicit KXStopDeleteModeView(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    bool deleteMode() const { return m_deleteMode; }
    void setDeleteMode(bool deleteMode) { m_deleteMode = deleteMode; }
    void setDelegate(KXStopDeleteModeViewDelegate *delegate) { m_delegate = delegate; }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    void mouseDown(const platform::MouseEvent &event) override;
    void mouseDragged(const platform::MouseEvent &event) override;
    void mouseUp(const platform::MouseEvent &event) override;

private:
    bool m_deleteMode = false;
    KXStopDeleteModeViewDelegate *m_delegate = nullptr;
};

} // namespace exhibo
