#pragma once

#include <memory>

class LCManagerInterface;

// The printer information plug-in "MVKLC.plugin" of the main bundle's built-in plug-ins folder:
// loaded on first use and kept loaded; each reading makes a fresh LCManager of it.
class KXLCPlugIn
{
public:
    KXLCPlugIn() = delete;

    // A new "LCManager", owned by the caller; null when the plug-in cannot be loaded.
    static std::unique_ptr<LCManagerInterface> createManager();
};
