#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace exhibo {

// The list viewer's message window: a text, and an OK button unless it is the "please wait" panel,
// at the height the caller gives.
class KXListViewerAlert : public QDialog
{
public:
    // buttonText empty: no button (the panel is closed by its owner).
    KXListViewerAlert(const QString &message, const QString &buttonText, int height, QWidget *parent = nullptr);

    QString message() const;
    QPushButton *button() const { return m_button; }

    // Shows it application-modal in a modal session until its button is pressed.
    void runModal();

private:
    QLabel *m_label = nullptr;
    QPushButton *m_button = nullptr;
};

} // namespace exhibo
