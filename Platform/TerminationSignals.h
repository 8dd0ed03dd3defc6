#pragma once

#include <functional>

namespace platform {

// SIGTERM, SIGINT and SIGHUP (service stop, Ctrl-C, logout) reach the program as a call of
// handler from the event loop instead of ending it on the spot, so that it quits through its
// own terminate path. A handler that returns was refused (a start-up still waiting, a companion
// busy): it is asked again every half second until the program ends. Installing again replaces
// it. Needs a QCoreApplication.
void installTerminationSignalHandler(std::function<void()> handler);

} // namespace platform
