#pragma once

#include "Region/KXRZCOListResidenceMdl.h"

#include <QList>
#include <QString>

// The cloud service list (bundle resource "RZCOList"), read anew on every question and not kept.
class KXRZCOListManager
{
public:
    // YES when a residence of exactly that ID lists the area or "DEFAULT".
    static bool isAvailableResidence(const QString &residence, const QString &area);

    // The residences of the list, read now.
    static QList<KXRZCOListResidenceMdl> residenceModels();
};
