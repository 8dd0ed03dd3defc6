#pragma once

#include <functional>

// Clearing the news data after a region change. The news manager installs its clear here; until
// one is installed, clearing does nothing.
class KXNewsClearHook
{
public:
    using Handler = std::function<void()>;

    static void setHandler(Handler handler);
    static void clear();
};
