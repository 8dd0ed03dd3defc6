/*
 * Connects the survey code to the system: fixed paths, version and date, a file check, and the
 * call into the plug-in. Paths, version text and the bundle's executable come through the hooks
 * from ALMGetHostHooks(), and an unset hook yields an empty string, which the functions here turn
 * into an empty path, version 0.0.0 or false.
 */
#include "Classes/Survey/Mac/ALMFunctions.h"

#include "Classes/Survey/Mac/ALMSurveyHost.h"
#include "Classes/Survey/fromWin/SurveyString.h"

#include <algorithm>
#include <ctime>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

std::string resolve(const char *suitePath)
{
    const SurveyHostHooks &hooks = ALMGetHostHooks();
    return hooks.resolvePath ? hooks.resolvePath(suitePath) : std::string();
}

} // namespace

std::string ALMGetObLxInfoFilePath()
{
    return resolve("/Library/Caches/Morva/Vanto Menu/VantoMenu.ctr");
}

std::string ALMGetVADOVUZOPath()
{
    return resolve("/Library/Application Support/Morva/Ostrel/Plugins/VADOVUZO.bundle");
}

void ALMGetVersion(uint16_t version[3])
{
    const SurveyHostHooks &hooks = ALMGetHostHooks();
    const std::string text = hooks.bundleVersion ? hooks.bundleVersion() : std::string();
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        uint32_t value = 0;
        // Capping at 0xFFFF on each digit keeps the next multiplication inside 32 bits and the
        // result inside uint16_t. "3.12b4" gives 3, 12, 0, because the third pass stops at once on
        // the "b".
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            value = std::min<uint32_t>(value * 10 + uint32_t(text[at] - '0'), 0xFFFF);
        version[i] = static_cast<uint16_t>(value);
        if (at < text.size() && text[at] == '.')
            ++at;
    }
}

void ALMGetLocalTime(uint16_t &year, uint16_t &month, uint16_t &day)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    year = static_cast<uint16_t>(local.tm_year + 1900);
    month = static_cast<uint16_t>(local.tm_mon + 1);
    day = static_cast<uint16_t>(local.tm_mday);
}

bool ALMFileExists(const std::string &path)
{
    struct stat info;
    // stat follows symbolic links and accepts directories, so a bundle folder counts as existing.
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

bool ALMWriteAppInfo(const std::string &pluginPath, const std::string &contents, const std::string &name,
                     uint32_t option)
{
    if (contents.empty() || name.empty() || !SurveyIsValidUTF8(contents) || !SurveyIsValidUTF8(name))
        return false;
    const SurveyHostHooks &hooks = ALMGetHostHooks();
    const std::string executable = hooks.bundleExecutable ? hooks.bundleExecutable(pluginPath) : std::string();
    if (executable.empty())
        return false;
    // RTLD_NOW makes unresolved symbols fail here rather than during the call.
    void *handle = ::dlopen(executable.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return false;
    const auto entry = reinterpret_cast<ALMWriteAppInfoEntry>(::dlsym(handle, ALM_WRITE_APPINFO_SYMBOL));
    // The entry must run before dlclose, since its address is valid only while the plug-in is
    // loaded.
    const bool written = entry && entry(contents.c_str(), name.c_str(), option);
    ::dlclose(handle);
    return written;
}
