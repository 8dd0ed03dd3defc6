#pragma once

#include <QString>

namespace exhibo {

// The delete command file "workconfiglist.xml" in Lumora's cache folder, which the organiser
// carries out for "DeletePR": <command><fileInfoList type="delete|deleteAll"><fileInfo path=".."/>.
class KXDeleteListManager
{
public:
    KXDeleteListManager() = delete;

    static QString deleteFileSavePath();
    // A "delete" command for the work list file; the command file's path, null without a path or
    // when the write failed.
    static QString writeDeleteList(const QString &workListFilePath);
    // A "deleteAll" command; the command file's path, null when the write failed.
    static QString writeAllDeleteList();
    // Removes the command file when it exists.
    static void cleanDeleteList();

private:
    // The document ("1.0", "utf-8", not indented), written atomically after the folder is made.
    static bool writeCommand(const QString &type, const QString &workListFilePath, const QString &filePath);
};

} // namespace exhibo
