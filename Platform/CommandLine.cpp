/*
 * Checks a program's arguments against its declared options before the program starts, and builds
 * the help text from the same declarations. answer() walks argv once and stops at the first
 * argument that settles the matter: a request for help or version, or one it cannot accept, which
 * goes to refuse() for the message and the exit status. Option values are skipped over, not
 * stored, so a program that is let through reads them from argv itself.
 */
#include "Platform/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace platform {

namespace {

// Options the Qt GUI application reads and removes itself; those before the slash take a value.
constexpr std::string_view QtValueOptions[] = {"-platform", "-platformpluginpath", "-platformtheme", "-plugin",
                                               "-display", "-geometry", "-qwindowgeometry", "-title",
                                               "-qwindowtitle", "-qwindowicon", "-name", "-session",
                                               "-style", "-stylesheet", "-screen", "-qmljsdebugger"};
constexpr std::string_view QtFlagOptions[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

// The one argument that carries a bundle program's launch event (platform::EventSocket).
constexpr std::string_view LaunchEventPrefix = "--vanto-launch-event=";

template<typename List>
bool contains(const List &list, std::string_view name)
{
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

int refuse(const CommandLine &line, const std::string &why)
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", line.program.c_str(), why.c_str(),
                 line.program.c_str());
    return line.refusalStatus;
}

} // namespace

std::string CommandLine::suiteVersion()
{
    return VANTO_SUITE_VERSION;
}

std::string CommandLine::helpText() const
{
    std::string text = "Usage: " + program + " [options]" + (operands.empty() ? "" : " " + operands) + "\n";
    if (!summary.empty())
        text += summary + "\n";
    text += "\nOptions:\n";
    // The two built-in options go into a copy, so they are listed last and the program's own list
    // stays as declared.
    std::vector<Option> all = options;
    all.push_back({"--help", {}, "Show this help and exit."});
    all.push_back({"--version", {}, "Show the version and exit."});
    // The left column is as wide as the longest "name value" pair: "--screenshot FILE" needs 12 +
    // 1 + 4 = 17, so "--help" is padded to 17 as well.
    std::size_t width = 0;
    for (const Option &option : all)
        width = std::max(width, option.name.size() + (option.valueName.empty() ? 0 : option.valueName.size() + 1));
    for (const Option &option : all) {
        std::string left = option.name + (option.valueName.empty() ? "" : " " + option.valueName);
        left.resize(width, ' ');
        text += "  " + left + "  " + option.description + "\n";
    }
    return text;
}

std::optional<int> CommandLine::answer(int argc, char **argv) const
{
    std::size_t operandCount = 0;
    for (int at = 1; at < argc; ++at) {
        const std::string_view argument = argv[at] ? argv[at] : "";
        // Answered as soon as it is reached: "--help --bogus" gives 0, while "--bogus --help" is
        // refused at its first argument.
        if (argument == "--help" || argument == "-h") {
            std::fputs(helpText().c_str(), stdout);
            return 0;
        }
        if (argument == "--version") {
            std::printf("%s %s\n", program.c_str(), version.c_str());
            return 0;
        }
        // Tested before the option lookup, which would refuse it as unknown.
        if (argument.starts_with(LaunchEventPrefix))
            continue;
        // What follows "--" is operands, even with a leading dash: with argc 5 and "--" at 2, 5 -
        // 2 - 1 = 2 are counted.
        if (argument == "--") {
            operandCount += std::size_t(argc - at - 1);
            break;
        }
        // An empty argument and a lone "-" count as operands too.
        if (argument.size() < 2 || argument[0] != '-') {
            ++operandCount;
            continue;
        }
        if (takesQtOptions && contains(QtFlagOptions, argument))
            continue;
        // The value is stepped over unread, so "-title --help" sets a title and shows no help.
        if (takesQtOptions && contains(QtValueOptions, argument)) {
            if (at + 1 >= argc)
                return refuse(*this, "option '" + std::string(argument) + "' needs a value");
            ++at;
            continue;
        }
        // "--size=10" is looked up as "--size"; without "=" find() gives npos and substr() keeps
        // the whole argument.
        const std::string_view name = argument.substr(0, argument.find('='));
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const Option &known) { return known.name == name; });
        if (option == options.end())
            return refuse(*this, "unknown option '" + std::string(name) + "'");
        // "--size=" also counts as carrying its value, an empty one.
        const bool inlineValue = name.size() < argument.size();
        if (option->valueName.empty() && inlineValue)
            return refuse(*this, "option '" + option->name + "' takes no value");
        if (!option->valueName.empty() && !inlineValue) {
            if (at + 1 >= argc)
                return refuse(*this, "option '" + option->name + "' needs a value (" + option->valueName + ")");
            ++at;
        }
    }
    // Judged after the walk, so a --help behind an operand is still answered.
    if (operandCount > 0 && operands.empty())
        return refuse(*this, "unexpected argument");
    return std::nullopt;
}

} // namespace platform
