#pragma once

#include <QHash>
#include <QString>

// Whether catalogue icons exist. A catalogue rebuild checks the same few icons for every function
// it reads; while a Scope is alive the answers are kept, so each icon is resolved and looked up
// once. Outside a scope every check goes to the disk.
class KXIconFileCache
{
public:
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        QHash<QString, bool> m_answers;
        QHash<QString, bool> *m_outer;
    };

    // Whether the icon name (KXAppStateInfo::iconFilePath) names a regular file.
    static bool isIconFile(const QString &iconName);
};
