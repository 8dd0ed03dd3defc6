/*
 * Answers queries for the system version from a property list under the system root. Each call
 * checks the selector, reads the version text, splits it at the dots and returns one part, or all
 * three packed as BCD.
 */
#include "Platform/Gestalt.h"

#include "Platform/IntegerReader.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"

#include <QStringList>

#include <optional>

namespace platform {

namespace {

struct SystemVersion
{
    int major = 0;
    int minor = 0;
    int bugFix = 0;
};

std::optional<SystemVersion> readSystemVersion()
{
    const QVariantMap info = PropertyList::readDictionary(
        SystemRoot::resolve(QStringLiteral("/System/Library/CoreServices/SystemVersion.plist")));
    const QString text = info.value(QStringLiteral("ProductVersion")).toString();
    if (text.isEmpty())
        return std::nullopt;
    const QStringList parts = text.split(QLatin1Char('.'));
    SystemVersion version;
    version.major = readInt(parts.value(0));
    version.minor = readInt(parts.value(1));
    // A text such as 10.6 has no third part; value() then yields an empty string instead of
    // failing.
    version.bugFix = readInt(parts.value(2));
    return version;
}

qint32 bcdDigits(int value, int digits)
{
    qint32 bcd = 0;
    for (int i = 0, shift = 0; i < digits; ++i, shift += 4) {
        // Lowest digit first: 10 with two digits gives 0, then 1 shifted by 4, so 0x10.
        bcd |= qint32(value % 10) << shift;
        value /= 10;
    }
    return bcd;
}

qint32 bcdVersion(const SystemVersion &v)
{
    // For 10.6.8 this is 0x1000, 0x60 and 0x8 combined. The bounds keep each part within its
    // digits, so that none spills into its neighbour.
    return (bcdDigits(qBound(0, v.major, 99), 2) << 8) | (bcdDigits(qBound(0, v.minor, 9), 1) << 4)
        | bcdDigits(qBound(0, v.bugFix, 9), 1);
}

} // namespace

int Gestalt(quint32 selector, qint32 *response)
{
    // Tested before the file is read, so an unknown selector gets its own error even when no
    // version is available.
    if (selector != gestaltSystemVersion && selector != gestaltSystemVersionMajor
        && selector != gestaltSystemVersionMinor && selector != gestaltSystemVersionBugFix)
        return gestaltUndefSelectorErr;
    const std::optional<SystemVersion> version = readSystemVersion();
    if (!version)
        return gestaltUnknownErr;
    if (!response)
        return gestaltNoErr;
    switch (selector) {
    case gestaltSystemVersion:
        *response = bcdVersion(*version);
        break;
    case gestaltSystemVersionMajor:
        *response = version->major;
        break;
    // Not bounded as in the BCD form: 10.12.1 gives 12 here.
    case gestaltSystemVersionMinor:
        *response = version->minor;
        break;
    default:
        *response = version->bugFix;
        break;
    }
    return gestaltNoErr;
}

} // namespace platform
