/*
 * Collects the functions of one view from several category files and device sides into a list
 * without repeats. A hash beside the list finds an entry by application and function ID, and marge
 * has to keep the two in step.
 */
#include "Catalogue/KXCategoryViewInfo.h"

#include "Catalogue/KXCategoryFunctionInfo.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

#include "Platform/IntegerReader.h"

std::shared_ptr<KXCategoryViewInfo> KXCategoryViewInfo::initWithNode(const platform::XmlNode &node, int deviceType)
{
    auto view = std::make_shared<KXCategoryViewInfo>();
    view->m_idNum = platform::readInt(NodeValues::valueForXPath(node, QStringLiteral("./@id")));
    view->marge(node, deviceType);
    return view;
}

void KXCategoryViewInfo::marge(const platform::XmlNode &node, int deviceType)
{
    if (!node)
        return;
    for (const platform::XmlNode &func : node.nodesForXPath(QStringLiteral("func_set/func"))) {
        // A listed function has already passed the region check, so only its device bit is added;
        // this element's own cover areas and lowest version are not read.
        if (const auto listed = funcInfoWithNode(func)) {
            listed->mergeDeviceType(deviceType);
            continue;
        }
        auto info = KXCategoryFunctionInfo::initWithNode(func, deviceType);
        if (!info->isCoverArea())
            continue;
        m_funcInfos.append(info);
        const FunctionKey key{info->appID(), info->funcID()};
        // Functions with an empty ID are never found by funcInfo, so they are appended each time
        // and their key can repeat.
        if (!m_funcInfoByID.contains(key))
            m_funcInfoByID.insert(key, info);
    }
}

std::shared_ptr<KXCategoryFunctionInfo> KXCategoryViewInfo::funcInfoWithNode(const platform::XmlNode &node) const
{
    const QString appID = NodeValues::valueForXPath(node, QStringLiteral("./@app"));
    const QString funcID = NodeValues::valueForXPath(node, QStringLiteral("./@id"));
    return funcInfo(appID, funcID);
}

std::shared_ptr<KXCategoryFunctionInfo> KXCategoryViewInfo::funcInfo(const QString &appID, const QString &funcID) const
{
    if (appID.isEmpty() || funcID.isEmpty())
        return nullptr;
    return m_funcInfoByID.value(FunctionKey{appID, funcID});
}
