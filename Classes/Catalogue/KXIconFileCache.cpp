/*
 * Answers whether an icon name leads to a regular file, from the answers of the innermost scope on
 * this thread or, without one, from the disk. Scopes nest: each remembers the pointer it found and
 * puts it back, so they must end in reverse order on the thread that made them.
 */
#include "Catalogue/KXIconFileCache.h"

#include "Catalogue/KXAppStateInfo.h"

#include <QFileInfo>

namespace {

// The answers of the innermost live scope; scopes belong to the thread that rebuilds.
thread_local QHash<QString, bool> *currentAnswers = nullptr;

bool checkIconFile(const QString &iconName)
{
    const QString path = KXAppStateInfo::iconFilePath(iconName);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

KXIconFileCache::Scope::Scope()
    : m_outer(currentAnswers)
{
    currentAnswers = &m_answers;
}

KXIconFileCache::Scope::~Scope()
{
    currentAnswers = m_outer;
}

bool KXIconFileCache::isIconFile(const QString &iconName)
{
    if (!currentAnswers)
        return checkIconFile(iconName);
    const auto found = currentAnswers->constFind(iconName);
    if (found != currentAnswers->cend())
        return *found;
    // Negative answers are kept as well, so an icon added during a scope stays unfound until the
    // scope ends.
    const bool answer = checkIconFile(iconName);
    currentAnswers->insert(iconName, answer);
    return answer;
}
