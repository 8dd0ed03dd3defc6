#pragma once

#include <functional>

// Waiting on the event loop in tests: events, posted deletions and timers keep being served.

// Spins the event loop until done() holds or the time is up; answers done().
bool spinUntil(const std::function<bool()> &done, int timeoutMs = 10000);
// Spins the event loop for the given time.
void spinFor(int ms);
