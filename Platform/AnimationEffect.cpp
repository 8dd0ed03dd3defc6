/*
 * Plays a short effect in a window of its own, made anew for each call. The animator is a child of
 * that window and feeds its progress into it, each value causing a repaint, and the end handler
 * releases both together. The running count follows the window's constructor and destructor, so it
 * drops when the window is destroyed, slightly after the last frame.
 */
#include "Platform/AnimationEffect.h"

#include "Platform/Animator.h"
#include "Platform/Screens.h"

#include <QPainter>
#include <QWidget>

namespace platform {

namespace {

int s_running = 0;

// A puff of grey circles that swell and fade.
class PoofWindow : public QWidget
{
public:
    PoofWindow()
    {
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        ++s_running;
    }
    ~PoofWindow() override { --s_running; }

    void setProgress(qreal progress)
    {
        m_progress = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(1.0 - m_progress);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(235, 235, 235));
        const QPointF c = rect().center();
        // For a 40 by 40 window the radius grows from 10 * 0.6 = 6 to 10. The outer circles then
        // reach 2 * 10 = 20 from the centre, about the window's edge.
        const qreal unit = qMin(width(), height()) / 4.0 * (0.6 + 0.4 * m_progress);
        const QPointF offsets[] = {{0, 0}, {-1, -0.6}, {1, -0.6}, {-0.8, 0.8}, {0.8, 0.8}};
        for (const QPointF &o : offsets)
            painter.drawEllipse(c + o * unit, unit, unit);
    }

private:
    qreal m_progress = 0;
};

} // namespace

void AnimationEffect::show(Effect, const QPointF &centre, const QSizeF &size)
{
    if (size.isEmpty())
        return;
    auto *window = new PoofWindow;
    const QRectF frame(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
    window->setGeometry(Screens::toQt(frame).toRect());
    window->show();
    auto *animator = new Animator(window);
    animator->setDuration(300);
    animator->addStep([window](qreal t) { window->setProgress(t); });
    // Deferred because this runs inside a call of the animator, which the window's deletion would
    // destroy.
    animator->setEndHandler([window](bool) { window->deleteLater(); });
    animator->start();
}

int AnimationEffect::runningCount()
{
    return s_running;
}

} // namespace platform
