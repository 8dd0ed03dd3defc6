#pragma once

#include <cstdint>
#include <string>

// The survey log's ties to the system: its two paths, the program's version, today's date, and
// the call into the survey program's plug-in.

// The counter file, "/Library/Caches/Morva/Vanto Menu/VantoMenu.ctr" under the system root.
std::string ALMGetObLxInfoFilePath();
// The survey plug-in bundle, "/Library/Application Support/Morva/Ostrel/Plugins/VADOVUZO.bundle".
std::string ALMGetVADOVUZOPath();

// Three numbers of the program's "CFBundleVersion": each a run of digits ended by "." (skipped)
// or by anything else (not skipped, so the numbers after it read 0).
void ALMGetVersion(uint16_t version[3]);
// Today's local date: year, month 1-12, day 1-31.
void ALMGetLocalTime(uint16_t &year, uint16_t &month, uint16_t &day);

bool ALMFileExists(const std::string &path);

// The plug-in's entry: report, program name, option; true when it took the report.
using ALMWriteAppInfoEntry = bool (*)(const char *contents, const char *name, uint32_t option);
inline constexpr char ALM_WRITE_APPINFO_SYMBOL[] = "writeAppInfoWithContents";

// Loads the plug-in bundle at path and hands it the report; false for an empty or malformed
// report or name and for a bundle that cannot be loaded or lacks the entry.
bool ALMWriteAppInfo(const std::string &pluginPath, const std::string &contents, const std::string &name,
                     uint32_t option);
