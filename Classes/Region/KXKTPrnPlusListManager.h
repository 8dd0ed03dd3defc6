#pragma once

#include "Region/KXKTPrnPlusListResidenceMdl.h"

#include <QList>
#include <QString>

// The photo-print service list (bundle resource "KTPrnPlusList"), read anew on every question and not kept.
class KXKTPrnPlusListManager
{
public:
    // YES when a residence of exactly that ID lists the area or "DEFAULT".
    static bool isAvailableResidence(const QString &residence, const QString &area);

    // The residences of the list, read now.
    static QList<KXKTPrnPlusListResidenceMdl> residenceModels();
};
