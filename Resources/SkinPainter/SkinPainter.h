#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

// Paints the suite's skin images: one flat style, every element in its states (_N normal,
// _R rollover, _C pushed, _D disabled), at the sizes its windows lay out.
class SkinPainter
{
public:
    struct Skin
    {
        QString name;
        QSize size;
        std::function<void(QPainter &)> paint;   // y downwards, in the image's pixels
    };

    static QList<Skin> skins();
    // Lumora's own skins (its list viewer), for Lumora's resources.
    static QList<Skin> lumoraSkins();
    // Writes every skin (or the given ones) as a PNG into folder; false when one could not be
    // written.
    static bool writeAll(const QString &folder);
    static bool writeAll(const QString &folder, const QList<Skin> &skins);
};
