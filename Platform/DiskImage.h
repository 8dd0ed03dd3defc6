#pragma once

#include <QString>

namespace platform {

// Stands in for the disk-image tool. An image is a tar archive (plain or compressed); attaching it
// unpacks it into the mount-point folder, detaching removes that folder. Paths are file-system
// paths. The archive's members never land outside the folder, and its owners are not kept.
class DiskImage
{
public:
    // True when the image was unpacked into the (new or empty) folder; a failed attach leaves no folder.
    static bool attach(const QString &imagePath, const QString &mountPoint);
    // True when the folder is gone afterwards.
    static bool detach(const QString &mountPoint);
};

} // namespace platform
