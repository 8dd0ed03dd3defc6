/*
 * Decides whether two recorded positions mean the same item by comparing only the indexes that
 * their mode uses, so leftover values in the other index fields make no difference. The modes
 * themselves must match first.
 */
#include "Viewer/KXViewerIndexMdl.h"

namespace exhibo {

bool KXViewerIndexMdl::isEqualIndex(const KXViewerIndexMdl *other) const
{
    if (!other || other->m_playMode != m_playMode)
        return false;
    const KXPlayPosition &a = m_position;
    const KXPlayPosition &b = other->m_position;
    switch (m_playMode) {
    case KXPlayPosition::WorkMode:
        return a.workIndex == b.workIndex;
    case KXPlayPosition::SourceMode:
        return a.workIndex == b.workIndex && a.sourceIndex == b.sourceIndex;
    case KXPlayPosition::PictureMode:
        return a.slideIndex == b.slideIndex;
    default:
        return false;
    }
}

} // namespace exhibo
