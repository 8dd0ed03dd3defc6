#pragma once

#include <atomic>
#include <functional>

namespace exhibo {

// Lumora's worker threads: every list read, picture load and cache pass runs on a thread started
// here. stopAll() raises the stop flag that every worker checks and joins them all; it is called
// before the program ends, so no worker outlives the objects it uses.
class KXWorkerThreads
{
public:
    KXWorkerThreads() = delete;

    // Starts a thread running work; finished threads are reaped here. False once stopAll() ran.
    static bool start(std::function<void()> work);
    // True from stopAll() until resume().
    static bool stopping();
    // Raises the stop flag and joins every thread; resume() lowers the flag again (tests).
    static void stopAll();
    static void resume();
    // Joins every thread without raising the flag (tests: wait until the workers are done).
    static void joinAll();
    static int runningCount();
};

} // namespace exhibo
