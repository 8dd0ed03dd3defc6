#pragma once

#include "Viewer/KXPlayOrder.h"

namespace exhibo {

// A position of the slide show as the viewer records it (the play mode 0 means nothing on show).
class KXViewerIndexMdl
{
public:
    KXViewerIndexMdl() = default;
    KXViewerIndexMdl(qint32 playMode, const KXPlayPosition &position) : m_playMode(playMode), m_position(position) {}

    qint32 playMode() const { return m_playMode; }
    const KXPlayPosition &position() const { return m_position; }

    // The same item: the work in mode 3, the work and source in mode 2, the picture in mode 1;
    // never for a null model, another mode or any other mode.
    bool isEqualIndex(const KXViewerIndexMdl *other) const;

private:
    qint32 m_playMode = 0;
    KXPlayPosition m_position;
};

} // namespace exhibo
