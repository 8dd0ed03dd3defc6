/*
 * Hands callers one news manager at a time: the one set through setCurrent(), or a built-in
 * default that passes cancelling on to KXRSSManager and makes the option folder itself.
 */
#include "Data/KXRSSManagerInterface.h"

#include "Define/KXDefine.h"
#include "AppDelegate/Pending/KXRSSManager.h"

#include "Platform/SystemRoot.h"

#include <QDir>

namespace {

KXRSSManagerInterface *&installedManager()
{
    static KXRSSManagerInterface *manager = nullptr;
    return manager;
}

} // namespace

KXRSSManagerInterface &KXRSSManagerInterface::current()
{
    static KXRSSManagerInterface newsManager;
    return installedManager() ? *installedManager() : newsManager;
}

void KXRSSManagerInterface::setCurrent(KXRSSManagerInterface *manager)
{
    // Only the pointer is kept, so a replacement must outlive its use; pass nullptr before
    // destroying it.
    installedManager() = manager;
}

// The news manager as the program has it so far has no schedule to arm.
void KXRSSManagerInterface::autoDownloadAtStartup()
{
}

void KXRSSManagerInterface::cancelDownload()
{
    KXRSSManager::sharedManager()->cancelDownload();
}

QString KXRSSManagerInterface::rssOptionSaveFolderPath() const
{
    const QString folder = platform::SystemRoot::resolve(KXUpdateRSSOptionFilePath);
    return QDir().mkpath(folder) ? folder : QString();
}
