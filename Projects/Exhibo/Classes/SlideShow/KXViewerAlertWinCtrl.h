#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;

namespace exhibo {

// Lumora's small modal alert: a message and up to two buttons, answering 1000 for the first and
// 1001 for the second. Created per use, shown with showWindowWithMessage(), then read and dropped.
class KXViewerAlertWinCtrl : public QDialog
{
public:
    static constexpr int FirstButtonResult = 1000;
    static constexpr int SecondButtonResult = 1001;
    static constexpr int Width = 400;

    explicit KXViewerAlertWinCtrl(QWidget *parent = nullptr);

    // Titles the next button; a third title is ignored.
    void addButtonWithTitle(const QString &title);
    // Shows the panel application-modal at that height until a button is chosen.
    void showWindowWithMessage(const QString &message, qreal height);
    void localizeWithMessage(const QString &message);
    void setWindowHeight(qreal height);
    // As the first button.
    void closeAlertWindow();

    int result() const { return m_result; }
    QString message() const;
    const QList<QPushButton *> &buttons() const { return m_buttons; }
    int buttonCount() const { return m_buttonCount; }

private:
    void choose(int result);

    QLabel *m_label = nullptr;
    QList<QPushButton *> m_buttons;
    int m_buttonCount = 0;
    int m_result = 0;
};

} // namespace exhibo
