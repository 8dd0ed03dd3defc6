#pragma once

#include "Platform/XmlDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

// Reading rules shared by the region lists.
class KXRegionListFile
{
public:
    // One residence of an availability list ("/rtl_inf/residence_set/residence").
    struct Residence
    {
        QString residenceID;
        QStringList areaIDs;
    };

    // A list file read as UTF-8 text and parsed in the given mode; a null document when the file
    // cannot be read, is not UTF-8 or is not well-formed.
    static platform::XmlDocument read(const QString &path, platform::XmlDocument::Mode mode);
    // Path of a resource of the main bundle.
    static QString resourcePath(const QString &name);

    // The residences of an availability list in file order, each with the non-null IDs of its areas.
    static QList<Residence> availabilityResidences(const platform::XmlDocument &document);
    // YES when one of the area IDs is the area ID or "DEFAULT"; NO for a null or empty area ID.
    static bool listsArea(const QStringList &areaIDs, const QString &areaID);
    // YES when a residence of exactly that ID (never "DEFAULT" for it) lists the area; every
    // residence of that ID is tried. NO for a null or empty residence ID.
    static bool isListed(const QList<Residence> &residences, const QString &residenceID, const QString &areaID);

    // A plain language tag ("EN", "ja", "zh-Hans", "pt_BR"): letters, then letter-or-digit parts
    // after "-" or "_". Only such a tag is formatted into an XPath query.
    static bool isLanguageTag(const QString &code);
    // "name_set/name[@lang='<code>']", or a null string when the code is not a plain tag.
    static QString nameXPath(const QString &languageCode);

    static const QString defaultID; // "DEFAULT"
};
