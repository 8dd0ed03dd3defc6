#pragma once

#include <chrono>
#include <functional>
#include <future>

// Waiting on the event loop in tests: events, posted deletions and timers keep being served.

// Spins the event loop until done() holds or the time is up; answers done().
bool spinUntil(const std::function<bool()> &done, int timeoutMs = 10000);
// Spins the event loop for the given time.
void spinFor(int ms);

// Runs f on a thread of its own while this thread serves the event loop; answers f's result.
template<typename F>
auto onThread(F f)
{
    auto future = std::async(std::launch::async, f);
    spinUntil([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20000);
    return future.get();
}
