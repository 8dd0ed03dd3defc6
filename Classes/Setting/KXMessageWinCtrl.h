#pragma once

#include <QPointer>
#include <QVariantMap>

class QLabel;
class QWidget;

// The small waiting window shown while the start-up waits for scanner discovery. Its labels show
// the texts of the content dictionary by localisation key. The controller owns the window.
class KXMessageWinCtrl
{
public:
    KXMessageWinCtrl() = default;
    ~KXMessageWinCtrl();
    KXMessageWinCtrl(const KXMessageWinCtrl &) = delete;
    KXMessageWinCtrl &operator=(const KXMessageWinCtrl &) = delete;

    // Loads the window "MessageWin" and fills its texts.
    bool initWindowCtrl();
    // Sets the texts of "LOCAL200_Com_Name2" and "LOCAL2006021" as the content and centres the window.
    void windowDidLoad();

    QWidget *window() const { return m_window; }
    QVariantMap content() const { return m_content; }

private:
    void setContent(const QVariantMap &content);

    QPointer<QWidget> m_window;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_messageLabel;
    QVariantMap m_content;
};
