#pragma once

#include "Launcher/KXLauncherButton.h"
#include "Launcher/KXLauncherDefine.h"
#include "Launcher/KXSkinRecipe.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QRectF>

#include <optional>

// The launcher window's geometry and strip state: two button lists, the side each strip opens to
// and whether it is open, and every frame and background picture the window lays out. All frames
// are in the window's content coordinates (y upwards), the button slots in the strip's button box.
//
// Directions: 1 right, 2 left, 3 bottom, 4 top; axes: 1 horizontal, 2 vertical. Buttons put into
// the lists are expected to be children of the model, which owns them.
class KXLauncherMdl : public QObject
{
public:
    explicit KXLauncherMdl(QObject *parent = nullptr);

    // Open state.
    bool isOpenBottom() const { return m_isOpenBottom; }
    void setIsOpenBottom(bool open) { m_isOpenBottom = open; }
    bool isOpenRight() const { return m_isOpenRight; }
    void setIsOpenRight(bool open) { m_isOpenRight = open; }
    bool isOpenLeft() const { return m_isOpenLeft; }
    void setIsOpenLeft(bool open) { m_isOpenLeft = open; }
    bool isOpenTop() const { return m_isOpenTop; }
    void setIsOpenTop(bool open) { m_isOpenTop = open; }
    bool isOpen(int direction) const;
    void setIsOpen(bool open, int direction);
    int horizonalOpenDirection() const;
    int verticalOpenDirection() const;
    int horizonalToggleDirection() const { return m_horizonalToggleDirection; }
    void setHorizonalToggleDirection(int direction) { m_horizonalToggleDirection = direction; }
    int verticalToggleDirection() const { return m_verticalToggleDirection; }
    void setVerticalToggleDirection(int direction) { m_verticalToggleDirection = direction; }
    // YES for the toggle buttons to hide: every side but the current one of its axis.
    bool enableToggleButton(int direction) const;

    // The lists, left to right and bottom to top.
    QList<KXLauncherButton *> &horizonalLauncherButtons() { return m_horizonalLauncherButtons; }
    QList<KXLauncherButton *> &verticalLauncherButtons() { return m_verticalLauncherButtons; }
    QList<KXLauncherButton *> horizonalLauncherButtonList() const { return m_horizonalLauncherButtons; }
    QList<KXLauncherButton *> verticalLauncherButtonList() const { return m_verticalLauncherButtons; }

    // Window and centre.
    QRectF windowFrame() const;
    QRectF centerAreaFrame() const;

    // Strips by direction.
    QRectF buttonAreaCloseFrame(int direction) const;
    QRectF buttonAreaFrameAtCount(int count, int direction) const;
    QRectF buttonAreaOpenFrame(int direction) const;
    QRectF buttonAreaAddButtonFrame(int direction) const;
    QRectF buttonAreaRemoveButtonFrame(int direction) const;

    // What each strip box shows now.
    QRectF horizonalAreaFrame() const;
    QRectF horizonalAreaAddFrame() const;
    QRectF horizonalAreaRemoveFrame() const;
    QRectF verticalAreaFrame() const;
    QRectF verticalAreaAddFrame() const;
    QRectF verticalAreaRemoveFrame() const;

    // Drop areas: the strips less the 40 points next to the centre.
    QRectF horizonalDropAreaFrame() const;
    QRectF horizonalDropAreaAddFrame() const;
    QRectF horizonalDropAreaRemoveFrame() const;
    QRectF verticalDropAreaFrame() const;
    QRectF verticalDropAreaAddFrame() const;
    QRectF verticalDropAreaRemoveFrame() const;

    // The rectangle the screen fit keeps on screen.
    QRectF turnDirectionBorderFrame() const;

    // Button slots in a strip's button box.
    QRectF horizonalLauncherButtonFrameAtIndex(int index) const;
    QRectF verticalLauncherButtonFrameAtIndex(int index) const;
    unsigned horizonalButtonAutosizingMask() const;
    unsigned verticalButtonAutosizingMask() const;

    // Background pictures as recipes, and drawn.
    KXSkinRecipe horizonalAreaBackgroundRecipeAtButtonCount(int count) const;
    KXSkinRecipe verticalAreaBackgroundRecipeAtButtonCount(int count) const;
    KXSkinRecipe centerAreaBackgroundRecipe() const;
    // None while both strips are closed.
    std::optional<KXSkinRecipe> centerAreaDragBackgroundRecipe() const;

    QImage buttonAreaBackgroundImageAtButtonCount(int count, int axis) const;
    QImage horizonalAreaBackgroundImageAtButtonCount(int count) const;
    QImage verticalAreaBackgroundImageAtButtonCount(int count) const;
    QImage centerAreaBackgroundImage() const;
    // Null while both strips are closed or when its skin image cannot be loaded.
    QImage centerAreaDragBackgroundImage() const;

private:
    qreal cx() const;
    qreal cy() const;
    int countForDirection(int direction) const;
    QRectF horizonalArea(QRectF (KXLauncherMdl::*frameOf)(int) const) const;
    QRectF verticalArea(QRectF (KXLauncherMdl::*frameOf)(int) const) const;
    QRectF horizonalDropArea(QRectF area) const;
    QRectF verticalDropArea(QRectF area) const;

    bool m_isOpenBottom = false;
    bool m_isOpenRight = false;
    bool m_isOpenLeft = false;
    bool m_isOpenTop = false;
    int m_horizonalToggleDirection = 2;
    int m_verticalToggleDirection = 4;
    QList<KXLauncherButton *> m_horizonalLauncherButtons;
    QList<KXLauncherButton *> m_verticalLauncherButtons;
};
