#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class KXAppFunction;
class KXAppFunctionInfo;

// The applications of the application files one catalogue rebuild read, and the rules for which
// of their functions get buttons.
class KXFunctionInfoManager
{
public:
    KXFunctionInfoManager() = default;

    QList<std::shared_ptr<KXAppFunctionInfo>> appFunctionInfoList() const { return m_appFunctionInfoList; }

    // Adds every application of the file (a file-system path) that offers a function.
    void readFromPath(const QString &path);
    bool isRead(const QString &appID) const;
    std::shared_ptr<KXAppFunctionInfo> appFunctionInfo(const QString &appID) const;
    std::shared_ptr<KXAppFunction> functionInfo(const QString &appID, const QString &funcID) const;

    bool isDisplayLaunchButton(const QString &appID, const QString &funcID, const QString &lowerVersion) const;
    bool isDisplayShortcutButton(const QString &appID, const QString &funcID, const QString &lowerVersion) const;
    // The photo-printing product shows "Single" only with the photo organiser installed, and its
    // other functions only without it.
    bool isDisplayKTPEXButtonFuncID(const QString &funcID) const;

private:
    QList<std::shared_ptr<KXAppFunctionInfo>> m_appFunctionInfoList;
    // The first application read under each ID: the rebuild asks for every listed function.
    QHash<QString, std::shared_ptr<KXAppFunctionInfo>> m_appFunctionInfoByID;
};
