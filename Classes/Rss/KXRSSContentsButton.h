#pragma once

#include "OBLXV2/UI/KXNormalButton.h"

#include <memory>

class KXRSSItem;

// The right button of a news entry: the item's date and title.
class KXRSSContentsButton : public KXNormalButton
{
public:
    explicit KXRSSContentsButton(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    std::shared_ptr<KXRSSItem> item() const { return m_item; }
    void setItem(const std::shared_ptr<KXRSSItem> &item);
    // "<medium date> <title>".
    static QString textForItem(const KXRSSItem &item);

private:
    std::shared_ptr<KXRSSItem> m_item;
};
