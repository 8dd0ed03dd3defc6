# System libraries of the platform layers, linked to VantoPlatform (included by Platform/CMakeLists.txt).
# Append a block per layer.

# Print system (PrintSystem.cpp) and USB device details: libcups, libudev. Public, so that the
# printer plug-in and the tests' private print server use the same libraries.
find_package(Cups REQUIRED)
set_target_properties(Cups::Cups PROPERTIES IMPORTED_GLOBAL TRUE)
pkg_check_modules(UDEV REQUIRED IMPORTED_TARGET GLOBAL libudev)
target_link_libraries(VantoPlatform PUBLIC Cups::Cups PkgConfig::UDEV)

# Secret store of the internet passwords (Keychain.cpp): libsecret on the Secret Service.
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET GLOBAL libsecret-1)
target_link_libraries(VantoPlatform PRIVATE PkgConfig::LIBSECRET)

# Scanners (LocalScanners.cpp, ScannerBrowser.cpp, the Avahi layers): SANE for the local
# scanners' models, Avahi's client library for "_scanner._tcp." services; libudev is linked above.
pkg_check_modules(SANE REQUIRED IMPORTED_TARGET GLOBAL sane-backends)
pkg_check_modules(AVAHI REQUIRED IMPORTED_TARGET GLOBAL avahi-client)
target_link_libraries(VantoPlatform PRIVATE PkgConfig::SANE PkgConfig::AVAHI)

# Disk images (DiskImage.cpp): tar archives read with libarchive, unpacked member by member.
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET GLOBAL libarchive)
target_link_libraries(VantoPlatform PRIVATE PkgConfig::LIBARCHIVE)
