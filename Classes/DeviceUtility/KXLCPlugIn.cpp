/*
 * Loads the plug-in library, keeps its object-creating function in a static, and hands callers the
 * object that function makes for "LCManager" as an owned pointer.
 */
#include "DeviceUtility/KXLCPlugIn.h"

#include "Define/KXDefine.h"

#include "Platform/Bundle.h"
#include "Source/MVKLC/LCManagerInterface.h"

#include <QFile>

#include <dlfcn.h>

namespace {

MVKLCCreateObjectProc entryPoint()
{
    // A plug-in that loaded stays loaded; one that did not is tried again on the next reading.
    static MVKLCCreateObjectProc create = nullptr;
    if (create)
        return create;
    const platform::Bundle plugIn(platform::Bundle::mainBundle().builtInPlugInsPath() + QLatin1Char('/')
                                  + KXLCPluginName);
    const QString executable = plugIn.executablePath();
    if (executable.isEmpty())
        return nullptr;
    // RTLD_NOW makes an unresolved symbol fail here rather than in a later call; RTLD_LOCAL keeps
    // the plug-in's symbols from resolving those of libraries loaded afterwards.
    void *library = dlopen(QFile::encodeName(executable).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    // A missing symbol leaves create null, so the caller gets null just as for a failed load.
    create = reinterpret_cast<MVKLCCreateObjectProc>(dlsym(library, MVKLCCreateObjectSymbol));
    return create;
}

} // namespace

std::unique_ptr<LCManagerInterface> KXLCPlugIn::createManager()
{
    const MVKLCCreateObjectProc create = entryPoint();
    if (!create)
        return nullptr;
    return std::unique_ptr<LCManagerInterface>(static_cast<LCManagerInterface *>(create("LCManager")));
}
