// Downloaded news: the same bytes as a feed list, as a site feed and as a feed date.
#include "Rss/KXRSSChannel.h"
#include "Rss/KXRSSDateParser.h"
#include "Rss/KXRSSListProviderInfo.h"

#include "Platform/XmlDocument.h"

#include <QByteArray>
#include <QDateTime>

#include <cstddef>
#include <cstdint>

// The three parsers get the same bytes independently, so a refusal by one does not keep the others
// from running.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    KXRSSListProviderInfo::parseData(bytes, QStringLiteral("en"));

    const platform::XmlDocument document = platform::XmlDocument::fromData(bytes, platform::XmlDocument::Mode::Downloaded);
    if (!document.isNull()) {
        const QList<platform::XmlNode> channels = document.documentNode().nodesForXPath(QStringLiteral("/rss/channel"));
        if (!channels.isEmpty()) {
            // A fixed time instead of the clock makes an input give the same result on each
            // replay, even where the channel weighs item dates against it.
            const QDateTime now(QDate(2025, 6, 20), QTime(12, 0), Qt::UTC);
            if (const auto channel = KXRSSChannel::channelWithNode(channels.first(), QStringLiteral("ETC"), QStringLiteral("0"), now)) {
                for (const auto &item : channel->itemList()) {
                    if (KXRSSItem::isIllegalDate(item->pubDate()))
                        __builtin_trap(); // kept items always have a usable date
                }
            }
        }
    }

    // Longer inputs skip the date parser: 256 bytes are still tried, 257 are not. Bytes that are
    // not UTF-8 reach it as replacement characters.
    if (size <= 256) {
        if (const auto date = KXRSSDateParser::dateWithString(QString::fromUtf8(bytes))) {
            if (!date->isValid() || date->timeSpec() != Qt::UTC)
                __builtin_trap();
        }
    }
    return 0;
}
