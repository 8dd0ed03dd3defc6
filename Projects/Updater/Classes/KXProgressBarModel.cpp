/*
 * Holds the numbers behind the progress window and turns them into its size text. Each setter
 * stores its value and calls the observer, even when the value is the same as before. The two
 * derived answers, whether the bar has a measure and what the text says, are worked out from the
 * stored values on each request.
 */
#include "KXProgressBarModel.h"

#include "Platform/Bundle.h"

#include <cmath>
#include <cstdio>

namespace updater {

namespace {

constexpr float kMegabyte = 1048576.0f;
constexpr quint64 kLargestShown = 999ull << 20;

// The format's "%@" in turn replaced by the arguments.
QString formatted(const QString &format, const QString &first, const QString &second)
{
    QString result;
    int next = 0;
    // Only the format is scanned, so a "%@" within an argument stays as it is; a third "%@" in the
    // format becomes empty.
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) == QLatin1Char('%') && i + 1 < format.size() && format.at(i + 1) == QLatin1Char('@')) {
            result += next == 0 ? first : next == 1 ? second : QString();
            ++next;
            ++i;
        } else {
            result += format.at(i);
        }
    }
    return result;
}

} // namespace

void KXProgressBarModel::setIsConnection(bool isConnection)
{
    m_isConnection = isConnection;
    changed();
}

void KXProgressBarModel::setValue(quint64 value)
{
    m_value = value;
    changed();
}

void KXProgressBarModel::setMinValue(qint64 minValue)
{
    m_minValue = minValue;
    changed();
}

void KXProgressBarModel::setMaxValue(qint64 maxValue)
{
    m_maxValue = maxValue;
    changed();
}

bool KXProgressBarModel::isIndeterminateProgressBar() const
{
    // A total not yet set counts as 0, so it too gives a bar without measure.
    return m_isConnection && m_maxValue.value_or(0) <= 0;
}

QString KXProgressBarModel::sizeString() const
{
    if (!m_value || !m_maxValue || *m_maxValue == 0)
        return QString();
    const QString format = platform::Bundle::mainBundle().localizedString(QStringLiteral("LOCAL0342"),
                                                                          QStringLiteral("%@ MB of %@ MB"));
    return formatted(format, stringValueWithNumber(*m_value), stringValueWithNumber(quint64(*m_maxValue)));
}

QString KXProgressBarModel::stringValueWithNumber(quint64 bytes)
{
    const float megabytes = float(bytes) / kMegabyte;
    const float tenths = megabytes * 10.0f;
    // True from 1 byte to about a tenth of a megabyte, so a little data doesn't read as "0.0"; 0
    // bytes go on to the next case and give "0.0".
    if (std::ceil(tenths) == 1.0f)
        return QStringLiteral("0.1");
    if (std::floor(megabytes) < 10.0f) {
        char text[32];
        // The digits are cut before printing, since "%.1f" alone would round 9.96 up to "10.0".
        // 10,000,000 bytes are 9.53 MB and give "9.5".
        std::snprintf(text, sizeof text, "%.1f", double(std::trunc(tenths) / 10.0f));
        return QString::fromLatin1(text);
    }
    if (bytes >= kLargestShown)
        return QStringLiteral("999");
    // The shift drops the fraction: 52,953,088 bytes are 50.5 MB and give "50".
    return QString::number(bytes >> 20);
}

void KXProgressBarModel::changed()
{
    if (m_observer)
        m_observer();
}

} // namespace updater
