#pragma once

#include "Platform/XmlDocument.h"

#include <QList>
#include <QString>

#include <memory>

class KXCategoryMasterViewInfo;

// The category master (CIM.xml): per view the categories and the order of their functions.
class KXCategoryMasterInfo
{
public:
    // The "vm_category_inf" root element.
    static std::shared_ptr<KXCategoryMasterInfo> initWithNode(const platform::XmlNode &node);

    QString revision() const { return m_revision; }
    QList<std::shared_ptr<KXCategoryMasterViewInfo>> viewInfos() const { return m_viewInfos; }

    // The first view with that ID in document order, or null.
    std::shared_ptr<KXCategoryMasterViewInfo> viewInfoAtId(int viewID) const;

private:
    QString m_revision;
    QList<std::shared_ptr<KXCategoryMasterViewInfo>> m_viewInfos;
};
