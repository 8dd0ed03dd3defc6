#pragma once

#include <QTextBrowser>

#include <functional>

// The description view: an item's HTML shown as text. It loads nothing (no images, no style
// sheets, from the network or from files), runs no scripts, offers no context menu and never
// follows a link itself: a click hands the address to linkHandler.
class KXRSSDescriptionBrowser : public QTextBrowser
{
public:
    explicit KXRSSDescriptionBrowser(QWidget *parent = nullptr);

    std::function<void(const QUrl &)> linkHandler;

    QVariant loadResource(int type, const QUrl &name) override;
};
