#include "Setting/KXUserRegInfoManager.h"

#include <QStringList>

// Any bytes as a rule file: the first line is the value tried, the first byte of the second the
// field index, every further line a rule line. Matching never faults.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < 3)
        return 0;
    const int index = lines[1].isEmpty() ? 0 : int(lines[1][0].unicode() % 16) - 2;
    const KXUserRegInfoManager manager;
    for (qsizetype i = 2; i < lines.size(); ++i)
        (void)manager.isequalToLine(lines[i], index, lines[0]);
    return 0;
}
