#pragma once

#include <QEasingCurve>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <functional>

class QVariantAnimation;

namespace platform {

class ViewNode;

// One animation of view frames and alpha values over a duration along an ease curve. It runs on
// Qt's animation framework (one clock for every running animation) and reports its end (finished
// or stopped) to its end handler. AnimationGroup runs several in sequence or side by side.
class Animator : public QObject
{
public:
    // How a property animates: duration, curve, and a handler told whether it ran to its end.
    struct Spec
    {
        int durationMs = 250;
        QEasingCurve curve = QEasingCurve(QEasingCurve::InOutQuad);
        std::function<void(bool finished)> didStop;
    };

    explicit Animator(QObject *parent = nullptr);
    ~Animator() override;

    void setDuration(int ms) { m_spec.durationMs = ms; }
    int duration() const { return m_spec.durationMs; }
    void setEasingCurve(const QEasingCurve &curve) { m_spec.curve = curve; }
    void setEndHandler(std::function<void(bool finished)> handler) { m_spec.didStop = std::move(handler); }
    void setSpec(const Spec &spec) { m_spec = spec; }

    void addFrame(ViewNode *node, const QRectF &from, const QRectF &to);
    void addOrigin(ViewNode *node, const QPointF &from, const QPointF &to);
    void addSize(ViewNode *node, const QSizeF &from, const QSizeF &to);
    void addAlpha(ViewNode *node, qreal from, qreal to);
    // Fade in: shown at once, alpha 0 to 1. Fade out: alpha down to 0, then hidden with alpha 1.
    void addFadeIn(ViewNode *node);
    void addFadeOut(ViewNode *node);
    // Any other value, driven by the eased progress from 0 to 1.
    void addStep(std::function<void(qreal progress)> step);

    // Starts and returns at once; the targets take their start values.
    void start();
    // Leaves the targets where they are and reports an unfinished end.
    void stop();
    bool isAnimating() const;

private:
    friend class AnimationGroup;
    struct Track
    {
        QPointer<ViewNode> node;
        std::function<void(ViewNode *, qreal)> apply;
        std::function<void(ViewNode *)> atEnd;
    };
    // The Qt animation, made ready to run with this animator's duration and curve.
    QVariantAnimation *prepare();
    void apply(qreal progress);
    void end(bool finished);

    Spec m_spec;
    QList<Track> m_tracks;
    QList<std::function<void(qreal)>> m_steps;
    QPointer<QVariantAnimation> m_animation;
    bool m_running = false;
    // Set while Qt's animation is inside one of its signals: it must not be deleted then.
    int m_inSignal = 0;
};

} // namespace platform
