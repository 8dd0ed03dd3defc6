/*
 * Answers questions about a residence list by parsing its resource through KXRegionListFile. Both
 * public methods go through readList(), so they see the same parsing rules, and each call pays for
 * a fresh read.
 */
#include "Region/KXKTPrnPlusListManager.h"

#include "Region/KXRegionListFile.h"

namespace {

// This list is parsed with no options: no XInclude pass.
QList<KXRegionListFile::Residence> readList()
{
    return KXRegionListFile::availabilityResidences(KXRegionListFile::read(
        KXRegionListFile::resourcePath(QStringLiteral("KTPrnPlusList")), platform::XmlDocument::Mode::Plain));
}

} // namespace

QList<KXKTPrnPlusListResidenceMdl> KXKTPrnPlusListManager::residenceModels()
{
    QList<KXKTPrnPlusListResidenceMdl> models;
    // Entries are copied one for one in list order, so repeated residences stay and an empty list
    // gives an empty result.
    for (const KXRegionListFile::Residence &residence : readList())
        models.append(KXKTPrnPlusListResidenceMdl(residence.residenceID, residence.areaIDs));
    return models;
}

bool KXKTPrnPlusListManager::isAvailableResidence(const QString &residence, const QString &area)
{
    return KXRegionListFile::isListed(readList(), residence, area);
}
