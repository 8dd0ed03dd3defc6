#pragma once

#include <QString>

// The organiser's files: the user's picture list and work lists in the places its user
// preferences name ("Presentation"; defaults written there first when missing), and the delete
// command file it is asked to carry out. Paths written into the lists are real file-system paths.
class FernlyLists
{
public:
    // Writes the user's "Presentation" into the user preferences when they hold none.
    static void ensureUserPresentation();

    // The picture list naming the three pictures of the bundle; false when one is missing or the
    // list cannot be written.
    static bool writePictureList();
    // Two works of the bundle, each with its own file, a thumbnail and the pictures as sources.
    static bool writeWorkLists();
    // The delete command file ("delete" one work list file of the work-list folder, or
    // "deleteAll" of them); false when it cannot be read or names a file outside that folder.
    static bool carryOutDeleteCommand(const QString &commandFilePath);

    // The work list file name of work n: the list name and n, 15 characters with ".xml".
    static QString workListFileName(const QString &listName, int n);
};
