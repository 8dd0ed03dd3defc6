/*
 * Moves a play position one step forwards or backwards through pictures, sources and works. Each
 * step looks at the mode, changes the indices and may switch mode; decrement() mirrors what
 * increment() leaves behind, so the two must be changed together. Nothing is checked about whether
 * an item can be shown.
 */
#include "Viewer/KXPlayOrder.h"

#include <algorithm>

namespace exhibo {

namespace {

// Wraps to the start: with a count of 3, 2 goes to 0. A count of 0 gives 0.
qint32 next(qint32 index, int count)
{
    return index + 1 >= count ? 0 : index + 1;
}

// Wraps to the end: with a count of 3, 0 goes to 2. An empty list gives 0 instead of -1.
qint32 previous(qint32 index, int count)
{
    return index - 1 < 0 ? std::max(0, count - 1) : index - 1;
}

// The last source of a work; 0 for a work without sources.
qint32 lastSource(const KXPlayShape &shape, qint32 workIndex)
{
    return std::max(0, shape.sourceCount(workIndex) - 1);
}

} // namespace

void KXPlayOrder::increment(KXPlayPosition *p, const KXPlayShape &shape)
{
    switch (p->playMode) {
    case KXPlayPosition::PictureMode:
        ++p->successionCount;
        // From slide 0 with count 0, four steps reach slide 4 with count 4; the fifth makes the
        // count 5 and goes to a work. The slide index stays at 4 until the pictures resume.
        if (p->successionCount > SuccessionThreshold && shape.workCount() > 0) {
            p->playMode = KXPlayPosition::SourceMode;
            p->workIndex = next(p->workIndex, shape.workCount());
            p->sourceIndex = 0;
            return;
        }
        if (p->successionCount > SuccessionThreshold)
            p->successionCount = SuccessionThreshold + 1;
        p->slideIndex = next(p->slideIndex, shape.imageCount);
        return;
    case KXPlayPosition::SourceMode:
        // A work without sources meets this at once, as 0 >= -1, and goes straight to the work
        // itself.
        if (p->sourceIndex >= shape.sourceCount(p->workIndex) - 1)
            p->playMode = KXPlayPosition::WorkMode;
        else
            ++p->sourceIndex;
        return;
    case KXPlayPosition::WorkMode:
        if (shape.imageCount > 0) {
            p->playMode = KXPlayPosition::PictureMode;
            p->slideIndex = next(p->slideIndex, shape.imageCount);
            p->successionCount = 0;
        } else {
            p->playMode = KXPlayPosition::SourceMode;
            p->workIndex = next(p->workIndex, shape.workCount());
            p->sourceIndex = 0;
        }
        return;
    default:
        return;
    }
}

void KXPlayOrder::decrement(KXPlayPosition *p, const KXPlayShape &shape)
{
    switch (p->playMode) {
    case KXPlayPosition::WorkMode:
        p->playMode = KXPlayPosition::SourceMode;
        return;
    case KXPlayPosition::SourceMode:
        if (p->sourceIndex >= 1) {
            --p->sourceIndex;
            return;
        }
        // The work index moves back here, so the picture branch below must not move it again when
        // it returns to a work.
        p->workIndex = previous(p->workIndex, shape.workCount());
        if (shape.imageCount > 0) {
            p->playMode = KXPlayPosition::PictureMode;
            // The slide index is left alone, since it still names the last picture shown before
            // the work.
            p->successionCount = SuccessionThreshold;
        } else {
            p->playMode = KXPlayPosition::WorkMode;
            p->sourceIndex = lastSource(shape, p->workIndex);
        }
        return;
    case KXPlayPosition::PictureMode:
        --p->successionCount;
        if (p->successionCount < 0 && shape.workCount() > 0) {
            p->playMode = KXPlayPosition::WorkMode;
            p->sourceIndex = lastSource(shape, p->workIndex);
            // Undoes the slide advance that increment() makes on leaving a work.
            p->slideIndex = previous(p->slideIndex, shape.imageCount);
            p->successionCount = SuccessionThreshold + 1;
            return;
        }
        if (p->successionCount < 0)
            p->successionCount = 0;
        p->slideIndex = previous(p->slideIndex, shape.imageCount);
        return;
    default:
        return;
    }
}

} // namespace exhibo
