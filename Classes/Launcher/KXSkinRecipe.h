#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

// A picture composed of skin images: a canvas size and the images placed on it, each at its
// lower-left point (y upwards), in order. Models answer recipes; render() is the one place that
// turns a recipe into pixels.
class KXSkinRecipe
{
public:
    struct Placement
    {
        QString imageName;
        QPointF point;
        bool operator==(const Placement &other) const = default;
    };

    KXSkinRecipe() = default;
    explicit KXSkinRecipe(const QSizeF &canvasSize) : m_canvasSize(canvasSize) {}

    QSizeF canvasSize() const { return m_canvasSize; }
    QList<Placement> placements() const { return m_placements; }
    void place(const QString &imageName, const QPointF &point) { m_placements.append({imageName, point}); }

    // A transparent canvas with every placed image drawn at its own size, source-over at full
    // opacity; an image that cannot be loaded draws nothing, and *allLoaded tells so.
    QImage render(bool *allLoaded = nullptr) const;

    bool operator==(const KXSkinRecipe &other) const = default;

private:
    QSizeF m_canvasSize;
    QList<Placement> m_placements;
};
