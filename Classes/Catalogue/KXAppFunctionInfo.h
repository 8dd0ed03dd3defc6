#pragma once

#include "Platform/XmlDocument.h"

#include <QList>
#include <QString>

#include <memory>

class KXAppExecInfo;
class KXAppFunction;
class KXAppStateInfo;

// One application of an application file ("app_inf" element) with the functions its state offers.
class KXAppFunctionInfo
{
public:
    static std::shared_ptr<KXAppFunctionInfo> initWithNode(const platform::XmlNode &node);

    // The state a function type gives (types other than 0); see the rule table in the source.
    static int funcState(int funcType);

    QString revision() const { return m_revision; }
    QString appID() const { return m_appID; }
    QString appName() const { return m_appName; }
    int funcType() const { return m_funcType; }
    std::shared_ptr<KXAppExecInfo> execInfo() const { return m_execInfo; }
    QList<std::shared_ptr<KXAppFunction>> functionList() const { return m_functionList; }
    // The installed application's version for function type 0; else empty.
    QString version() const { return m_version; }

    std::shared_ptr<KXAppFunction> functionInfo(const QString &funcID) const;
    std::shared_ptr<KXAppStateInfo> stateInfo(const QString &funcID) const;
    // The installed application's path behind the state's executable reference, or null.
    QString execPath(const QString &funcID) const;
    QString parameter(const QString &funcID) const;
    int selectDevWithFuncID(const QString &funcID) const;
    bool isAvailable() const { return !m_functionList.isEmpty(); }

private:
    QString m_revision;
    QString m_appID;
    QString m_appName;
    int m_funcType = 0;
    std::shared_ptr<KXAppExecInfo> m_execInfo;
    QList<std::shared_ptr<KXAppFunction>> m_functionList;
    QString m_version;
};
