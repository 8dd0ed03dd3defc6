#pragma once

#include <string>

// The usage log's lock. It serialises the log's file work within the process and, through an
// exclusive flock on a lock file beside the counter file, between the programs that share the
// file, so that no read-merge-write loses another's counts.
struct ALMLock;

// A lock guarding the file at path (the lock file is path + ".lock"; nothing is opened yet).
ALMLock *ALMLockCreate(const std::string &guardedPath);
void ALMLockRelease(ALMLock *lock);
// Waits for the lock and answers whether the lock file's flock is held. The process's own lock is
// taken either way (ALMLockUnlock gives it back); without the flock (a lock file that cannot be
// opened or locked) the caller does not touch the guarded file.
bool ALMLockLock(ALMLock *lock);
void ALMLockUnlock(ALMLock *lock);
