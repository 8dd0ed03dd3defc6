#pragma once

#include "Platform/ViewNode.h"

#include <QStringList>

#include <array>
#include <cstdint>

// The eco monitor's six-digit counter: one skin image per digit, the leading unused places hidden.
class KXEcoMonitorNumView : public platform::ViewNode
{
public:
    static constexpr uint32_t maxNumber = 999999;

    explicit KXEcoMonitorNumView(const QRectF &frame = QRectF(), QObject *parent = nullptr);

    uint32_t number() const { return m_number; }
    // Shows n (999999 at most).
    void updateNumber(uint32_t n);
    // The digit view of a place, 0 the leftmost.
    platform::ViewNode *digitView(int place) const { return m_numberImages.at(size_t(place)); }
    // The digit of each place while shown, -1 while hidden (the image drawn is that digit's).
    int shownDigit(int place) const { return m_shownDigits.at(size_t(place)); }

    // The number of decimal digits of n (1 for 0).
    static int figuresNumberWithValue(uint32_t n);
    // Digit k of n counted from 1 at the units; 0 for k 0 or beyond n's digits.
    static int figuresValue(uint32_t n, int k);

private:
    uint32_t m_number = 0;
    std::array<platform::ViewNode *, 6> m_numberImages{};
    std::array<int, 6> m_shownDigits{};
    QStringList m_numberImageNameList;
};
