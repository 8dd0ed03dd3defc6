#include <QCoreApplication>

// Sanitizer options of every fuzz target: stop at the first fault. Leaks count as faults, except
// for what Qt keeps for the life of the process.
extern "C" {
const char *__asan_default_options()
{
    return "detect_leaks=1:halt_on_error=1";
}
const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
const char *__lsan_default_suppressions()
{
    return "leak:libQt6Core\n";
}

// Parsers that use Qt's text codecs, time zones or file names expect an application object.
int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}
}
