#pragma once

#include "Platform/XmlDocument.h"

#include <QList>

#include <memory>

class KXCategoryFunctionInfo;

// The functions of one view (0 the menu window's, 1 the launcher's) over every category file read.
class KXCategoryViewInfo
{
public:
    static std::shared_ptr<KXCategoryViewInfo> initWithNode(const platform::XmlNode &node, int deviceType);

    int idNum() const { return m_idNum; }
    QList<std::shared_ptr<KXCategoryFunctionInfo>> funcInfos() const { return m_funcInfos; }

    // Adds the functions of another view element of the same ID: a function already listed gains
    // the device bit, a new one is appended when it is offered in the user's region.
    void marge(const platform::XmlNode &node, int deviceType);
    // The listed entry with the same application and function ID as a func element, or null.
    std::shared_ptr<KXCategoryFunctionInfo> funcInfoWithNode(const platform::XmlNode &node) const;

private:
    int m_idNum = 0;
    QList<std::shared_ptr<KXCategoryFunctionInfo>> m_funcInfos;
};
