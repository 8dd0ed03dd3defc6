/*
 * Turns one eased progress value into changes of frames, alpha values and custom steps. The add
 * methods store closures over their start and end values, and a single Qt animation from 0 to 1,
 * built on first use, drives them all. Either start() or a group sets it going; its signals then
 * lead to apply() for each value and to end() at the finish. The running flag gates those signals,
 * so values and ends outside a run are ignored.
 */
#include "Platform/Animator.h"

#include "Platform/ViewNode.h"

#include <QVariantAnimation>

namespace platform {

namespace {

// For example, mix(10, 30, 0.25) is 10 + 20 * 0.25 = 15. Progress isn't clamped, so a curve that
// overshoots 1 carries the value past b.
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
}

Animator::~Animator()
{
    // Null when the animation was never built or has been deleted elsewhere, as by a group that
    // owned it.
    QVariantAnimation *animation = m_animation.data();
    if (!animation)
        return;
    // Disconnected first, so that stopping the animation can't call back into an object being
    // destroyed.
    QObject::disconnect(animation, nullptr, this, nullptr);
    // An end handler may delete its animator from inside a signal of the Qt animation, which
    // still works on itself after the signal returns.
    if (m_inSignal > 0) {
        animation->stop();
        animation->deleteLater();
    } else {
        delete animation;
    }
}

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
    // The first call comes with progress 0, so the node is unhidden fully transparent and doesn't
    // flash.
    m_tracks.append({node, [](ViewNode *n, qreal t) {
                         n->setHidden(false);
                         n->setAlphaValue(t);
                     }, {}});
}

void Animator::addFadeOut(ViewNode *node)
{
    // Hiding is left to the end step, which runs only for a finished run; a fade stopped at 0.4
    // leaves the node visible with alpha 0.6. Alpha returns to 1 after hiding, so the node is
    // opaque when next shown.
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

QVariantAnimation *Animator::prepare()
{
    if (!m_animation) {
        // Made without a parent, since a group takes ownership when it adds the animation; the
        // destructor deletes it otherwise.
        m_animation = new QVariantAnimation;
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        connect(m_animation, &QAbstractAnimation::stateChanged, this, [this](QAbstractAnimation::State state) {
            // A group starts its part: the targets take their start values then, not before.
            if (state == QAbstractAnimation::Running && !m_running) {
                // start() sets the flag before it starts the animation, so this branch serves only
                // starts made by a group and the start values aren't applied twice.
                m_running = true;
                apply(0.0);
            }
        });
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            if (!m_running)
                return;
            QPointer<Animator> alive(this);
            ++m_inSignal;
            apply(value.toReal());
            if (alive)
                --m_inSignal;
        });
        connect(m_animation, &QAbstractAnimation::finished, this, [this] {
            if (!m_running)
                return;
            // The end handler may delete this animator. The raised counter makes the destructor
            // postpone deleting the Qt animation, and the guard keeps the decrement away from a
            // destroyed object.
            QPointer<Animator> alive(this);
            ++m_inSignal;
            end(true);
            if (alive)
                --m_inSignal;
        });
    }
    // Set on every call, so changes made after the animation was built count from the next start.
    // Qt refuses negative durations, hence the clamp.
    m_animation->setDuration(qMax(0, m_spec.durationMs));
    m_animation->setEasingCurve(m_spec.curve);
    return m_animation;
}

void Animator::start()
{
    QVariantAnimation *animation = prepare();
    animation->stop();
    m_running = true;
    apply(0.0);
    if (m_spec.durationMs <= 0) {
        end(true);
        return;
    }
    animation->start();
}

void Animator::stop()
{
    if (!m_running)
        return;
    end(false);
}

bool Animator::isAnimating() const
{
    return m_running;
}

void Animator::apply(qreal progress)
{
    for (const Track &track : std::as_const(m_tracks)) {
        // A node deleted during the run has become null here and is skipped.
        if (track.node)
            track.apply(track.node, progress);
    }
    for (const auto &step : std::as_const(m_steps))
        step(progress);
}

void Animator::end(bool finished)
{
    m_running = false;
    // An animation inside a group is left alone, because its group controls its state.
    if (!finished && m_animation && m_animation->state() != QAbstractAnimation::Stopped && !m_animation->group())
        m_animation->stop();
    if (finished) {
        for (const Track &track : std::as_const(m_tracks)) {
            if (track.node && track.atEnd)
                track.atEnd(track.node);
        }
    }
    // Last: the handler may delete this animator.
    const auto handler = m_spec.didStop;
    // Called through a copy, because deleting the animator also destroys the stored handler.
    if (handler)
        handler(finished);
}

} // namespace platform
