/*
 * Replaces placeholders in a text in one pass from left to right, and gathers the values for the
 * selected printer and scanner from the user defaults and the installation data. The list from
 * deviceReplacements() has the form fill() takes, and it reflects the selection at the time of the
 * call.
 */
#include "Catalogue/KXPlaceholderFiller.h"

#include "Define/KXDefine.h"
#include "Devices/KXInstallInfoManager.h"

#include "Platform/UserDefaults.h"

QString KXPlaceholderFiller::fill(const QString &text, const QList<Replacement> &replacements)
{
    if (text.isEmpty())
        return text;
    QString filled;
    qsizetype position = 0;
    for (;;) {
        qsizetype found = -1;
        const Replacement *chosen = nullptr;
        for (const Replacement &replacement : replacements) {
            // An empty placeholder would be found at the current position with length 0, and the
            // loop would never move on.
            if (replacement.first.isEmpty())
                continue;
            const qsizetype index = text.indexOf(replacement.first, position);
            // The strict comparison keeps the earlier list entry when two placeholders start at
            // the same index.
            if (index >= 0 && (found < 0 || index < found)) {
                found = index;
                chosen = &replacement;
            }
        }
        if (!chosen)
            break;
        filled += QStringView(text).mid(position, found - position);
        filled += chosen->second;
        // The search goes on behind the placeholder in the source text. With "%a%" standing for
        // "x", "1%a%2" is found at 1, "1" and "x" are added, the position becomes 4, and "2"
        // follows as the rest.
        position = found + chosen->first.size();
    }
    filled += QStringView(text).mid(position);
    return filled;
}

QList<KXPlaceholderFiller::Replacement> KXPlaceholderFiller::deviceReplacements()
{
    const platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    const QString queue = defaults.stringForKey(KXPrinterQueueNamePrefKey);
    const QString scanner = defaults.stringForKey(KXScannerSettingPrefKey);
    return {
        {KXPrinterNameRplTgtLbl, KXInstallInfoManager::friendlyNameWithQueueID(queue)},
        {KXScannerNameRplTgtLbl, scanner},
        {KXPrinterDriverNameRplTgtLbl, KXInstallInfoManager::driverNameWithQueueID(queue)},
        {KXScannerDriverNameRplTgtLbl, scanner},
        {KXPrinterDeviceIDRplTgtLbl, defaults.stringForKey(KXPrinterDeviceIDPrefKey)},
        {KXScannerDeviceIDRplTgtLbl, defaults.stringForKey(KXScannerDeviceIDPrefKey)},
        {KXPrinterQueueNameRplTgtLbl, queue},
    };
}
