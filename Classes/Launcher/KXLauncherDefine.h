#pragma once

// The launcher's strips: their axes, the sides they open to, and what fitting them on the screen
// needs. The numbers are the stored ones ("HorizonalToggleDirection", "VerticalToggleDirection")
// and the ones the window resource uses; do not renumber.
enum KXStripAxis : int {
    KXStripAxisHorizonal = 1,
    KXStripAxisVertical = 2,
};

enum KXToggleDirection : int {
    KXToggleDirectionNone = 0,
    KXToggleDirectionRight = 1,
    KXToggleDirectionLeft = 2,
    KXToggleDirectionBottom = 3,
    KXToggleDirectionTop = 4,
};

enum KXScreenFitAnswer : int {
    KXScreenFitNothing = 0,      // the open strip fits
    KXScreenFitTurn = 1,         // turning the strip to the other side makes it fit
    KXScreenFitMoveWindow = 2,   // only moving the window helps
};
