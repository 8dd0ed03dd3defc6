/*
 * Shows a number as a row of digit images. updateNumber caps it, splits it with the two static
 * helpers and sets or hides one view per place.
 */
#include "EcoMonitor/KXEcoMonitorNumView.h"

#include "SystemUtilities/KXNSImageCategory.h"

#include <algorithm>

KXEcoMonitorNumView::KXEcoMonitorNumView(const QRectF &frame, QObject *parent) : platform::ViewNode(frame, parent)
{
    for (int digit = 0; digit <= 9; ++digit)
        m_numberImageNameList << QStringLiteral("TOTAL_NUMBER_%1_N.png").arg(digit);
    for (int place = 0; place < 6; ++place) {
        // A pitch of 28 leaves gaps of 3 between the 25 wide digits; the row ends at 165.
        m_numberImages[size_t(place)] = new platform::ViewNode(QRectF(place * 28, 0, 25, 40));
        addSubview(m_numberImages[size_t(place)]);
    }
    updateNumber(0);
}

int KXEcoMonitorNumView::figuresNumberWithValue(uint32_t n)
{
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

int KXEcoMonitorNumView::figuresValue(uint32_t n, int k)
{
    if (k <= 0 || k > figuresNumberWithValue(n))
        return 0;
    // For n = 305 and k = 2 one division leaves 30, whose last digit is 0.
    for (int i = 1; i < k; ++i)
        n /= 10;
    return int(n % 10);
}

void KXEcoMonitorNumView::updateNumber(uint32_t n)
{
    m_number = std::min(n, maxNumber);
    const int digits = figuresNumberWithValue(m_number);
    for (int place = 0; place < 6; ++place) {
        platform::ViewNode *view = m_numberImages[size_t(place)];
        // For 305, places 0 to 2 stand for k = 6 to 4 and are hidden; place 3 shows the 3.
        const int k = 6 - place;   // digit k counted from the units
        QImage image;
        int digit = -1;
        if (k <= digits) {
            digit = figuresValue(m_number, k);
            image = KXNSImageCategory::skinImageNamed(m_numberImageNameList.at(digit));
        }
        // Without its skin image a digit counts as hidden, so shownDigit never reports one that is
        // not drawn.
        if (image.isNull())
            digit = -1;
        m_shownDigits[size_t(place)] = digit;
        view->setImage(image);
        view->setHidden(digit < 0);
    }
}
