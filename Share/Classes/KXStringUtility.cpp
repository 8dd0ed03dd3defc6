/*
 * Independent text helpers: comparing and checking version numbers, reading an application
 * reference, and translating menu titles in place.
 */
#include "Share/Classes/KXStringUtility.h"

#include "Platform/Bundle.h"
#include "Platform/IntegerReader.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

int KXStringUtility::compareVersion(const QString &version, const QString &otherVersion)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    const QStringList otherParts = otherVersion.split(QLatin1Char('.'));
    const qsizetype count = qMax(parts.size(), otherParts.size());
    for (qsizetype i = 0; i < count; ++i) {
        // Parts compare as numbers, so "2.10" is above "2.9", and "2.1" equals "2.1.0" because the
        // missing part is 0.
        const int value = i < parts.size() ? platform::readInt(parts.at(i)) : 0;
        const int otherValue = i < otherParts.size() ? platform::readInt(otherParts.at(i)) : 0;
        if (value != otherValue)
            return value < otherValue ? -1 : 1;
    }
    return 0;
}

void KXStringUtility::analyzeAppRefString(const QString &refString, int *ref, int *entry)
{
    // For "abcd12-efghi34j" the pieces are "12" and "efghi34j"; dropping five characters and the
    // last one from the second leaves 34.
    const QStringList pieces = refString.mid(4).split(QLatin1Char('-'));
    if (ref)
        *ref = platform::readInt(pieces.value(0));
    if (entry) {
        QString entryPiece = pieces.value(1).mid(5);
        entryPiece.chop(1);
        *entry = platform::readInt(entryPiece);
    }
}

void KXStringUtility::localize(QMenu *menu)
{
    if (!menu)
        return;
    const platform::Bundle &bundle = platform::Bundle::mainBundle();
    for (QAction *action : menu->actions()) {
        const QString title = action->text();
        if (title.startsWith(QLatin1String("LOCAL")) || title.startsWith(QLatin1String("FNC_")))
            action->setText(bundle.localizedString(title));
        // Done whatever the action's own title is, so a submenu under an untranslated title is
        // still reached.
        if (action->menu())
            localize(action->menu());
    }
}

bool KXStringUtility::isVersionNumberString(const QString &text)
{
    if (text.isNull())
        return false;
    const QStringList parts = text.split(QLatin1Char('.'));
    for (const QString &part : parts) {
        // split() keeps empty parts, so "", "1." and "1..2" are refused here.
        if (part.isEmpty())
            return false;
        for (const QChar c : part) {
            // Compared with ASCII digits because QChar::isDigit() also accepts the digits of other
            // scripts.
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
    }
    return true;
}
