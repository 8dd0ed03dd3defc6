/*
 * Loads the named residences and areas from a file and picks the pair to show for a stored region.
 * Reading replaces the list, format and version; the lookups then scan the list in file order and
 * hand out shared pointers to constant entries, so an entry already handed out outlives a later
 * reload. Names are resolved during the read for the interface language of that moment, so a
 * language change shows only after another read.
 */
#include "Region/KXResidenceInfoManager.h"

#include "Define/KXDefine.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"
#include "Region/KXRegionListFile.h"
#include "SystemUtilities/KXSystemUtility.h"

#include "Platform/SystemRoot.h"

namespace {

// The ID and the two names of a residence or an area element.
struct NamedEntry
{
    QString id;
    QString name;
    QString enName;
};

NamedEntry readNamedEntry(const platform::XmlNode &node, const QString &languageXPath, const QString &enXPath)
{
    NamedEntry entry;
    entry.id = NodeValues::valueForXPath(node, QStringLiteral("./@id"));
    // There is no query when the interface language code is not a plain tag; the name then stays
    // null, while the ID and the English name are still read.
    if (!languageXPath.isNull())
        entry.name = NodeValues::valueForXPath(node, languageXPath);
    entry.enName = NodeValues::valueForXPath(node, enXPath);
    return entry;
}

} // namespace

void KXResidenceInfoManager::readResidenceInfoFromPath(const QString &path)
{
    // Emptied before the read, so a failed one leaves nothing from the former file.
    m_format.clear();
    m_version.clear();
    m_residenceList.clear();

    const platform::XmlDocument document =
        KXRegionListFile::read(platform::SystemRoot::resolve(path), platform::XmlDocument::Mode::Catalogue);
    if (document.isNull())
        return;
    const platform::XmlNode root = NodeValues::nodeForXPath(document.documentNode(), QStringLiteral("/residence_inf"));
    // With a different root element, format and version stay empty, and the residence query below,
    // which starts at the same element, finds nothing.
    if (root) {
        m_format = NodeValues::valueForXPath(root, QStringLiteral("format"));
        m_version = NodeValues::valueForXPath(root, QStringLiteral("version"));
    }

    const QString languageXPath = KXRegionListFile::nameXPath(KXSystemUtility::languageCode());
    const QString enXPath = KXRegionListFile::nameXPath(KXEnglishLangName);
    const QList<platform::XmlNode> residences =
        document.documentNode().nodesForXPath(QStringLiteral("/residence_inf/residence_set/residence"));
    for (const platform::XmlNode &residenceNode : residences) {
        QList<KXResidenceAreaInfoPtr> areas;
        for (const platform::XmlNode &areaNode : residenceNode.nodesForXPath(QStringLiteral("area_set/area"))) {
            const NamedEntry area = readNamedEntry(areaNode, languageXPath, enXPath);
            areas.append(std::make_shared<KXResidenceAreaInfo>(area.id, area.name, area.enName));
        }
        const NamedEntry residence = readNamedEntry(residenceNode, languageXPath, enXPath);
        m_residenceList.append(
            std::make_shared<KXResidenceInfo>(residence.id, residence.name, residence.enName, areas));
    }
}

KXResidenceInfoPtr KXResidenceInfoManager::residenceWithID(const QString &residenceID) const
{
    // Without this check an empty ID would match a residence whose own ID is empty.
    if (residenceID.isEmpty())
        return nullptr;
    for (const KXResidenceInfoPtr &residence : m_residenceList) {
        if (residence->residenceID() == residenceID)
            return residence;
    }
    return nullptr;
}

KXResidenceInfoPtr KXResidenceInfoManager::residenceWithName(const QString &residenceName) const
{
    if (residenceName.isEmpty())
        return nullptr;
    for (const KXResidenceInfoPtr &residence : m_residenceList) {
        if (residence->residenceName() == residenceName)
            return residence;
    }
    return nullptr;
}

KXResidenceAreaInfoPtr KXResidenceInfoManager::residenceAreaInfoWithAreaID(const QString &areaID) const
{
    // An area ID that occurs in several residences resolves to the first of them. An empty ID ends
    // in null because each residence rejects it.
    for (const KXResidenceInfoPtr &residence : m_residenceList) {
        if (KXResidenceAreaInfoPtr area = residence->residenceAreaInfoWithAreaID(areaID))
            return area;
    }
    return nullptr;
}

void KXResidenceInfoManager::getDisplayResidenceInfo(KXResidenceInfoPtr *residenceInfo,
                                                     KXResidenceAreaInfoPtr *areaInfo, const QString &residenceID,
                                                     const QString &areaID) const
{
    // The area is sought in all residences, not just the one found, so a known residence and an
    // area belonging to another are both returned as they are.
    KXResidenceInfoPtr residence = residenceWithID(residenceID);
    KXResidenceAreaInfoPtr area = residenceAreaInfoWithAreaID(areaID);
    // Searches again to learn which residence owns the area. The order is the same as in the area
    // lookup, so the candidate found is the one that supplied it.
    if (!residence && area) {
        for (const KXResidenceInfoPtr &candidate : m_residenceList) {
            if (candidate->isAreaID(areaID)) {
                residence = candidate;
                break;
            }
        }
    } else if (!residence && !m_residenceList.isEmpty()) {
        residence = m_residenceList.first();
        // The first residence may have no such area; the area then stays null.
        area = residence->residenceAreaInfoWithAreaID(KXOthersAreaID);
    } else if (residence && !area) {
        area = residence->residenceAreaInfoWithAreaID(KXOthersAreaID);
    }
    // Either output pointer may be null when the caller wants only the other.
    if (residenceInfo)
        *residenceInfo = residence;
    if (areaInfo)
        *areaInfo = area;
}
