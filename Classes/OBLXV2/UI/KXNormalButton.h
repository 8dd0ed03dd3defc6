#pragma once

#include "Platform/Control.h"
#include "Platform/TextAttributes.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <optional>

// The skinned button of both programs' windows: an icon per state (normal, rollover, pushed,
// disabled), a background and a caption colour per state (normal, rollover, pushed), an optional
// reflection under the icon, and its own press, release and hover handling. Owners and subclasses
// set its fields through the accessors named after them.
//
// A release sends the action only when the mouse is still inside the button, the press did not
// turn into a drag and `disable` is not set.
class KXNormalButton : public platform::Control
{
public:
    explicit KXNormalButton(const QRectF &frame = QRectF(), QObject *parent = nullptr);
    ~KXNormalButton() override;

    QImage icon() const { return m_icon; }
    // Rebuilds the reflection from the new icon while reflection is on.
    void setIcon(const QImage &icon);
    QImage altIcon() const { return m_altIcon; }
    void setAltIcon(const QImage &image) { m_altIcon = image; setNeedsDisplay(); }
    QImage pushIcon() const { return m_pushIcon; }
    void setPushIcon(const QImage &image) { m_pushIcon = image; setNeedsDisplay(); }
    QImage disableIcon() const { return m_disableIcon; }
    void setDisableIcon(const QImage &image) { m_disableIcon = image; setNeedsDisplay(); }
    QRectF iconFrame() const { return m_iconFrame; }
    void setIconFrame(const QRectF &frame) { m_iconFrame = frame; setNeedsDisplay(); }
    QImage background() const { return m_background; }
    void setBackground(const QImage &image) { m_background = image; setNeedsDisplay(); }
    QImage altBackground() const { return m_altBackground; }
    void setAltBackground(const QImage &image) { m_altBackground = image; setNeedsDisplay(); }
    QImage pushBackground() const { return m_pushBackground; }
    void setPushBackground(const QImage &image) { m_pushBackground = image; setNeedsDisplay(); }
    QRectF backgroundFrame() const { return m_backgroundFrame; }
    void setBackgroundFrame(const QRectF &frame) { m_backgroundFrame = frame; setNeedsDisplay(); }
    QImage reflectionImage() const { return m_reflectionImage; }
    void setReflectionImage(const QImage &image) { m_reflectionImage = image; setNeedsDisplay(); }
    bool reflection() const { return m_reflection; }
    void setReflection(bool reflection);
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; setNeedsDisplay(); }
    // An invalid colour is "none".
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; setNeedsDisplay(); }
    QColor altTextColor() const { return m_altTextColor; }
    void setAltTextColor(const QColor &color) { m_altTextColor = color; setNeedsDisplay(); }
    QColor pushTextColor() const { return m_pushTextColor; }
    void setPushTextColor(const QColor &color) { m_pushTextColor = color; setNeedsDisplay(); }
    QRectF textFrame() const { return m_textFrame; }
    void setTextFrame(const QRectF &frame) { m_textFrame = frame; setNeedsDisplay(); }
    double textFontSize() const { return m_textFontSize; }
    void setTextFontSize(double size) { m_textFontSize = size; setNeedsDisplay(); }
    bool textUnderline() const { return m_textUnderline; }
    void setUnderline(bool underline) { m_textUnderline = underline; setNeedsDisplay(); }
    uint textAlignment() const { return m_textAlignment; }
    void setTextAlignment(uint alignment) { m_textAlignment = alignment; setNeedsDisplay(); }
    bool enter() const { return m_enter; }
    void setEnter(bool enter) { m_enter = enter; setNeedsDisplay(); }
    bool push() const { return m_push; }
    void setPush(bool push) { m_push = push; setNeedsDisplay(); }
    bool drag() const { return m_drag; }
    void setDrag(bool drag) { m_drag = drag; setNeedsDisplay(); }
    bool disable() const { return m_disable; }
    void setDisable(bool disable) { m_disable = disable; setNeedsDisplay(); }
    // Not owned; cleared when the delegate goes away.
    QObject *delegate() const { return m_delegate; }
    void setDelegate(QObject *delegate) { m_delegate = delegate; }

    // What the current state shows (later rules win): rollover, then pushed, then disabled.
    QImage iconForCurrentState() const;
    QImage backgroundForCurrentState() const;
    QColor textColorForCurrentState() const;

    // The icon upside down, fading from 70 % at the icon's edge to nothing; null without an icon.
    QImage reflectionIcon() const;
    // The caption's attributes in the current state, or none when no caption is drawn.
    virtual std::optional<platform::TextAttributes> attributes() const;
    // The icon at half opacity, at the icon frame's size (the icon's own size when that is empty).
    QImage dragImage() const;

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    virtual void drawBackground(QPainter &painter, const QRectF &dirtyRect);
    virtual void drawImage(QPainter &painter, const QRectF &dirtyRect);
    virtual void drawText(QPainter &painter, const QRectF &dirtyRect);

    void mouseDown(const platform::MouseEvent &event) override;
    void mouseUp(const platform::MouseEvent &event) override;
    void mouseDragged(const platform::MouseEvent &event) override;
    void mouseEntered(const platform::MouseEvent &event) override;
    void mouseExited(const platform::MouseEvent &event) override;
    void setHidden(bool hidden) override;
    void updateTrackingAreas() override;
    bool acceptsFirstMouse(const platform::MouseEvent &event) const override;
    bool ignoreModifierKeysWhileDragging() const { return true; }

private:
    void initializeObject();
    // Draws an image into frame, or at the origin in its own size when frame is empty.
    static void drawInFrame(QPainter &painter, const QImage &image, const QRectF &frame);

    QImage m_icon;
    QImage m_altIcon;
    QImage m_pushIcon;
    QImage m_disableIcon;
    QRectF m_iconFrame;
    QImage m_background;
    QImage m_altBackground;
    QImage m_pushBackground;
    QRectF m_backgroundFrame;
    QImage m_reflectionImage;
    bool m_reflection = false;
    QString m_text;
    QColor m_textColor;
    QColor m_altTextColor;
    QColor m_pushTextColor;
    QRectF m_textFrame;
    double m_textFontSize = 12.0;
    bool m_textUnderline = false;
    uint m_textAlignment = platform::TextAttributes::Center;
    bool m_enter = false;
    bool m_push = false;
    bool m_drag = false;
    bool m_disable = false;
    QPointer<QObject> m_delegate;
};
