/*
 * Gives a button the fixed geometry, colours and focus image of the news entries; only the caption
 * width comes from the caller.
 */
#include "Rss/KXRSSButtonLook.h"

#include "OBLXV2/UI/KXNormalButton.h"
#include "SystemUtilities/KXNSImageCategory.h"

void KXRSSButtonLook::apply(KXNormalButton *button, double textWidth)
{
    // 0.62745 times 255 is about 160 per channel.
    const QColor grey = QColor::fromRgbF(0.62745, 0.62745, 0.62745, 1.0);
    button->setIconFrame(QRectF(4, 30, 30, 30));
    button->setTextColor(grey);
    button->setAltTextColor(Qt::white);
    button->setPushTextColor(grey);
    button->setTextFontSize(11);
    button->setTextFrame(QRectF(39, 2, textWidth, 60));
    button->setTextAlignment(platform::TextAttributes::Left);
    const QImage focus = KXNSImageCategory::skinImageNamed(QStringLiteral("RSS_SELECT_R.png"));
    button->setAltBackground(focus);
    button->setPushBackground(focus);
    // Uses the bounds as they are now, so the button must have its size before this call.
    button->setBackgroundFrame(button->bounds());
}
