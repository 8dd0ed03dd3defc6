/*
 * Answers questions about the cloud service list by parsing the bundled file on each call, then
 * either converting the entries to models or matching a region against them. An unreadable file
 * yields an empty list and the answer false.
 */
#include "Region/KXRZCOListManager.h"

#include "Region/KXRegionListFile.h"

namespace {

// This list is parsed with no options: no XInclude pass.
QList<KXRegionListFile::Residence> readList()
{
    return KXRegionListFile::availabilityResidences(KXRegionListFile::read(
        KXRegionListFile::resourcePath(QStringLiteral("RZCOList")), platform::XmlDocument::Mode::Plain));
}

} // namespace

QList<KXRZCOListResidenceMdl> KXRZCOListManager::residenceModels()
{
    QList<KXRZCOListResidenceMdl> models;
    for (const KXRegionListFile::Residence &residence : readList())
        models.append(KXRZCOListResidenceMdl(residence.residenceID, residence.areaIDs));
    return models;
}

bool KXRZCOListManager::isAvailableResidence(const QString &residence, const QString &area)
{
    return KXRegionListFile::isListed(readList(), residence, area);
}
