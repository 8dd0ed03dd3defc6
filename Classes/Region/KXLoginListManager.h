#pragma once

#include "Region/KXLoginListResidenceInfo.h"

#include <QList>
#include <QString>

// The login list (bundle resource "LoginList"): which model types may log in to the online photo
// service in which region, and with which login type.
class KXLoginListManager
{
public:
    // The shared list, read when first used.
    static KXLoginListManager *shareManager();

    // Reads the list again; a missing or malformed file leaves it empty.
    void updateData();

    // For the stored region: YES and the login type when the model type is listed; NO and -1
    // otherwise. "DEFAULT" stands for any residence or area that is not listed before it by ID.
    bool isAvailableModelType(const QString &modelType, qint32 *loginType) const;

    QList<KXLoginListResidenceInfo> residenceInfoList() const { return m_residenceInfoList; }

private:
    KXLoginListManager();

    QList<KXLoginListResidenceInfo> m_residenceInfoList;
};
