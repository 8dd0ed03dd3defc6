#pragma once

#include "Platform/FourCharCode.h"

namespace platform {

// The host's system-information query, for the selectors of the system version. The version is
// the "ProductVersion" of "/System/Library/CoreServices/SystemVersion.plist" under the system root.
inline constexpr quint32 gestaltSystemVersion = fourCharCode("sysv");      // BCD, 0x1068 for 10.6.8
inline constexpr quint32 gestaltSystemVersionMajor = fourCharCode("sys1");
inline constexpr quint32 gestaltSystemVersionMinor = fourCharCode("sys2");
inline constexpr quint32 gestaltSystemVersionBugFix = fourCharCode("sys3");

inline constexpr int gestaltNoErr = 0;
inline constexpr int gestaltUnknownErr = -5550;     // the version could not be read
inline constexpr int gestaltUndefSelectorErr = -5551;

// Answers gestaltNoErr and sets *response, or an error code and leaves *response alone.
// The BCD form keeps two digits of the major version and one each of minor and bug-fix, each
// saturating at 9 (10.12.1 answers 0x1091).
int Gestalt(quint32 selector, qint32 *response);

} // namespace platform
