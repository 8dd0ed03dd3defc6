#pragma once

#include <string>

// The installation record's write, as the root helper does it: plain C++ and libplist, nothing of
// the suite's own libraries, so that root loads no library a user could change.
namespace regionrecord {

// Exit statuses of the helper (sysexits values).
enum Status : int {
    Written = 0,
    Usage = 64,        // bad arguments or an ID that is not one
    CannotWrite = 73,  // the record could not be written
    NotPermitted = 77, // not root, a foreign root, a copy not owned by root, an unsafe folder
};

// The record's place under a system root, and what "PATH" holds.
inline constexpr const char *RecordFolders[] = {"Library", "Application Support", "Morva", "RZPrinter"};
inline constexpr const char *RecordName = "InstalledInfo.plist";
inline constexpr const char *ResidenceListPath = "/Library/Application Support/Morva/RZPrinter/WSptList";

// Area IDs as the region lists spell them: 1 to 64 ASCII letters, digits, '_' or '-', starting
// with a letter or a digit.
bool isValidAreaID(const char *id);

// Opens the record's folder under root one component at a time without following links (making
// missing ones, mode 0755), checks each is owned by root and writable by nobody else, writes a
// new file there (O_EXCL, O_NOFOLLOW), sets mode 0664 and owner root:admin (root:root without an
// "admin" group) on that open file, and renames it over the record. A link at the record's place
// is replaced, never followed.
Status writeRecord(const std::string &root, const char *areaID);

} // namespace regionrecord
