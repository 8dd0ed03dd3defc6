/*
 * Shows a news item on a button whose caption is the item's local date and title, and keeps the
 * item so that it can be had back from the button.
 */
#include "Rss/KXRSSContentsButton.h"

#include "Rss/KXRSSButtonLook.h"
#include "Rss/KXRSSItem.h"
#include "SystemUtilities/KXNSImageCategory.h"

#include <QLocale>

KXRSSContentsButton::KXRSSContentsButton(const QRectF &frame, QObject *parent)
    : KXNormalButton(frame, parent)
{
    KXRSSButtonLook::apply(this, 435);
    setIcon(KXNSImageCategory::skinImageNamed(QStringLiteral("RSS_INFO_N.png")));
}

void KXRSSContentsButton::setItem(const std::shared_ptr<KXRSSItem> &item)
{
    m_item = item;
    setText(item ? textForItem(*item) : QString());
}

QString KXRSSContentsButton::textForItem(const KXRSSItem &item)
{
    // The medium date style: abbreviated month, day and year.
    const QString date = QLocale().toString(item.pubDate().toLocalTime().date(), QStringLiteral("MMM d, yyyy"));
    // Both arguments go in at once, so a %1 inside a title stays as written.
    return QStringLiteral("%1 %2").arg(date, item.title());
}
