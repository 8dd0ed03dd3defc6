#pragma once

// Attention for new news: while the program is not active, the launcher window asks the desktop
// for the user's attention and isBound() turns YES; the application delegate reads and resets it
// when the program becomes active. One instance for the process.
class KXDockManager
{
public:
    static KXDockManager *shareManager();

    void boundDock();
    bool isBound() const { return m_isBound; }
    void setIsBound(bool bound) { m_isBound = bound; }

private:
    KXDockManager() = default;

    bool m_isBound = false;
};
