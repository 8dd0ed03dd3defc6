#pragma once

#include <functional>

namespace exhibo {

// Hands work to the main thread's event loop without waiting. Always queued, also when called on
// the main thread, so a delivery never runs inside the caller. Dropped when no application runs.
class KXMainThread
{
public:
    KXMainThread() = delete;

    static void post(std::function<void()> work);
    static bool isMainThread();
};

} // namespace exhibo
