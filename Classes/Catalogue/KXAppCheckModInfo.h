#pragma once

#include "Platform/XmlDocument.h"

#include <QList>
#include <QString>

#include <memory>

class KXAppReference;

// How the state of an application of function type 0 is decided ("checkmod_inf" element):
// use 0 the installed test, 1 a fixed state, 2 a check-module bundle.
class KXAppCheckModInfo
{
public:
    static std::shared_ptr<KXAppCheckModInfo> initWithNode(const platform::XmlNode &node);

    int use() const { return m_use; }
    QList<std::shared_ptr<KXAppReference>> appRefList() const { return m_appRefList; }
    QString execPath() const { return m_execPath; }
    QString param() const { return m_param; }
    int defaultState() const { return m_defaultState; }

    int moduleState() const;
    // Asks the check module named by execPath with the filled parameter; -1 when it is missing.
    int checkModule() const;
    QString modulePathFromRefID(int refID, int entryID) const;
    QString appPathFromRefID(int refID, int entryID) const;
    // Loads the bundle's executable (never unloaded again while the program runs) and answers its
    // checkApplicationStatus(); -1 when it cannot be loaded or lacks that entry point.
    int callCheckModule(const QString &path, const QString &param) const;

private:
    int m_use = 0;
    QList<std::shared_ptr<KXAppReference>> m_appRefList;
    QString m_execPath;
    QString m_param;
    int m_defaultState = 1;
};
