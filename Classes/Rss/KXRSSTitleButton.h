#pragma once

#include "OBLXV2/UI/KXNormalButton.h"

#include <memory>

class KXRSSChannel;

// The left button of a news entry: the channel's title, with the premium mark for "FXP".
class KXRSSTitleButton : public KXNormalButton
{
public:
    explicit KXRSSTitleButton(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    std::shared_ptr<KXRSSChannel> channel() const { return m_channel; }
    void setChannel(const std::shared_ptr<KXRSSChannel> &channel);
    bool isFXP() const { return m_isFXP; }

private:
    std::shared_ptr<KXRSSChannel> m_channel;
    bool m_isFXP = false;
};
