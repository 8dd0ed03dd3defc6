/*
 * Fills the two device names into an option text. Both names are escaped first; the option is then
 * copied from left to right, with each placeholder swapped for its escaped name.
 */
#include "Share/Classes/KXMainAppOptionText.h"

#include "Share/Classes/KXShareDefine.h"

QString KXMainAppOptionText::quotedValue(const QString &name)
{
    QString value;
    value.reserve(name.size());
    for (const QChar c : name) {
        // The backslash is escaped as well, since a name ending in one would otherwise escape the
        // closing quote of its value.
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            value += QLatin1Char('\\');
        value += c;
    }
    return value;
}

QString KXMainAppOptionText::optionWithDeviceNames(const QString &option, const QString &printQueueName,
                                                   const QString &scannerName)
{
    // One pass over the option, so that a name holding a placeholder is pasted as it is.
    const QString queue = quotedValue(printQueueName);
    const QString scanner = quotedValue(scannerName);
    QString text;
    text.reserve(option.size() + queue.size() + scanner.size());
    for (qsizetype i = 0; i < option.size();) {
        if (QStringView(option).sliced(i).startsWith(KXPrinterQueueNameRplTgtLbl)) {
            text += queue;
            i += KXPrinterQueueNameRplTgtLbl.size();
        } else if (QStringView(option).sliced(i).startsWith(KXScannerNameRplTgtLbl)) {
            text += scanner;
            i += KXScannerNameRplTgtLbl.size();
        } else {
            // No device placeholder starts here, so one character is copied; other placeholders,
            // such as %OptionFilePath%, pass through unchanged.
            text += option.at(i++);
        }
    }
    return text;
}
