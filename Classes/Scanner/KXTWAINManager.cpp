/*
 * Each new object refreshes the shared scanner list; productNames() reads that list.
 */
#include "Scanner/KXTWAINManager.h"

#include "Platform/LocalScanners.h"

KXTWAINManager::KXTWAINManager()
{
    platform::LocalScanners::shared().refresh();
}

QStringList KXTWAINManager::productNames() const
{
    return platform::LocalScanners::shared().modelNames();
}
