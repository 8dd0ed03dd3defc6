/*
 * Paints a button in layers, background first, then icon and reflection, then caption, each chosen
 * from the enter, push and disable flags. The mouse handlers change those flags and call display()
 * so that the look follows, and mouseUp() decides whether the action is sent. The reflection is a
 * kept image, rebuilt when the icon changes or reflection is switched on. Hover depends on a
 * tracking area, which updateTrackingAreas() replaces to match the bounds and visibility.
 */
#include "OBLXV2/UI/KXNormalButton.h"

#include "OBLXV2/UI/KXViewCategory.h"
#include "Platform/Window.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// The top of a reflection that stays empty.
constexpr int kReflectionGap = 20;
constexpr qreal kReflectionAlpha = 0.7;

} // namespace

KXNormalButton::KXNormalButton(const QRectF &frame, QObject *parent)
    : platform::Control(frame, parent)
{
    initializeObject();
}

KXNormalButton::~KXNormalButton()
{
    m_delegate = nullptr;
    removeTrackingArea();
}

// Leaves the rollover and pushed colours invalid, so the caption stays black in every state until
// they are set.
void KXNormalButton::initializeObject()
{
    m_textColor = Qt::black;
    m_textFontSize = 12.0;
    m_textAlignment = platform::TextAttributes::Center;
    m_textUnderline = false;
    m_reflection = false;
    m_enter = m_push = m_drag = m_disable = false;
}

void KXNormalButton::setIcon(const QImage &icon)
{
    m_icon = icon;
    // The kept reflection still shows the old icon. A null icon yields a null reflection, which
    // drawImage() skips.
    if (m_reflection)
        m_reflectionImage = reflectionIcon();
    setNeedsDisplay();
}

void KXNormalButton::setReflection(bool reflection)
{
    // Repeating the current value keeps the existing image, including one given through
    // setReflectionImage().
    if (reflection == m_reflection)
        return;
    m_reflection = reflection;
    m_reflectionImage = reflection && !m_icon.isNull() ? reflectionIcon() : QImage();
    setNeedsDisplay();
}

QImage KXNormalButton::iconForCurrentState() const
{
    QImage image = m_icon;
    // Without a normal icon nothing is shown, even when icons for the other states are set.
    if (m_icon.isNull())
        return image;
    // Each later match overwrites the earlier one: with enter and push both set the pushed icon
    // wins, but the rollover icon stays if there is no pushed one.
    if (!m_altIcon.isNull() && m_enter)
        image = m_altIcon;
    if (!m_pushIcon.isNull() && m_push)
        image = m_pushIcon;
    if (!m_disableIcon.isNull() && m_disable)
        image = m_disableIcon;
    return image;
}

// There is no disabled background, so a disabled button still shows its rollover and pushed ones.
QImage KXNormalButton::backgroundForCurrentState() const
{
    QImage image = m_background;
    if (m_background.isNull())
        return image;
    if (!m_altBackground.isNull() && m_enter)
        image = m_altBackground;
    if (!m_pushBackground.isNull() && m_push)
        image = m_pushBackground;
    return image;
}

// An invalid normal colour does not stop the other two from applying here, unlike with the images;
// attributes() asks for the result only when the normal colour is valid.
QColor KXNormalButton::textColorForCurrentState() const
{
    QColor color = m_textColor;
    if (m_altTextColor.isValid() && m_enter)
        color = m_altTextColor;
    if (m_pushTextColor.isValid() && m_push)
        color = m_pushTextColor;
    return color;
}

QImage KXNormalButton::reflectionIcon() const
{
    if (m_icon.isNull())
        return QImage();
    const int w = m_icon.width();
    const int h = m_icon.height();
    // Built y-down: row 0 is the edge that touches the icon, the bottom rows stay empty.
    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    // The fade covers all but the last 20 rows: an icon 128 pixels high fades over rows 0 to 107.
    // One of 20 rows or fewer gives a fully transparent image.
    const int fade = h - kReflectionGap;
    if (fade > 0) {
        QLinearGradient gradient(0, 0, 0, fade);
        gradient.setColorAt(0, QColor(0, 0, 0, qRound(255 * kReflectionAlpha)));
        gradient.setColorAt(1, QColor(0, 0, 0, 0));
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(0, 0, w, fade), gradient);
        // Source-in takes the flipped icon's pixels and scales them by the alpha of the gradient
        // already painted, so the gradient must come first. The rows past the fade have zero alpha
        // and stay empty.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.drawImage(0, 0, m_icon.mirrored(false, true));
    }
    return result;
}

std::optional<platform::TextAttributes> KXNormalButton::attributes() const
{
    // A size of zero or less turns the caption off, since drawText() returns when it gets no
    // attributes.
    if (m_textFontSize <= 0)
        return std::nullopt;
    platform::TextAttributes attributes;
    attributes.font = platform::TextAttributes::systemFont(m_textFontSize);
    attributes.alignment = m_textAlignment;
    // The underline is set only inside this branch, so it needs a valid normal colour as well as a
    // hover or press.
    if (m_textColor.isValid()) {
        attributes.foregroundColor = textColorForCurrentState();
        if (m_textUnderline && (m_push || m_enter))
            attributes.underlineStyle = 1;
    }
    return attributes;
}

QImage KXNormalButton::dragImage() const
{
    // The frame size is rounded to whole pixels after its empty test, so 0.4 by 10 becomes 0 by 10
    // and is caught by the check below.
    const QSize size = m_iconFrame.size().isEmpty() ? m_icon.size() : m_iconFrame.size().toSize();
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    platform::ViewNode::drawImage(painter, m_icon, QRectF(QPointF(0, 0), QSizeF(size)), 0.5);
    return image;
}

void KXNormalButton::drawInFrame(QPainter &painter, const QImage &image, const QRectF &frame)
{
    const QRectF target = frame.isEmpty() ? QRectF(QPointF(0, 0), QSizeF(image.size())) : frame;
    platform::ViewNode::drawImage(painter, image, target);
}

void KXNormalButton::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    drawBackground(painter, dirtyRect);
    drawImage(painter, dirtyRect);
    drawText(painter, dirtyRect);
}

void KXNormalButton::drawBackground(QPainter &painter, const QRectF &)
{
    if (!window())
        return;
    const QImage image = backgroundForCurrentState();
    if (!image.isNull())
        drawInFrame(painter, image, m_backgroundFrame);
}

void KXNormalButton::drawImage(QPainter &painter, const QRectF &)
{
    if (!window())
        return;
    const QImage image = iconForCurrentState();
    if (image.isNull())
        return;
    drawInFrame(painter, image, m_iconFrame);
    if (m_reflectionImage.isNull())
        return;
    // The reflection sits one icon height lower in y-up coordinates: an icon at y 30 to 50 puts it
    // at 10 to 30. It is scaled to this rectangle whichever state's icon is shown.
    QRectF below = m_iconFrame.isEmpty() ? QRectF(QPointF(0, 0), QSizeF(image.size())) : m_iconFrame;
    below.moveTop(below.top() - below.height());
    platform::ViewNode::drawImage(painter, m_reflectionImage, below);
}

void KXNormalButton::drawText(QPainter &painter, const QRectF &)
{
    if (!window() || m_text.isEmpty())
        return;
    const std::optional<platform::TextAttributes> attrs = attributes();
    if (!attrs)
        return;
    attrs->draw(painter, m_text, m_textFrame.isEmpty() ? bounds() : m_textFrame);
}

void KXNormalButton::mouseDown(const platform::MouseEvent &)
{
    m_push = true;
    m_drag = false;
    display();
}

void KXNormalButton::mouseUp(const platform::MouseEvent &)
{
    // The button is redrawn as released before the action runs. A disabled button also goes
    // through the pushed look; only its action is withheld.
    m_push = false;
    display();
    // The drag flag is cleared only after this test reads it. This class never sets it while
    // dragging, so it is true only if a subclass or a caller of setDrag() made it so.
    if (!m_drag && KXViewCategory::cursorInside(this, bounds()) && !m_disable && target() && !action().isEmpty())
        sendAction();
    m_drag = false;
    display();
}

void KXNormalButton::mouseDragged(const platform::MouseEvent &)
{
    // The base button neither drags nor has a drag threshold.
}

void KXNormalButton::mouseEntered(const platform::MouseEvent &)
{
    // Rollover does not start while a modal window is up; mouseExited() has no such test, so an
    // existing highlight can still be cleared.
    if (platform::Window::applicationHasModalWindow())
        return;
    m_enter = true;
    display();
}

void KXNormalButton::mouseExited(const platform::MouseEvent &)
{
    m_enter = false;
    display();
}

void KXNormalButton::setHidden(bool hidden)
{
    // Hiding also removes the tracking area, so the rollover flag is reset here instead of waiting
    // for mouseExited().
    if (hidden)
        m_enter = false;
    // The base must take the new state first, because updateTrackingAreas() reads isHidden().
    platform::Control::setHidden(hidden);
    updateTrackingAreas();
}

void KXNormalButton::updateTrackingAreas()
{
    // The old area goes first, so a hidden button or one without a superview ends up with none.
    removeTrackingArea();
    if (superview() && !isHidden())
        setTrackingArea(bounds());
    platform::Control::updateTrackingAreas();
}

bool KXNormalButton::acceptsFirstMouse(const platform::MouseEvent &) const
{
    return true;
}
