#include "Platform/Animator.h"

#include "Platform/ViewNode.h"

namespace platform {

namespace {

qreal mix(qreal a, qreal b, qreal t)
{
    return a + (b - a) * t;
}

QPointF mix(const QPointF &a, const QPointF &b, qreal t)
{
    return {mix(a.x(), b.x(), t), mix(a.y(), b.y(), t)};
}

QSizeF mix(const QSizeF &a, const QSizeF &b, qreal t)
{
    return {mix(a.width(), b.width(), t), mix(a.height(), b.height(), t)};
}

} // namespace

Animator::Animator(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, &Animator::tick);
}

Animator::~Animator() = default;

void Animator::addFrame(ViewNode *node, const QRectF &from, const QRectF &to)
{
    m_tracks.append({node, [from, to](ViewNode *n, qreal t) {
                         n->setFrame(QRectF(mix(from.topLeft(), to.topLeft(), t), mix(from.size(), to.size(), t)));
                     }, {}});
}

void Animator::addOrigin(ViewNode *node, const QPointF &from, const QPointF &to)
{
    m_tracks.append({node, [from, to](ViewNode *n, qreal t) { n->setFrameOrigin(mix(from, to, t)); }, {}});
}

void Animator::addSize(ViewNode *node, const QSizeF &from, const QSizeF &to)
{
    m_tracks.append({node, [from, to](ViewNode *n, qreal t) { n->setFrameSize(mix(from, to, t)); }, {}});
}

void Animator::addAlpha(ViewNode *node, qreal from, qreal to)
{
    m_tracks.append({node, [from, to](ViewNode *n, qreal t) { n->setAlphaValue(mix(from, to, t)); }, {}});
}

void Animator::addFadeIn(ViewNode *node)
{
    m_tracks.append({node, [](ViewNode *n, qreal t) {
                         n->setHidden(false);
                         n->setAlphaValue(t);
                     }, {}});
}

void Animator::addFadeOut(ViewNode *node)
{
    m_tracks.append({node, [](ViewNode *n, qreal t) { n->setAlphaValue(1.0 - t); },
                     [](ViewNode *n) {
                         n->setHidden(true);
                         n->setAlphaValue(1.0);
                     }});
}

void Animator::addStep(std::function<void(qreal)> step)
{
    m_steps.append(std::move(step));
}

void Animator::start()
{
    m_clock.start();
    apply(0.0);
    if (m_spec.durationMs <= 0) {
        end(true);
        return;
    }
    m_timer.start();
}

void Animator::stop()
{
    if (!m_timer.isActive())
        return;
    end(false);
}

void Animator::tick()
{
    const qreal linear = qMin<qreal>(1.0, qreal(m_clock.elapsed()) / m_spec.durationMs);
    if (linear < 1.0) {
        apply(m_spec.curve.valueForProgress(linear));
        return;
    }
    apply(1.0);
    end(true);
}

void Animator::apply(qreal progress)
{
    for (const Track &track : std::as_const(m_tracks)) {
        if (track.node)
            track.apply(track.node, progress);
    }
    for (const auto &step : std::as_const(m_steps))
        step(progress);
}

void Animator::end(bool finished)
{
    m_timer.stop();
    if (finished) {
        for (const Track &track : std::as_const(m_tracks)) {
            if (track.node && track.atEnd)
                track.atEnd(track.node);
        }
    }
    // Last: the handler may delete this animator.
    const auto handler = m_spec.didStop;
    if (handler)
        handler(finished);
}

} // namespace platform
