/*
 * Writes the picture list and one work list per work as XML, and carries out delete commands on
 * the work lists. KXMainAppDataManager supplies the target folders and names, so
 * ensureUserPresentation() belongs before the writers when the user has no "Presentation" yet. The
 * writers share writeXml() for the file and writeHeader() and writeInfoStart() for the common
 * elements. They check that the bundle's pictures exist before writing a list that names them.
 */
#include "Outside/Fernly/FernlyLists.h"

#include "Share/Classes/KXMainAppDataManager.h"
#include "Share/Classes/KXMainAppDefine.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"
#include "Share/Classes/KXShareDefine.h"

#include "Platform/Bundle.h"
#include "Platform/PropertyList.h"
#include "Platform/SystemRoot.h"
#include "Platform/XmlDocument.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <functional>

namespace {

// Pictures and works are numbered from 1, so these counts stand for picture1.jpg to picture3.jpg,
// and for work1.jpg and work2.jpg with their "_thumb" files. Raising a count needs the matching
// files in the bundle, or the writers return false.
constexpr int PictureCount = 3;
constexpr int WorkCount = 2;

// Goes into every info element as it stands; the names between percent signs are not filled in
// here.
const QString ItemOption = QStringLiteral("-f=\"PV\" -o=\"%OptionFilePath%\" -p=\"%printQueueName%\" -s=\"%scannerName%\"");

QString createTime()
{
    // The offset is fixed text, which is correct only because the time is taken in UTC.
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("+0000");
}

// The pictures painted at build time in the bundle's resources (FernlyPictures).
QString resourcePicture(const QString &name)
{
    return platform::Bundle::mainBundle().resourcePath() + QStringLiteral("/Pictures/") + name;
}

QString picturePath(int n)
{
    return resourcePicture(QStringLiteral("picture%1.jpg").arg(n));
}

QString workFilePath(int n, const QString &suffix)
{
    return resourcePicture(QStringLiteral("work%1%2.jpg").arg(n).arg(suffix));
}

// Creates the folder if needed, then lets body write the content between document start and end.
// QSaveFile puts the new file in place only at commit(), so a failure before that leaves an
// existing list untouched.
bool writeXml(const QString &path, const std::function<void(QXmlStreamWriter &)> &body)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    body(xml);
    xml.writeEndDocument();
    return file.commit();
}

void writeHeader(QXmlStreamWriter &xml)
{
    xml.writeTextElement(QStringLiteral("createTime"), createTime());
    xml.writeTextElement(QStringLiteral("formRevision"), QStringLiteral("1"));
}

// Leaves the info element open so that the caller can add children; each call needs a matching
// writeEndElement().
void writeInfoStart(QXmlStreamWriter &xml, int order, const QString &type, const QString &path)
{
    xml.writeStartElement(QStringLiteral("info"));
    xml.writeAttribute(QStringLiteral("displayOrder"), QString::number(order));
    xml.writeAttribute(QStringLiteral("type"), type);
    xml.writeTextElement(QStringLiteral("originalPath"), path);
    xml.writeTextElement(QStringLiteral("launchMainAppInfo"), ItemOption);
}

// Links resolved, so that a command cannot reach outside the folder through one.
bool isInside(const QString &path, const QString &folder)
{
    // canonicalFilePath() is empty for something that does not exist, so a missing file or folder
    // counts as not inside.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString base = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps a sibling out: with the folder "/x/lists", "/x/lists2/a.xml" does not
    // match.
    return !file.isEmpty() && !base.isEmpty() && file.startsWith(base + QLatin1Char('/'));
}

} // namespace

void FernlyLists::ensureUserPresentation()
{
    const QString path = platform::SystemRoot::resolve(KXMainAppUserPreferencePath);
    QVariantMap preferences = platform::PropertyList::readDictionary(path);
    // Any dictionary under this key is kept as it is, even one that lacks some of the entries
    // below.
    if (preferences.value(KXMainAppPresentationKey).typeId() == QMetaType::QVariantMap)
        return;
    const QString folder = QStringLiteral("~/Library/Application Support/Morva/Fernly/Presentation/");
    // Inserted into the dictionary just read, so the user's other preferences are written back
    // along with it.
    preferences.insert(KXMainAppPresentationKey, QVariantMap{
        {KXMainAppFolderPathPictureListKey, folder},
        {KXMainAppFolderPathWorkListKey, folder + QStringLiteral("WorkList/")},
        {KXMainAppFileNamePictureListKey, QStringLiteral("PictureList")},
        {KXMainAppFileNameWorkListKey, QStringLiteral("WorkList")},
    });
    QDir().mkpath(QFileInfo(path).absolutePath());
    platform::PropertyList::writeFile(path, preferences);
}

bool FernlyLists::writePictureList()
{
    const QString listPath = KXMainAppDataManager::imageListFilePath();
    if (listPath.isEmpty())
        return false;
    // All pictures are checked before the file is opened, so a missing one leaves the previous
    // list in place.
    for (int n = 1; n <= PictureCount; ++n) {
        if (!QFileInfo(picturePath(n)).isFile())
            return false;
    }
    return writeXml(listPath, [](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("imageList"));
        writeHeader(xml);
        for (int n = 1; n <= PictureCount; ++n) {
            writeInfoStart(xml, n, QStringLiteral("image"), picturePath(n));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    });
}

bool FernlyLists::writeWorkLists()
{
    const QString folder = KXMainAppDataManager::workListFolderPath();
    const QString listName = KXMainAppDataManager::workListFileName();
    if (folder.isEmpty() || listName.isNull())
        return false;
    // Each work gets a file of its own. A failure at the second work returns false but leaves the
    // first list written.
    for (int n = 1; n <= WorkCount; ++n) {
        if (!QFileInfo(workFilePath(n, QString())).isFile() || !QFileInfo(workFilePath(n, QStringLiteral("_thumb"))).isFile())
            return false;
        const bool written = writeXml(QDir(folder).filePath(workListFileName(listName, n)), [n](QXmlStreamWriter &xml) {
            xml.writeStartElement(QStringLiteral("workList"));
            writeHeader(xml);
            writeInfoStart(xml, n, QStringLiteral("work"), workFilePath(n, QString()));
            xml.writeAttribute(QStringLiteral("scenarioPriority"), QString::number(n));
            xml.writeTextElement(QStringLiteral("eventName"), QStringLiteral("Event %1").arg(n));
            xml.writeTextElement(QStringLiteral("personName"), QStringLiteral("Person %1").arg(n));
            xml.writeTextElement(QStringLiteral("workMonth"), createTime());
            xml.writeTextElement(QStringLiteral("thumbnailPath"), workFilePath(n, QStringLiteral("_thumb")));
            xml.writeStartElement(QStringLiteral("src"));
            // Every work names the same bundle pictures as its sources, numbered from 1 in display
            // order.
            for (int p = 1; p <= PictureCount; ++p) {
                writeInfoStart(xml, p, QStringLiteral("srcimage"), picturePath(p));
                xml.writeEndElement();
            }
            xml.writeEndElement(); // src
            xml.writeEndElement(); // info
            xml.writeEndElement(); // workList
        });
        if (!written)
            return false;
    }
    return true;
}

bool FernlyLists::carryOutDeleteCommand(const QString &commandFilePath)
{
    const QString folder = KXMainAppDataManager::workListFolderPath();
    const QString listName = KXMainAppDataManager::workListFileName();
    const platform::XmlDocument document = platform::XmlDocument::fromFile(commandFilePath, platform::XmlDocument::Mode::Plain);
    // Yields the command's single fileInfoList node, whose type attribute selects the action; a
    // file without that node is refused.
    const platform::XmlNode list = NodeValues::nodeForXPath(document.documentNode(), QStringLiteral("/command/fileInfoList"));
    if (!list || folder.isEmpty())
        return false;
    const QString type = list.attribute(QStringLiteral("type"));
    if (type == QLatin1String("deleteAll")) {
        bool removed = true;
        // Only files directly in the folder whose names start with the list name and end in ".xml"
        // are taken, so other files there stay.
        const QStringList names = QDir(folder).entryList({listName + QStringLiteral("*.xml")}, QDir::Files);
        // remove() stands before the && so that it runs for every file, even after one has failed;
        // the result is true only if all went, and also when there was nothing to delete.
        for (const QString &name : names)
            removed = QFile::remove(QDir(folder).filePath(name)) && removed;
        return removed;
    }
    if (type != QLatin1String("delete"))
        return false;
    const QString path = NodeValues::valueForXPath(list, QStringLiteral("fileInfo/@path"));
    // The path comes from the command file, so it must resolve to an existing regular file below
    // the work-list folder before anything is removed.
    if (path.isEmpty() || !isInside(path, folder) || !QFileInfo(path).isFile())
        return false;
    return QFile::remove(path);
}

QString FernlyLists::workListFileName(const QString &listName, int n)
{
    // The 4 is the length of ".xml". "WorkList" has 8 characters, so 15 - 8 - 4 leaves 3 digits
    // and work 1 becomes "WorkList001.xml". The minimum of 1 keeps the number in longer names:
    // from 11 characters on, the result exceeds 15.
    const qsizetype digits = qMax<qsizetype>(1, 15 - listName.size() - 4);
    return listName + QStringLiteral("%1").arg(n, int(digits), 10, QLatin1Char('0')) + QStringLiteral(".xml");
}
