#pragma once

#include <functional>
#include <string>

// What the survey log needs of the program it runs in. The host installs these once at start-up;
// until it does, every suite path resolves to nothing, so nothing is counted or written.
enum class SurveyRole {
    VantoMenu, // creates and resets the counter file, counts each launch, sends the report
    Lumora,    // only adds its own counts to an existing file
};

struct SurveyHostHooks {
    SurveyRole role = SurveyRole::VantoMenu;
    // The program's "CFBundleVersion".
    std::function<std::string()> bundleVersion;
    // A suite path ("/Library/...") as a path of the file system.
    std::function<std::string(const std::string &)> resolvePath;
    // The loadable file of the bundle folder at a path, empty when it has none.
    std::function<std::string(const std::string &)> bundleExecutable;
};

void ALMSetHostHooks(SurveyHostHooks hooks);
const SurveyHostHooks &ALMGetHostHooks();
