/* Check module of a maker's application that supports some device models only.
 * Parameter: "<device ID>;<supported ID>;<supported ID>..." (the device ID is usually a filled
 * "%printerDeviceID%" or "%scannerDeviceID%"). Answers 1 when the device ID is non-empty and
 * equals one of the supported IDs, 0 when it is not supported, -1 when there is no device ID. */
#include <string.h>

static int fieldEquals(const char *field, size_t length, const char *value, size_t valueLength)
{
    return length == valueLength && memcmp(field, value, length) == 0;
}

__attribute__((visibility("default"))) int checkApplicationStatus(const char *parameter)
{
    if (!parameter)
        return -1;
    const char *separator = strchr(parameter, ';');
    const size_t deviceLength = separator ? (size_t)(separator - parameter) : strlen(parameter);
    if (deviceLength == 0)
        return -1;
    while (separator) {
        const char *field = separator + 1;
        separator = strchr(field, ';');
        const size_t length = separator ? (size_t)(separator - field) : strlen(field);
        if (fieldEquals(field, length, parameter, deviceLength))
            return 1;
    }
    return 0;
}
