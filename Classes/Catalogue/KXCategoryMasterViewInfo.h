#pragma once

#include "Platform/XmlDocument.h"

#include <QList>

#include <memory>

class KXCategoryMasterCategoryInfo;

// One view of the category master, its categories sorted by order.
class KXCategoryMasterViewInfo
{
public:
    static std::shared_ptr<KXCategoryMasterViewInfo> initWithNode(const platform::XmlNode &node);

    int idNum() const { return m_idNum; }
    QList<std::shared_ptr<KXCategoryMasterCategoryInfo>> categoryInfos() const { return m_categoryInfos; }

private:
    int m_idNum = 0;
    QList<std::shared_ptr<KXCategoryMasterCategoryInfo>> m_categoryInfos;
};
