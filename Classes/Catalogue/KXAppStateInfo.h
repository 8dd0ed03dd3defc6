#pragma once

#include "Platform/XmlDocument.h"

#include <QString>
#include <QStringList>

#include <memory>

// How a function looks and runs in some states ("state_inf" element).
class KXAppStateInfo
{
public:
    // Null when the icon (or, for a shortcut-capable state, the shortcut icon) is not a file of
    // the icon folder.
    static std::shared_ptr<KXAppStateInfo> initWithNode(const platform::XmlNode &node);

    // The file of an icon name in the icon folder (KXIconPath); null for an empty name or one that
    // leaves the folder ("/", "." or "..").
    static QString iconFilePath(const QString &iconName);

    int canShortcutValue() const { return m_canShortcut; }
    bool canShortcut() const { return m_canShortcut == 1; }
    QStringList stateList() const { return m_stateList; }
    QString iconName() const { return m_iconName; }
    QString shortcutIconName() const { return m_shortcutIconName; }
    QString execPath() const { return m_execPath; }
    QString param() const { return m_param; }
    int selectDev() const { return m_selectDev; }

    bool isContainState(int state) const;
    // Reference and entry ID of execPath; leaves both alone when there is no execPath.
    void analyzeAppRef(int *refID, int *entryID) const;

private:
    int m_canShortcut = 0;
    QStringList m_stateList;
    QString m_iconName;
    QString m_shortcutIconName;
    QString m_execPath;
    QString m_param;
    int m_selectDev = 0;
};
