/*
 * Exports a C function that appends a report to a log file under the system root, making the
 * folder if needed, and returns whether the write succeeded.
 */
#include "Classes/Survey/Mac/ALMFunctions.h"
#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <type_traits>

// Appends one line per report: the program name, the option and the report, tab-separated.
extern "C" __attribute__((visibility("default"))) bool writeAppInfoWithContents(const char *contents,
                                                                                 const char *name,
                                                                                 uint32_t option)
{
    // Stops the build if the signature drifts from the ALMWriteAppInfoEntry type, a mismatch that
    // a C symbol name, carrying no parameter types, would not reveal.
    static_assert(std::is_same_v<decltype(&writeAppInfoWithContents), ALMWriteAppInfoEntry>);
    if (!contents || !name)
        return false;
    const QString path =
        platform::SystemRoot::resolve(QStringLiteral("/Library/Application Support/Morva/Ostrel/Reports.log"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = QByteArray(name) + '\t' + QByteArray::number(option) + '\t' + QByteArray(contents) + '\n';
    return log.write(line) == line.size();
}
