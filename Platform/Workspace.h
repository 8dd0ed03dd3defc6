#pragma once

#include <QUrl>

#include <functional>

namespace platform {

// The desktop's opener for web addresses: an http or https address goes to the user's default
// browser; anything else is refused. Programs are never started through it (LaunchServices does).
class Workspace
{
public:
    // True when the address was handed to the browser.
    static bool openURL(const QUrl &url);
    // Tests and the demo take the addresses instead of the browser; an empty handler restores it.
    using Opener = std::function<bool(const QUrl &)>;
    static void setOpener(Opener opener);
};

} // namespace platform
