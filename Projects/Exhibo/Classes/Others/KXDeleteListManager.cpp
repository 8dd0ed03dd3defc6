/*
 * Builds a small XML command in memory with libxml2 and saves it at one fixed path, so a new
 * command replaces the one before. Both public writers go through writeCommand() and turn its
 * result into the path or a null string.
 */
#include "Others/KXDeleteListManager.h"

#include "Others/KXSystemUtility.h"

#include "Share/Classes/KXMainAppDefine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <libxml/tree.h>

#include <memory>

namespace exhibo {

namespace {
const xmlChar *x(const char *text)
{
    return reinterpret_cast<const xmlChar *>(text);
}
} // namespace

QString KXDeleteListManager::deleteFileSavePath()
{
    // The parts are joined without a separator, so the folder path has to end in a slash.
    return KXSystemUtility::cacheFolderPath() + KXMainAppDeleteListFileName;
}

QString KXDeleteListManager::writeDeleteList(const QString &workListFilePath)
{
    if (workListFilePath.isEmpty())
        return QString();
    const QString path = deleteFileSavePath();
    return writeCommand(QStringLiteral("delete"), workListFilePath, path) ? path : QString();
}

QString KXDeleteListManager::writeAllDeleteList()
{
    const QString path = deleteFileSavePath();
    // The null path makes writeCommand() leave out the fileInfo element, so the list stays empty.
    return writeCommand(QStringLiteral("deleteAll"), QString(), path) ? path : QString();
}

void KXDeleteListManager::cleanDeleteList()
{
    const QString path = deleteFileSavePath();
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

bool KXDeleteListManager::writeCommand(const QString &type, const QString &workListFilePath, const QString &filePath)
{
    if (filePath.isEmpty())
        return false;
    // Once the root is attached, the document owns the whole node tree, so each return below frees
    // it all.
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(xmlNewDoc(x("1.0")), xmlFreeDoc);
    if (!document)
        return false;
    xmlNodePtr command = xmlNewNode(nullptr, x("command"));
    xmlDocSetRootElement(document.get(), command);
    xmlNodePtr list = xmlNewChild(command, nullptr, x("fileInfoList"), nullptr);
    // libxml2 copies the value, so the temporary UTF-8 bytes need to last just for this call.
    xmlNewProp(list, x("type"), x(type.toUtf8().constData()));
    if (!workListFilePath.isNull()) {
        xmlNodePtr fileInfo = xmlNewChild(list, nullptr, x("fileInfo"), nullptr);
        // Attribute values are escaped by libxml2 on output ('&', '"', '<').
        xmlNewProp(fileInfo, x("path"), x(workListFilePath.toUtf8().constData()));
    }
    xmlChar *buffer = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(document.get(), &buffer, &size, "utf-8", 0);
    // The buffer stays null when the dump fails.
    if (!buffer)
        return false;
    const QByteArray bytes(reinterpret_cast<const char *>(buffer), size);
    // The text was copied into bytes above; the buffer is libxml2's and must be released with
    // xmlFree.
    xmlFree(buffer);

    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // QSaveFile writes to a temporary file until commit(), so a failed open or write leaves an
    // earlier command file untouched.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

} // namespace exhibo
