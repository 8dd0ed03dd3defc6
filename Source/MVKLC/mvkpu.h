#pragma once

// The C interface of the port plug-in "mvkpu.plugin", which opens a printer's port and reads its
// replies. The printer class binds these functions by name; only puOpenPort2, puDeviceID, puRead,
// puClose and puGetLastError are called.

#include <cstdint>

extern "C" {

// An open port; null means none.
typedef void *PUPortHandle;

typedef struct PUDeviceList PUDeviceList;

typedef int (*puGetDeviceListProc)(PUDeviceList **list, int *count);
typedef void (*puDisposeDeviceListProc)(PUDeviceList *list);
typedef PUPortHandle (*puOpenPortProc)(const char *deviceURI, int mode);
// locationID is null when the printer has none; mode is 12 for status reads.
typedef PUPortHandle (*puOpenPort2Proc)(const uint32_t *locationID, const char *deviceURI, const char *makeAndModel,
                                         int mode);
typedef void (*puCloseProc)(PUPortHandle port);
// 1 when buffer holds the device ID text, its length in *length.
typedef int (*puDeviceIDProc)(PUPortHandle port, char *buffer, int bufferSize, int *length);
typedef int (*puGetStatusProc)(PUPortHandle port, uint32_t *status);
typedef int (*puInputPrimeProc)(PUPortHandle port);
// Non-zero on success, the number of bytes read in *length; timeout in milliseconds.
typedef int (*puReadProc)(PUPortHandle port, void *buffer, int bufferSize, int *length, int timeout);
typedef int (*puWriteProc)(PUPortHandle port, const void *buffer, int length, int *written, int timeout);
typedef uint32_t (*puGetModuleVersionProc)(void);
// The 0x2007xxxx code of the last failure.
typedef uint32_t (*puGetLastErrorProc)(void);

} // extern "C"

// The plug-in's bundle in the host program's built-in plug-ins folder.
inline constexpr char PUPlugInName[] = "mvkpu.plugin";
