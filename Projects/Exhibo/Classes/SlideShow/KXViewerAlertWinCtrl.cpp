/*
 * Runs a small modal question: a message over two push buttons that exist from construction but
 * stay hidden until titled. Callers title the buttons first, then showWindowWithMessage() blocks
 * in exec() until choose() stores the answer and ends the dialog. The answer is read from m_result
 * afterwards, which starts at 0 and is written only in choose().
 */
#include "SlideShow/KXViewerAlertWinCtrl.h"

#include "Platform/ModalSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace exhibo {

KXViewerAlertWinCtrl::KXViewerAlertWinCtrl(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("KXViewerAlertWinCtrl"));
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // The lambda captures its own result by value, so the position in m_buttons fixes the answer:
    // index 0 gives 1000, index 1 gives 1001.
    for (int result : {FirstButtonResult, SecondButtonResult}) {
        auto *button = new QPushButton(this);
        button->setHidden(true);
        connect(button, &QPushButton::clicked, this, [this, result] { choose(result); });
        row->addWidget(button);
        m_buttons.append(button);
    }
    m_buttons.first()->setDefault(true);
    layout->addLayout(row);
    localizeWithMessage(QString());
    setFixedSize(Width, 170);
}

void KXViewerAlertWinCtrl::addButtonWithTitle(const QString &title)
{
    // m_buttonCount is both the number of titled buttons and the index of the next one.
    if (m_buttonCount >= m_buttons.size())
        return;
    QPushButton *button = m_buttons.at(m_buttonCount++);
    button->setText(title);
    button->setHidden(false);
}

void KXViewerAlertWinCtrl::localizeWithMessage(const QString &message)
{
    m_label->setText(message);
}

QString KXViewerAlertWinCtrl::message() const
{
    return m_label->text();
}

void KXViewerAlertWinCtrl::setWindowHeight(qreal height)
{
    setFixedSize(Width, qRound(height));
}

void KXViewerAlertWinCtrl::showWindowWithMessage(const QString &message, qreal height)
{
    localizeWithMessage(message);
    setWindowHeight(height);
    // Lives in this scope so that it spans the whole of exec().
    platform::ModalSession session;
    exec();
}

void KXViewerAlertWinCtrl::closeAlertWindow()
{
    choose(FirstButtonResult);
}

void KXViewerAlertWinCtrl::choose(int result)
{
    // Stored before done(), which emits the finished signals, so a slot reading result() already
    // gets the new answer.
    m_result = result;
    done(result);
}

} // namespace exhibo
