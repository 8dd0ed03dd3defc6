#pragma once

#include "AppDelegate/Pending/KXPendingShared.h"

// The Dock icon's bounce state as the lifecycle reads it; the Dock feature replaces it.
class KXDockManager : public KXPendingShared<KXDockManager>
{
public:
    virtual ~KXDockManager() = default;
    static KXDockManager *sharedManager() { return shared(); }

    virtual bool isBound() const { return m_isBound; }
    virtual void setIsBound(bool bound) { m_isBound = bound; }

private:
    bool m_isBound = false;
};
