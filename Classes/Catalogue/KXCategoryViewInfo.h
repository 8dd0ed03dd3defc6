#pragma once

#include "Platform/XmlDocument.h"

#include <QHash>
#include <QList>
#include <QString>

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
    // The first listed entry of that application and function ID (neither empty), or null.
    std::shared_ptr<KXCategoryFunctionInfo> funcInfo(const QString &appID, const QString &funcID) const;

private:
    using FunctionKey = std::pair<QString, QString>;

    int m_idNum = 0;
    QList<std::shared_ptr<KXCategoryFunctionInfo>> m_funcInfos;
    // m_funcInfos by (application ID, function ID), first entry of each: the rebuild looks up
    // every function of every category file.
    QHash<FunctionKey, std::shared_ptr<KXCategoryFunctionInfo>> m_funcInfoByID;
};
