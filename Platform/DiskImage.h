#pragma once

#include <QString>

namespace platform {

// Stands in for the disk-image tool. An image is a tar archive (plain or compressed, read with
// libarchive); attaching it unpacks it into a fresh mount-point folder of mode 0700, detaching
// removes that folder. Paths are file-system paths.
//
// Unpacking trusts nothing of the archive: an image holding a device, fifo or socket, a set-uid or
// set-gid member, a hard link, a member outside the folder ("..", an absolute name, a path through
// a link) or a symbolic link that leads outside is refused as a whole. Owners and modes are never
// taken from it: files are 0644, or 0755 when the archive marks them executable; folders 0755.
class DiskImage
{
public:
    // True when the whole image was unpacked into the mount point, which must not exist before
    // (its parent is made when missing); a failed attach leaves no folder behind.
    static bool attach(const QString &imagePath, const QString &mountPoint);
    // Removes the folder and everything in it without following any link (a link at the mount
    // point itself is removed, never its target). True when nothing is left at the path.
    static bool detach(const QString &mountPoint);
};

} // namespace platform
