#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// Sanitizer options of every test program, read by the sanitizer runtimes before main(); they live
// beside main() so that every test program links them. Leak reports stay on; only allocations that
// Qt's own libraries and the font and bus stacks make once at start-up and keep are suppressed.
extern "C" {
const char *__asan_default_options()
{
    return "detect_leaks=1:halt_on_error=1:strict_string_checks=1";
}
const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libQt6Gui\n"
           "leak:libQt6Widgets\n"
           "leak:libQt6Core\n"
           "leak:libQt6DBus\n"
           "leak:libglib-2.0\n"
           "leak:libgio-2.0\n"
           "leak:libdbus-1\n";
}
}

// Every test program runs with an application object, as the suite's code expects one.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("VANTO_SOURCE_DIR"))
        qputenv("VANTO_SOURCE_DIR", VANTO_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("VANTO_BUILD_DIR"))
        qputenv("VANTO_BUILD_DIR", VANTO_BUILD_DIR);
    // A runtime folder of this test program's own (0700), so that the sockets and named connections
    // of programs tested side by side never meet: a companion that one test starts is not another's.
    const QByteArray sharedRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime(QString::fromLocal8Bit(sharedRuntime.isEmpty() ? QByteArray("/tmp") : sharedRuntime)
                          + QStringLiteral("/t-XXXXXX"));
    if (runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
