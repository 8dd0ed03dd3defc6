#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace updater {

// What the progress window shows: bytes received against the image's size, a bar without measure
// until the size is known, and the size text. The window follows every change through the observer.
class KXProgressBarModel
{
public:
    bool isConnection() const { return m_isConnection; }
    std::optional<quint64> value() const { return m_value; }
    std::optional<qint64> minValue() const { return m_minValue; }
    std::optional<qint64> maxValue() const { return m_maxValue; }

    void setIsConnection(bool isConnection);
    void setValue(quint64 value);
    void setMinValue(qint64 minValue);
    void setMaxValue(qint64 maxValue);

    // Both: in use and no positive total yet.
    bool isIndeterminateProgressBar() const;
    bool isAnimationProgressBar() const { return isIndeterminateProgressBar(); }
    // "LOCAL0342" with the received and the total megabytes; empty until a total is given.
    QString sizeString() const;

    // Megabytes (2^20 bytes) of a byte count, in single precision: "0.1" for anything up to a tenth,
    // one cut decimal below 10, whole megabytes up to 998, and "999" from 999 MB on.
    static QString stringValueWithNumber(quint64 bytes);

    void setObserver(std::function<void()> observer) { m_observer = std::move(observer); }

private:
    void changed();

    bool m_isConnection = false;
    std::optional<quint64> m_value;
    std::optional<qint64> m_minValue;
    std::optional<qint64> m_maxValue;
    std::function<void()> m_observer;
};

} // namespace updater
