#pragma once

class KXNormalButton;

// The look the two news entry buttons share: icon place, grey caption turning white on hover,
// 11-point text and the focus image behind a hovered entry.
namespace KXRSSButtonLook {

void apply(KXNormalButton *button, double textWidth);

} // namespace KXRSSButtonLook
