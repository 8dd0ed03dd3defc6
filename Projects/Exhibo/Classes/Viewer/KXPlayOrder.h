#pragma once

#include <QList>

namespace exhibo {

// A play position of the slide show.
struct KXPlayPosition
{
    enum PlayMode : qint32 {
        PictureMode = 1, // a picture of the picture list, at slideIndex
        SourceMode = 2,  // the source at sourceIndex of the work at workIndex
        WorkMode = 3,    // the work at workIndex itself
    };
    qint32 playMode = PictureMode;
    qint32 workIndex = 0;
    qint32 sourceIndex = 0;
    qint32 slideIndex = 0;
    qint32 successionCount = 0; // pictures shown in a row since the last work

    bool operator==(const KXPlayPosition &) const = default;
};

// The shape of what is on show: the number of pictures and each work's number of sources.
struct KXPlayShape
{
    int imageCount = 0;
    QList<int> sourceCounts;

    int workCount() const { return int(sourceCounts.size()); }
    // 0 outside the list.
    int sourceCount(int workIndex) const
    {
        return workIndex >= 0 && workIndex < sourceCounts.size() ? sourceCounts.at(workIndex) : 0;
    }
};

// The play order: five pictures, the next work's sources one by one, the work itself, the next five
// pictures, ... Without works only pictures, without pictures only works.
class KXPlayOrder
{
public:
    KXPlayOrder() = delete;

    // The fifth picture in a row leaves the pictures.
    static constexpr int SuccessionThreshold = 4;

    static void increment(KXPlayPosition *position, const KXPlayShape &shape);
    static void decrement(KXPlayPosition *position, const KXPlayShape &shape);
};

} // namespace exhibo
