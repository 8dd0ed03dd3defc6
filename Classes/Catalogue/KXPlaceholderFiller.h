#pragma once

#include <QList>
#include <QString>

#include <utility>

// Fills launch-parameter placeholders ("%printerName%" and the like).
class KXPlaceholderFiller
{
public:
    using Replacement = std::pair<QString, QString>; // placeholder, value (null: empty)

    // Every occurrence of each placeholder replaced (exact, case-sensitive) in one pass over the
    // text: an inserted value is never searched again, so a name that contains a placeholder stays
    // as it is. Where two placeholders start at one place, the earlier in the list wins.
    static QString fill(const QString &text, const QList<Replacement> &replacements);

    // The placeholders of the selected printer and scanner, in their fill order: printer name,
    // scanner name, printer driver name, scanner driver name, printer and scanner device ID, print
    // queue.
    static QList<Replacement> deviceReplacements();
};
