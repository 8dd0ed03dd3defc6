#include "Region/KXRegionListFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

// Any bytes as a region list file, read the way the region managers read it (XInclude beside the
// file): reading, the residence rules and the language query never fault, and a language code
// enters a query only as a plain tag.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("WResList"));
    // The first line is the language code tried, the rest the file.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = bytes.indexOf('\n');
    const QString language = QString::fromUtf8(newline < 0 ? QByteArray() : bytes.left(newline));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(newline < 0 ? bytes : bytes.mid(newline + 1));
    file.close();

    const platform::XmlDocument document = KXRegionListFile::read(path, platform::XmlDocument::Mode::Catalogue);
    const QList<KXRegionListFile::Residence> residences = KXRegionListFile::availabilityResidences(document);
    for (const KXRegionListFile::Residence &residence : residences) {
        for (const QString &area : residence.areaIDs)
            (void)KXRegionListFile::isListed(residences, residence.residenceID, area);
    }
    const QString query = KXRegionListFile::nameXPath(language);
    if (!query.isNull() && (language.contains(QLatin1Char('\'')) || language.contains(QLatin1Char(']'))))
        std::abort();
    if (!document.isNull() && !query.isNull())
        (void)document.rootElement().nodesForXPath(query);
    return 0;
}
