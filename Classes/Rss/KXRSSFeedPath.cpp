/*
 * Wraps each slash-separated step in a name() test and joins them again.
 */
#include "Rss/KXRSSFeedPath.h"

#include <QStringList>

QString KXRSSFeedPath::oblx(const QString &path)
{
    QStringList steps;
    for (const QString &step : path.split(u'/'))
        steps << QStringLiteral("*[name()='oblx:%1']").arg(step);
    return steps.join(u'/');
}
