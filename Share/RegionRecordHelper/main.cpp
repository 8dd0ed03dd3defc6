// region-record-helper [--root FOLDER] AREA-ID
//
// Writes the shared installation record of the maker's printer software with the area ID under
// "RES" and the residence list's path under "PATH". It is the suite's only program that runs as
// root (through pkexec and the suite's polkit action), so it trusts nothing of its caller: the ID
// is checked, the record's path is its own, and no link is followed on the way to it. Only a
// caller that is already root may name another system root. Answers by exit status alone.

#include "Platform/CommandLine.h"
#include "Share/RegionRecordHelper/RecordWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

int refuse(int status, const char *why)
{
    std::fprintf(stderr, "region-record-helper: %s\n", why);
    return status;
}

// Root may only trust an image of itself that nobody else could have changed.
bool runsFromARootOwnedFile()
{
    struct stat st;
    return ::stat("/proc/self/exe", &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == 0
        && !(st.st_mode & (S_IWGRP | S_IWOTH));
}

// Already root before it started: run by root itself, not set-uid and not through pkexec (which
// names its caller in PKEXEC_UID after clearing the environment).
bool callerIsRoot()
{
    return ::getuid() == 0 && ::geteuid() == 0 && !std::getenv("PKEXEC_UID");
}

} // namespace

int main(int argc, char **argv)
{
    using namespace regionrecord;
    const platform::CommandLine commandLine{
        .program = "region-record-helper",
        .summary = "Writes the installation record's area ID (as root, through pkexec).",
        .operands = "AREA-ID",
        .options = {{"--root", "FOLDER", "The system root (only for a caller that is root already)."}},
        .refusalStatus = Usage};
    if (const std::optional<int> status = commandLine.answer(argc, argv))
        return *status;
    if (::geteuid() != 0)
        return refuse(NotPermitted, "runs as root only");
    if (!runsFromARootOwnedFile())
        return refuse(NotPermitted, "this copy is not owned by root alone");

    std::string root = VANTO_HELPER_SYSTEM_ROOT;
    int at = 1;
    if (at + 1 < argc && std::strcmp(argv[at], "--root") == 0) {
        if (!callerIsRoot())
            return refuse(NotPermitted, "only root may name another system root");
        root = argv[at + 1];
        at += 2;
    }
    if (at + 1 != argc)
        return refuse(Usage, "usage: region-record-helper [--root FOLDER] AREA-ID");
    if (!isValidAreaID(argv[at]))
        return refuse(Usage, "not an area ID");
    return writeRecord(root, argv[at]);
}
