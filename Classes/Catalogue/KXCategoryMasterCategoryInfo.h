#pragma once

#include "Platform/XmlDocument.h"

#include <QList>
#include <QString>

#include <memory>

class KXCategoryMasterFuncInfo;

// One category (a row of the menu window) of a master view, its functions sorted by order.
class KXCategoryMasterCategoryInfo
{
public:
    static std::shared_ptr<KXCategoryMasterCategoryInfo> initWithNode(const platform::XmlNode &node);

    int order() const { return m_order; }
    QString name() const { return m_name; }
    // In the interface language, else "EN"; null with neither.
    QString label() const { return m_label; }
    QString caption() const { return m_caption; } // no element fills it
    QList<std::shared_ptr<KXCategoryMasterFuncInfo>> funcInfos() const { return m_funcInfos; }

private:
    int m_order = 0;
    QString m_name;
    QString m_label;
    QString m_caption;
    QList<std::shared_ptr<KXCategoryMasterFuncInfo>> m_funcInfos;
};

int sortForCategoryOrder(const std::shared_ptr<KXCategoryMasterCategoryInfo> &first,
                         const std::shared_ptr<KXCategoryMasterCategoryInfo> &second, void *context);
