/*
 * Reads how an application's state is to be decided and works that state out on request.
 * initWithNode() fills the fields once, and moduleState() then branches on m_use. For a check
 * module the reference string becomes two IDs, the IDs an entry key, the key an installed path,
 * and the bundle's executable at that path is loaded and called. Each step that finds nothing ends
 * the chain with -1.
 */
#include "Catalogue/KXAppCheckModInfo.h"

#include "Catalogue/KXAppReference.h"
#include "Devices/KXInstallInfoManager.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"
#include "Catalogue/KXPlaceholderFiller.h"
#include "Share/Classes/KXStringUtility.h"

#include "Platform/Bundle.h"
#include "Platform/IntegerReader.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

using CheckApplicationStatus = int (*)(const char *);

} // namespace

std::shared_ptr<KXAppCheckModInfo> KXAppCheckModInfo::initWithNode(const platform::XmlNode &node)
{
    auto info = std::make_shared<KXAppCheckModInfo>();
    // A null node leaves use 0 and an empty reference list, so moduleState() finds no key for
    // reference 1, entry 1 and answers -1.
    if (!node)
        return info;
    info->m_use = platform::readInt(NodeValues::valueForXPath(node, QStringLiteral("./@use")));
    const QString defaultState = NodeValues::valueForXPath(node, QStringLiteral("./@default_state"));
    // Without the attribute the member keeps its initial 1, so use 1 then answers 1.
    if (!defaultState.isNull())
        info->m_defaultState = platform::readInt(defaultState);
    info->m_execPath = NodeValues::valueForXPath(node, QStringLiteral("exec"));
    info->m_param = NodeValues::valueForXPath(node, QStringLiteral("parameter"));
    info->m_appRefList = KXAppReference::referencesOfNode(node);
    return info;
}

int KXAppCheckModInfo::moduleState() const
{
    switch (m_use) {
    case 0: {
        // Reference 1, entry 1 stands for the application itself; KXAppFunctionInfo reads the
        // version from the same pair.
        const QString path = appPathFromRefID(1, 1);
        return !path.isEmpty() && QFileInfo::exists(path) ? 1 : -1;
    }
    case 1:
        return m_defaultState;
    case 2:
        return checkModule();
    default:
        return -1;
    }
}

int KXAppCheckModInfo::checkModule() const
{
    int refID = 0;
    int entryID = 0;
    KXStringUtility::analyzeAppRefString(m_execPath, &refID, &entryID);
    const QString path = modulePathFromRefID(refID, entryID);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return -1;
    return callCheckModule(path, KXPlaceholderFiller::fill(m_param, KXPlaceholderFiller::deviceReplacements()));
}

QString KXAppCheckModInfo::modulePathFromRefID(int refID, int entryID) const
{
    const QString key = KXAppReference::entryKeyFromRefID(m_appRefList, refID, entryID);
    return key.isNull() ? QString() : KXInstallInfoManager::sharedManager()->inatalledAppCheckModPath(key);
}

QString KXAppCheckModInfo::appPathFromRefID(int refID, int entryID) const
{
    const QString key = KXAppReference::entryKeyFromRefID(m_appRefList, refID, entryID);
    return key.isNull() ? QString() : KXInstallInfoManager::sharedManager()->inatalledAppPath(key);
}

int KXAppCheckModInfo::callCheckModule(const QString &path, const QString &param) const
{
    const QString executable = platform::Bundle(path).executablePath();
    if (executable.isEmpty())
        return -1;
    // Never closed: code of a module may still be referenced (atexit handlers, static objects)
    // after it answered, and reopening an open library is only a reference count.
    void *handle = dlopen(QFile::encodeName(executable).constData(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW binds the module's symbols while loading, so an unresolved one fails here and not
    // in the middle of the call.
    if (!handle)
        return -1;
    const auto check = reinterpret_cast<CheckApplicationStatus>(dlsym(handle, "checkApplicationStatus"));
    if (!check)
        return -1;
    // The array owns the UTF-8 bytes, so the module may use the pointer only during the call.
    const QByteArray argument = param.toUtf8();
    return check(argument.constData());
}
