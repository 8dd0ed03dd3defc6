/*
 * Checks how the suite's programs answer their command line, from outside and from inside. The
 * parameterised test starts each built program with --help, --version and an unknown option, and
 * compares exit status and output. The last test calls the parser directly with many argument
 * lists, where an empty result means that the program should go on starting and a number is the
 * status to exit with.
 */
#include "Platform/CommandLine.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <vector>

namespace {

struct Outcome
{
    // Stays at -1 when the program could not be started, crashed or ran too long, so such a run
    // matches none of the expected statuses.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Without a display or a platform plug-in: answering the command line must open nothing.
Outcome run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // There is no plug-in of this name, so a program that set up its user interface before
    // answering would fail here and not return the expected status.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("none-such"));
    // In a build with the address sanitizer, a leak report at exit would change the status and add
    // to the error text.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

struct Program
{
    const char *name;
    const char *path;
    // The exit status for a command line that is refused; it differs between the programs.
    int refusalStatus;
};

const Program programs[] = {
    {"VantoMenu", VANTO_MENU_EXECUTABLE, 2},
    {"Lumora", VANTO_LUMORA_EXECUTABLE, 2},
    {"Updater", VANTO_UPDATER_EXECUTABLE, 2},
    {"region-record-helper", VANTO_REGION_HELPER_EXECUTABLE, 64}, // its callers read EX_USAGE
    {"VantoSkinPainter", VANTO_SKIN_PAINTER_EXECUTABLE, 2},
};

} // namespace

class ProgramCommandLine : public ::testing::TestWithParam<Program>
{
};

TEST_P(ProgramCommandLine, AnswersHelpVersionAndRefusesUnknownOptions)
{
    const Program &program = GetParam();
    const QString path = QString::fromUtf8(program.path);

    const Outcome help = run(path, {QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0) << help.err.constData();
    EXPECT_TRUE(help.out.startsWith("Usage: " + QByteArray(program.name))) << help.out.constData();
    EXPECT_TRUE(help.out.contains("--version"));

    const Outcome version = run(path, {QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0) << version.err.constData();
    // The whole output is compared: the name, a space, the suite's version and one line end, with
    // nothing else printed.
    EXPECT_EQ(version.out, QByteArray(program.name) + ' ' + QByteArray::fromStdString(platform::CommandLine::suiteVersion()) + '\n');

    const Outcome unknown = run(path, {QStringLiteral("--no-such-option")});
    EXPECT_EQ(unknown.status, program.refusalStatus);
    // A refusal goes to the error output only, so a caller that reads standard output gets
    // nothing.
    EXPECT_TRUE(unknown.out.isEmpty());
    EXPECT_TRUE(unknown.err.contains("unknown option '--no-such-option'")) << unknown.err.constData();
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramCommandLine, ::testing::ValuesIn(programs),
                         [](const ::testing::TestParamInfo<Program> &info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // region-record-helper becomes regionrecordhelper.
                             std::erase(name, '-');
                             return name;
                         });

// The parser itself, on the command lines a desktop and the launch services hand over.
TEST(CommandLine, ReadsOptionsQtOptionsAndLaunchEvents)
{
    // The second text of an option names its value; left empty, as for --quiet, it makes the
    // option a flag.
    const platform::CommandLine line{.program = "Tool",
                                     .operands = "",
                                     .options = {{"--screenshot", "FILE", "Picture."}, {"--quiet", "", "Quiet."}},
                                     .takesQtOptions = true};
    struct Case
    {
        std::vector<const char *> arguments;
        std::optional<int> status;
    };
    // Arguments are taken in order and the first that settles the matter wins: --bogus before
    // --help is refused with 2, while --quiet before --version still gives 0. After -- even -x is
    // an operand, and this tool takes none.
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--screenshot", "a.png", "--quiet"}, std::nullopt},
        {{"--screenshot=a.png"}, std::nullopt},
        {{"-platform", "offscreen", "-reverse"}, std::nullopt},
        {{"--vanto-launch-event=AAAA"}, std::nullopt},
        {{"--screenshot"}, 2},      // its value is missing
        {{"--quiet=yes"}, 2},       // a flag takes no value
        {{"-platform"}, 2},         // Qt's option without its value
        {{"stray"}, 2},             // no operands are taken
        {{"--", "-x"}, 2},
        {{"--bogus", "--help"}, 2}, // refused before help is reached
        {{"--quiet", "--version"}, 0},
    };
    for (const Case &entry : cases) {
        // The program's own name comes first, as in the argv of main().
        std::vector<char *> argv{const_cast<char *>("tool")};
        for (const char *argument : entry.arguments)
            argv.push_back(const_cast<char *>(argument));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const std::optional<int> status = line.answer(int(argv.size()), argv.data());
        // Ends the capture; the text itself is not needed. Both captures are closed before the
        // check, so that a failure message is not swallowed.
        testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, entry.status) << (entry.arguments.empty() ? "" : entry.arguments.front()) << ": " << err;
    }

    // The same kind of argument that is refused as stray above is accepted once operands are
    // declared.
    const platform::CommandLine withOperand{.program = "Helper", .operands = "AREA-ID", .options = {}};
    // Arrays, because argv takes pointers to writable characters and a string literal is constant.
    char program[] = "helper", operand[] = "7";
    char *argv[] = {program, operand};
    EXPECT_EQ(withOperand.answer(2, argv), std::nullopt);
}
