/* Check module that answers the integer its parameter starts with (0 when there is none). */
#include <stdlib.h>

__attribute__((visibility("default"))) int checkApplicationStatus(const char *parameter)
{
    if (!parameter)
        return 0;
    return (int)strtol(parameter, NULL, 10);
}
