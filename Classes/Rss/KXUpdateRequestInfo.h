#pragma once

#include "Rss/KXRSSKeyChainInfo.h"

#include <QString>

#include <memory>

class MVURLDownload;

// One site still to fetch in a news run.
struct KXUpdateRequestInfo
{
    std::shared_ptr<MVURLDownload> downloadObject;
    QString providerType;
    QString siteId;
    QString siteUrl;
    KXRSSKeyChainInfo keyChain;
};
