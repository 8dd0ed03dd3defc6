#pragma once

#include <QString>

// Filling the photo organiser's option texts, whose values stand in double quotes
// (-p="<queue>"). A pasted name is escaped so that it stays inside its quotes.
class KXMainAppOptionText
{
public:
    KXMainAppOptionText() = delete;

    // The name with '\' and '"' escaped by a '\'; the empty string for a null name.
    static QString quotedValue(const QString &name);
    // The option with every "%printQueueName%" and "%scannerName%" replaced by the escaped names.
    static QString optionWithDeviceNames(const QString &option, const QString &printQueueName,
                                         const QString &scannerName);
};
