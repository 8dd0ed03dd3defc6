#pragma once

#include "KXProgressBarModel.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVariantMap>
#include <QWidget>

namespace updater {

class KXProgressBarCtrlDelegate;

// The window "ProgressBar" that shows the download of the photo organiser's image: a bar that runs
// without measure until the size is known, the size text and a Cancel button. One at a time: the
// shared controller lives until its window closes.
class KXProgressBarCtrl : public QObject
{
public:
    // The one controller, made with its window on first use.
    static KXProgressBarCtrl *shareController();
    // The shared controller if there is one, without making it.
    static KXProgressBarCtrl *existingController();

    void openWindow();
    void closeWindow();
    void setMaxValue(quint64 maxValue);
    void addValue(quint64 value);
    void setValue(quint64 value);
    // Not owned.
    void setDelegate(KXProgressBarCtrlDelegate *delegate) { m_delegate = delegate; }

    // Closes the window, then tells the delegate.
    void cancelButton();

    QWidget *window() const { return m_window; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *sizeTextField() const { return m_sizeTextField; }
    QPushButton *cancelButtonControl() const { return m_cancelButton; }
    const KXProgressBarModel &model() const { return m_model; }
    // The localised texts by key, as the window shows them.
    QVariantMap localizedContent() const { return m_localizedCtrl; }

private:
    KXProgressBarCtrl();
    ~KXProgressBarCtrl() override;

    void initWindowCtrl();
    void awakeFromNib();
    void localize();
    void reset();
    void windowWillClose();
    void modelDidChange();

    QPointer<QWidget> m_window;
    QPointer<QProgressBar> m_progressBar;
    QPointer<QLabel> m_messageField;
    QPointer<QLabel> m_sizeTextField;
    QPointer<QPushButton> m_cancelButton;
    KXProgressBarModel m_model;
    QVariantMap m_localizedCtrl;
    KXProgressBarCtrlDelegate *m_delegate = nullptr;
    bool m_closed = false;
};

} // namespace updater
