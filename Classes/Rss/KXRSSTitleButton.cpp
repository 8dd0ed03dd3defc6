/*
 * Shows a channel's title on a button and picks the icon by provider; setChannel changes channel,
 * flag, icon and text together so they agree.
 */
#include "Rss/KXRSSTitleButton.h"

#include "Define/KXDefine.h"
#include "Rss/KXRSSButtonLook.h"
#include "Rss/KXRSSChannel.h"
#include "SystemUtilities/KXNSImageCategory.h"

KXRSSTitleButton::KXRSSTitleButton(const QRectF &frame, QObject *parent)
    : KXNormalButton(frame, parent)
{
    KXRSSButtonLook::apply(this, 80);
    setIcon(KXNSImageCategory::skinImageNamed(QStringLiteral("RSS_LINK_WEB_N.png")));
}

// A null channel clears the text and brings back the web icon, as for an unused row.
void KXRSSTitleButton::setChannel(const std::shared_ptr<KXRSSChannel> &channel)
{
    m_channel = channel;
    m_isFXP = channel && channel->providerType() == KXRSSRedirectContentsNameOfFXP;
    setIcon(KXNSImageCategory::skinImageNamed(m_isFXP ? QStringLiteral("RSS_LINK_FXP_N.png")
                                                      : QStringLiteral("RSS_LINK_WEB_N.png")));
    setText(channel ? channel->title() : QString());
}
