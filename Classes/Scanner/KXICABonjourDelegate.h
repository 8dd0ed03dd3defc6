#pragma once

#include <QString>

// Told the model name ("mdl" of the TXT record) of each network scanner address found.
class KXICABonjourDelegate
{
public:
    virtual ~KXICABonjourDelegate() = default;
    virtual void findBonjourDevice(const QString &model) = 0;
};
