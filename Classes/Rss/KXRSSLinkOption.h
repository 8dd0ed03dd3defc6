#pragma once

#include "Platform/XmlDocument.h"

#include <QString>

// "oblx:linkoption" of an item: the text added to the premium go-to-site address.
class KXRSSLinkOption
{
public:
    explicit KXRSSLinkOption(const platform::XmlNode &node);

    int check() const { return m_check; }
    QString param() const { return m_param; }

private:
    int m_check = 0;
    QString m_param;
};
