#pragma once

#include "Platform/XmlDocument.h"

#include <QString>

#include <optional>

// One site of a feed list: its number and the feed address for the run's language.
struct KXRSSListSiteInfo
{
    QString siteId;
    QString siteUrl;

    // Nullopt for a site without a number or without an address for the language (the first
    // url naming it exactly, else the last one marked "default").
    static std::optional<KXRSSListSiteInfo> siteWithNode(const platform::XmlNode &node, const QString &language);
};
