#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class KXLauncherButton;

// The lasting form of the launcher's shortcut strips ("VerticalShortcutList" and
// "HorizonalShortcutList": arrays of {"AppID", "FuncID"}) and the one rule of how many a strip holds.
class KXLauncherShortcutList
{
public:
    struct Entry
    {
        QString appID;
        QString funcID;
    };

    static constexpr int MaximumCount = 8;
    // Whether a strip of count shortcuts takes one more.
    static bool hasRoom(qsizetype count) { return count < MaximumCount; }

    // The first eight entries stored under the key, in order; an entry without both IDs (or that
    // is no dictionary) comes back with empty IDs, so that it still counts towards the eight.
    static QList<Entry> storedEntries(const QString &key);
    // Whether the key holds an array at all.
    static bool isStored(const QString &key);
    // Every stored entry of the key, as a list of IDs.
    static QList<Entry> allStoredEntries(const QString &key);
    static bool contains(const QList<Entry> &entries, const QString &appID, const QString &funcID);

    // The stored form of a strip's buttons, in list order.
    static QVariantList entriesOfButtons(const QList<KXLauncherButton *> &buttons);
    // Writes both lists (also when empty) and synchronises the defaults.
    static void save(const QList<KXLauncherButton *> &horizonal, const QList<KXLauncherButton *> &vertical);

private:
    static Entry entryOf(const QVariant &value);
};
