/*
 * Splits an option text into key and value pairs in one forward scan, keeping the pairs read
 * before the first piece that does not fit.
 */
#include "Outside/Fernly/FernlyOption.h"

QMap<QString, QString> FernlyOption::fields(const QString &text)
{
    QMap<QString, QString> result;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        while (i < n && text.at(i).isSpace())
            ++i;
        if (i >= n || text.at(i) != QLatin1Char('-'))
            break;
        const qsizetype keyStart = ++i;
        while (i < n && text.at(i).isLetterOrNumber())
            ++i;
        const QString key = text.mid(keyStart, i - keyStart);
        // The i + 1 >= n test comes before both at() calls, so neither index can pass the end of
        // the text.
        if (key.isEmpty() || i + 1 >= n || text.at(i) != QLatin1Char('=') || text.at(i + 1) != QLatin1Char('"'))
            break;
        i += 2;
        QString value;
        bool closed = false;
        while (i < n) {
            const QChar c = text.at(i++);
            if (c == QLatin1Char('"')) {
                closed = true;
                break;
            }
            if (c == QLatin1Char('\\') && i < n)
                value += text.at(i++);
            else
                value += c;
        }
        if (!closed)
            break;
        // A repeated key keeps its last value: -p="a" -p="b" gives b for p.
        result.insert(key, value);
    }
    return result;
}
