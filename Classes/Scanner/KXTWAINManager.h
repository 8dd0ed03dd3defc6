#pragma once

#include <QStringList>

// The scanner drivers of the machine's scanner service, for one listing: the models of the local
// scanners SANE reaches stand for the data-source product names.
class KXTWAINManager
{
public:
    // Also has the scanner service list again, so that the next listing is current.
    KXTWAINManager();

    // In the service's order; the last finished listing, so empty until the first one finished.
    QStringList productNames() const;
};
