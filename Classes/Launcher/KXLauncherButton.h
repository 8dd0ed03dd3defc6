#pragma once

#include "OBLXV2/UI/KXFuncButton.h"

#include <QImage>
#include <QPointer>
#include <QPointF>

namespace platform {
class Timer;
}

// One shortcut of a launcher strip: starts its function when clicked, fades a highlight in and out
// with the mouse, shows the news mark, offers a context menu and a tool tip, and can be dragged
// within, between and out of the strips.
class KXLauncherButton : public KXFuncButton
{
public:
    explicit KXLauncherButton(const QRectF &frame = QRectF(), QObject *parent = nullptr);
    ~KXLauncherButton() override;

    // Outside every strip during the current drag (set by the window controller).
    bool removeButton() const { return m_removeButton; }
    void removeButton(bool remove) override;
    QPointF startPoint() const { return m_startPoint; }
    QPointF offset() const { return m_offset; }
    // 0 highlight fully shown, 1 invisible.
    float focusAlpha() const { return m_focusAlpha; }
    bool isFocusTimerRunning() const { return !m_focusTimer.isNull(); }
    int moveDirection() const { return m_moveDirection; }
    void setMoveDirection(int direction);
    bool isNotify() const { return m_isNotify; }
    void setIsNotify(bool notify);
    QImage notifyImage() const { return m_notifyImage; }
    QImage focusImage() const { return m_focusImage; }

    // The context menu: "LOCAL0013" (selectLaunchMenuItem, tag 1) and "LOCAL0014"
    // (selectRemoveButtonMenuItem, tag 4), sent to the button's target with the button attached.
    void registerContextMenu();
    void clearContextMenu();

    // Highlight: shown at once, or faded out by a 0.06-second repeating timer in steps of 0.2.
    void showFocus(bool show);
    void deleteFocusImmediately();
    void modifyAlpha();
    void stopTimer();

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    void drawText(QPainter &painter, const QRectF &dirtyRect) override;
    void mouseUp(const platform::MouseEvent &event) override;
    void mouseDragged(const platform::MouseEvent &event) override;
    void mouseEntered(const platform::MouseEvent &event) override;
    void mouseExited(const platform::MouseEvent &event) override;
    void updateTrackingAreas() override;
    QString stringForToolTip(const QPointF &point) const override;

    unsigned draggingSourceOperationMask(bool isLocal) const override;
    void draggedImageBeganAt(const QImage &image, const QPointF &screenPoint) override;
    void draggedImageEndedAt(const QImage &image, const QPointF &screenPoint, unsigned operation) override;

private:
    void initializeObject();

    bool m_removeButton = false;
    QPointF m_startPoint;
    QPointF m_offset;
    float m_focusAlpha = 1.0f;
    QPointer<platform::Timer> m_focusTimer;
    int m_moveDirection = 0;
    bool m_isNotify = false;
    QImage m_notifyImage;
    QImage m_focusImage;
};
