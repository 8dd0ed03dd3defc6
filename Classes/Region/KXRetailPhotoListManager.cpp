/*
 * Loads the regions of the retail photo list from a file and matches a region against them. Each
 * read replaces the former list, and a null document gives no residences, so later questions are
 * answered false.
 */
#include "Region/KXRetailPhotoListManager.h"

#include "Region/KXRegionListFile.h"

#include "Platform/SystemRoot.h"

void KXRetailPhotoListManager::readResidenceInfoFromPath(const QString &path)
{
    m_residenceList.clear();
    const platform::XmlDocument document =
        KXRegionListFile::read(platform::SystemRoot::resolve(path), platform::XmlDocument::Mode::Catalogue);
    for (const KXRegionListFile::Residence &residence : KXRegionListFile::availabilityResidences(document))
        m_residenceList.append(KXRetailPhotoResidenceInfo(residence.residenceID, residence.areaIDs));
}

bool KXRetailPhotoListManager::isDisplayWithResidenceID(const QString &residenceID, const QString &areaID) const
{
    if (residenceID.isEmpty() || areaID.isEmpty())
        return false;
    for (const KXRetailPhotoResidenceInfo &residence : m_residenceList) {
        // A matching residence without the area does not end the search, so a later entry of the
        // same ID can still answer.
        if (residence.residenceID() == residenceID && KXRegionListFile::listsArea(residence.areaIDList(), areaID))
            return true;
    }
    return false;
}
