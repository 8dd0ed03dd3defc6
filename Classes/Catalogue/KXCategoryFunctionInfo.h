#pragma once

#include "Platform/XmlDocument.h"

#include <QList>
#include <QString>

#include <memory>

class KXCoverAreaInfo;

// One function of a category view: application and function ID, the lowest application version
// it is shown for, its regions and the device sides that list it.
class KXCategoryFunctionInfo
{
public:
    static std::shared_ptr<KXCategoryFunctionInfo> initWithNode(const platform::XmlNode &node, int deviceType);

    QString appID() const { return m_appID; }
    QString funcID() const { return m_funcID; }
    QString lowerVersion() const { return m_lowerVersion; }
    QList<std::shared_ptr<KXCoverAreaInfo>> coverAreaInfos() const { return m_coverAreaInfos; }
    int deviceTypes() const { return m_deviceTypes; }
    void mergeDeviceType(int deviceType) { m_deviceTypes |= deviceType; }

    // Offered in the user's region: some cover area answers YES (none at all: never).
    bool isCoverArea() const;

private:
    QString m_appID;
    QString m_funcID;
    QString m_lowerVersion;
    QList<std::shared_ptr<KXCoverAreaInfo>> m_coverAreaInfos;
    int m_deviceTypes = 0;
};
