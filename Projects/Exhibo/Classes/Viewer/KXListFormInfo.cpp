/*
 * Turns the root element of a list file into its header. fromRoot() hands the creation time to
 * parseDate(), which yields an invalid QDateTime instead of an error when the text cannot be used.
 */
#include "Viewer/KXListFormInfo.h"

#include "Platform/XmlDocument.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace exhibo {

KXListFormInfo KXListFormInfo::fromRoot(const platform::XmlNode &root)
{
    KXListFormInfo info;
    info.m_createTime = parseDate(NodeValues::valueForXPath(root, QStringLiteral("createTime")));
    info.m_formRevision = NodeValues::valueForXPath(root, QStringLiteral("formRevision"));
    return info;
}

QDateTime KXListFormInfo::parseDate(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:([+-])(\\d{2})(\\d{2})|Z)$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return QDateTime();
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    // The pattern checks digits alone, so a month of 13 or an hour of 25 gets this far and is
    // turned down by the validity test.
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    int offset = 0;
    if (match.hasCaptured(7)) {
        if (number(8) > 23 || number(9) > 59)
            return QDateTime();
        // "+0930" gives 9 * 3600 + 30 * 60 = 34200 seconds, so 12:00:00+0930 becomes 02:30:00 UTC;
        // "Z" leaves the offset 0.
        offset = (number(8) * 3600 + number(9) * 60) * (match.captured(7) == QLatin1String("-") ? -1 : 1);
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, offset).toUTC();
}

} // namespace exhibo
