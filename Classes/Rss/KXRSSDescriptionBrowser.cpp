/*
 * Shows HTML with QTextBrowser's own navigation switched off and passes clicked links to
 * linkHandler.
 */
#include "Rss/KXRSSDescriptionBrowser.h"

KXRSSDescriptionBrowser::KXRSSDescriptionBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setUndoRedoEnabled(false);
    QObject::connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        // With no handler set, the click does nothing.
        if (linkHandler)
            linkHandler(url);
    });
}

QVariant KXRSSDescriptionBrowser::loadResource(int, const QUrl &)
{
    return QVariant();
}
