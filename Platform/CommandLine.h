#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What a program accepts on its command line, checked once at the top of main() before anything
// else starts (no display is needed). Plain C++: the root-run helper, which links no Qt, shares it.
struct CommandLine
{
    struct Option
    {
        std::string name;      // "--screenshot"
        std::string valueName; // "FILE"; empty for a flag
        std::string description;
    };

    std::string program{};
    std::string version = suiteVersion();
    std::string summary{};
    // Shown after the options in the usage line, such as "AREA-ID"; empty when none are taken.
    std::string operands{};
    std::vector<Option> options{};
    // Qt's own options (-platform NAME, -display NAME, ...) pass for programs with a Qt GUI.
    bool takesQtOptions = false;
    // The exit status of a refused command line, for tools whose callers know another one.
    int refusalStatus = 2;

    // The exit status when the command line ends the program here: 0 after --help or --version
    // (answered on stdout), refusalStatus after an unknown option, a missing value or an operand
    // that is not taken (a reason on stderr). No answer: the program runs and reads its options as before.
    // The launch event argument of bundle programs always passes.
    std::optional<int> answer(int argc, char **argv) const;

    std::string helpText() const;

    // The suite's version, the one every bundle's Info.plist carries.
    static std::string suiteVersion();
};

} // namespace platform
