// A port plug-in that lacks most of the functions the printer class calls.

#include "Source/MVKLC/mvkpu.h"

extern "C" {

PUPortHandle puOpenPort2(const uint32_t *, const char *, const char *, int)
{
    return nullptr;
}

uint32_t puGetLastError(void)
{
    return 0x20070001;
}

} // extern "C"
