#pragma once

#include <cstdint>

// The eco monitor's figures: three paper-saving values (printing, copying, other jobs), each kept
// within 0..65535, and what follows from them (CO2, totals, graph scales).
class KXEcoMonitorWinModel
{
public:
    static constexpr int32_t maxPaperValue = 65535;

    int32_t paperSavingPrintValue() const { return m_paperSavingPrintValue; }
    int32_t paperSavingCopyValue() const { return m_paperSavingCopyValue; }
    int32_t paperSavingEtcValue() const { return m_paperSavingEtcValue; }
    // Negative values become 0, values above 65535 become 65535.
    void setPaperSavingPrintValue(int64_t value) { m_paperSavingPrintValue = clamped(value); }
    void setPaperSavingCopyValue(int64_t value) { m_paperSavingCopyValue = clamped(value); }
    void setPaperSavingEtcValue(int64_t value) { m_paperSavingEtcValue = clamped(value); }

    int32_t co2ReductionPrintValue() const { return co2ReductionValue(m_paperSavingPrintValue); }
    int32_t co2ReductionCopyValue() const { return co2ReductionValue(m_paperSavingCopyValue); }
    int32_t co2ReductionEtcValue() const { return co2ReductionValue(m_paperSavingEtcValue); }
    int32_t paperSavingTotalValue() const;
    int32_t co2ReductionTotalValue() const;
    int32_t paperSavingMaxValue() const;
    int32_t co2ReductionMaxValue() const;

    // CO2 of one paper value (4.5 a sheet), computed in the order that gives the stored figures:
    // the value in single precision times 0.0045 and 1000 in double precision, the product back in
    // single precision, then its floor.
    static int32_t co2ReductionValue(int32_t paperValue);
    // The graph scale for the largest value: the first of 100, 1000, ..., 100000 above it, else
    // 1000000.
    static int32_t scaleForValue(int32_t largest);
    static int32_t clamped(int64_t value);

private:
    int32_t m_paperSavingPrintValue = 0;
    int32_t m_paperSavingCopyValue = 0;
    int32_t m_paperSavingEtcValue = 0;
};
