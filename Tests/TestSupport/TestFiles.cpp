/*
 * Mirrors a folder by walking its files and copying them one by one to the same relative place.
 */
#include "Tests/TestSupport/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy refuses an existing target, so that goes first.
        QFile::remove(target);
        QFile::copy(file, target);
    }
}
