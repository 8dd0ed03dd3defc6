/*
 * Carries the sort order and the two IDs of a master function; initWithNode fills them and the
 * accessors only read them.
 */
#pragma once

#include "Platform/XmlDocument.h"

#include <QString>

#include <memory>

// One function of a category master category.
class KXCategoryMasterFuncInfo
{
public:
    static std::shared_ptr<KXCategoryMasterFuncInfo> initWithNode(const platform::XmlNode &node);

    int order() const { return m_order; }
    QString appID() const { return m_appID; }
    QString funcID() const { return m_funcID; }

private:
    int m_order = 0;
    QString m_appID;
    QString m_funcID;
};
