/*
 * Lays out a 400-wide dialog with the text filling the space above an optional button, whose click
 * ends the exec() loop that runModal() blocks in.
 */
#include "ListViewer/KXListViewerAlert.h"

#include "Platform/ModalSession.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace exhibo {

KXListViewerAlert::KXListViewerAlert(const QString &message, const QString &buttonText, int height, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("KXListViewerAlert"));
    setFixedSize(400, height);
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(message, this);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label, 1);
    // Without a caption m_button keeps its null default, so button() returns null.
    if (!buttonText.isEmpty()) {
        m_button = new QPushButton(buttonText, this);
        m_button->setDefault(true);
        connect(m_button, &QPushButton::clicked, this, [this] { accept(); });
        layout->addWidget(m_button, 0, Qt::AlignRight);
    }
}

QString KXListViewerAlert::message() const
{
    return m_label->text();
}

void KXListViewerAlert::runModal()
{
    // Lives on the stack around exec(), so the session ends once the dialog has closed.
    platform::ModalSession session;
    exec();
}

} // namespace exhibo
