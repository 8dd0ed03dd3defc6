/*
 * Converts shortcut strips between buttons and the user defaults. Reading passes each stored value
 * through entryOf(), which turns malformed data into an entry with empty IDs instead of dropping
 * it, so positions are kept. Writing goes through entriesOfButtons(), which uses the same two
 * keys, so what save() stores can be read back.
 */
#include "Launcher/KXLauncherShortcutList.h"

#include "Define/KXDefine.h"
#include "Launcher/KXLauncherButton.h"
#include "Platform/UserDefaults.h"

#include <QVariantMap>

// The types are checked strictly: a number stored as an ID is refused although QVariant could
// convert it, and one bad ID empties both.
KXLauncherShortcutList::Entry KXLauncherShortcutList::entryOf(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap map = value.toMap();
    const QVariant appID = map.value(KXShortcutAppIDPrefKey);
    const QVariant funcID = map.value(KXShortcutFuncIDPrefKey);
    if (appID.typeId() != QMetaType::QString || funcID.typeId() != QMetaType::QString)
        return {};
    return {appID.toString(), funcID.toString()};
}

QList<KXLauncherShortcutList::Entry> KXLauncherShortcutList::storedEntries(const QString &key)
{
    const QVariantList list = platform::UserDefaults::standardUserDefaults().arrayForKey(key);
    QList<Entry> entries;
    for (qsizetype i = 0; i < list.size() && hasRoom(i); ++i)
        entries.append(entryOf(list.at(i)));
    return entries;
}

// An empty array also counts as stored, which tells a strip saved without buttons from one that
// was never saved.
bool KXLauncherShortcutList::isStored(const QString &key)
{
    return platform::UserDefaults::standardUserDefaults().objectForKey(key).typeId() == QMetaType::QVariantList;
}

QList<KXLauncherShortcutList::Entry> KXLauncherShortcutList::allStoredEntries(const QString &key)
{
    QList<Entry> entries;
    for (const QVariant &value : platform::UserDefaults::standardUserDefaults().arrayForKey(key))
        entries.append(entryOf(value));
    return entries;
}

// Both IDs must match exactly, case included. Asking for two empty IDs finds any malformed entry.
bool KXLauncherShortcutList::contains(const QList<Entry> &entries, const QString &appID, const QString &funcID)
{
    for (const Entry &entry : entries) {
        if (entry.appID == appID && entry.funcID == funcID)
            return true;
    }
    return false;
}

// Each pointer is dereferenced, so the list must not hold null.
QVariantList KXLauncherShortcutList::entriesOfButtons(const QList<KXLauncherButton *> &buttons)
{
    QVariantList list;
    for (const KXLauncherButton *button : buttons)
        list.append(QVariantMap{{KXShortcutAppIDPrefKey, button->appID()}, {KXShortcutFuncIDPrefKey, button->funcID()}});
    return list;
}

void KXLauncherShortcutList::save(const QList<KXLauncherButton *> &horizonal, const QList<KXLauncherButton *> &vertical)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(KXHorizonalShortcutListPrefKey, entriesOfButtons(horizonal));
    defaults.setObject(KXVerticalShortcutListPrefKey, entriesOfButtons(vertical));
    defaults.synchronize();
}
