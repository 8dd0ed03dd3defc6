#pragma once

class KXMenuButton;

// What a function button of the menu window asks and tells its owner; a delegate that is not one
// lets no drag begin.
class KXMenuButtonDelegate
{
public:
    virtual ~KXMenuButtonDelegate() = default;
    // Whether the button may be dragged (to the launcher) now.
    virtual bool isAbleDragMenuButton(KXMenuButton *button) = 0;
    // A drag of the button is about to begin.
    virtual void menuButtonShouldBeginDragging(KXMenuButton *) {}
    // A drag of the button has ended.
    virtual void menuButtonMouseUp() {}
};
