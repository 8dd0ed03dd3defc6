/*
 * Derives CO2 figures, totals and graph scales from the three stored paper values on each call;
 * nothing is cached, so a getter reflects the latest setter.
 */
#include "EcoMonitor/KXEcoMonitorWinModel.h"

#include <algorithm>
#include <cmath>

int32_t KXEcoMonitorWinModel::clamped(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, 0, maxPaperValue));
}

int32_t KXEcoMonitorWinModel::co2ReductionValue(int32_t paperValue)
{
    const float value = float(paperValue);
    // One sheet gives 4.5 and so 4, three give 13.5 and so 13.
    const float product = float(double(value) * 0.0045 * 1000);
    return int32_t(std::floor(product));
}

int32_t KXEcoMonitorWinModel::scaleForValue(int32_t largest)
{
    for (int32_t scale = 100; scale <= 100000; scale *= 10) {
        // The limit itself moves up a scale: 99 stays on 100, 100 goes to 1000.
        if (largest < scale)
            return scale;
    }
    return 1000000;
}

int32_t KXEcoMonitorWinModel::paperSavingTotalValue() const
{
    return m_paperSavingPrintValue + m_paperSavingCopyValue + m_paperSavingEtcValue;
}

int32_t KXEcoMonitorWinModel::co2ReductionTotalValue() const
{
    // Sums figures already floored: values 1, 1, 1 give 12, not the 13 of three sheets together.
    return co2ReductionPrintValue() + co2ReductionCopyValue() + co2ReductionEtcValue();
}

int32_t KXEcoMonitorWinModel::paperSavingMaxValue() const
{
    return scaleForValue(std::max({m_paperSavingPrintValue, m_paperSavingCopyValue, m_paperSavingEtcValue}));
}

int32_t KXEcoMonitorWinModel::co2ReductionMaxValue() const
{
    return scaleForValue(std::max({co2ReductionPrintValue(), co2ReductionCopyValue(), co2ReductionEtcValue()}));
}
