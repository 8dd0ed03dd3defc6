/*
 * Turns each launch or reopen into one pass: the option text is taken from the current Apple
 * event, split into fields and carried out, and the result decides what follows. A pass that
 * yields statuses sends them over the named connection, writes its record and ends the program if
 * no window is open. A pass without statuses writes its record and shows the option in the window.
 * The JSON record is filled in along the way, so it is appended only after the steps that add to
 * it.
 */
#include "Outside/Fernly/FernlyOrganiser.h"

#include "Outside/Fernly/FernlyLists.h"
#include "Outside/Fernly/FernlyOption.h"

#include "Share/Classes/KXMainAppDefine.h"
#include "Share/Classes/KXMainAppStatus.h"

#include "Platform/AppleEvent.h"
#include "Platform/Application.h"
#include "Platform/EventManager.h"
#include "Platform/NamedConnection.h"
#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>

#include <optional>

#include <unistd.h>

namespace {

// An event that is absent or lacks the parameter gives an empty text, which parses to no fields
// and so leads to the window.
QString currentOption()
{
    const platform::AppleEvent *event = platform::EventManager::sharedManager().currentAppleEvent();
    if (!event || !event->hasParam(platform::keyAEPropData))
        return {};
    return event->paramDescriptor(platform::keyAEPropData).text();
}

// The folder is made first, because opening a file for appending does not create missing folders.
void appendRecord(const QJsonObject &record)
{
    const QString path = FernlyOrganiser::recordFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
}

// FERNLY_STATUSES in place of the statuses of the work, for tests of the answers' handling.
std::optional<QList<qint32>> forcedStatuses()
{
    // A variable that is set but empty gives an empty list, not nullopt, so the work is still
    // skipped and the window opens. The text "1, x,-3" gives 1, 0 and -3, since toInt yields 0 for
    // a piece that is not a number.
    if (!qEnvironmentVariableIsSet("FERNLY_STATUSES"))
        return std::nullopt;
    QList<qint32> statuses;
    for (const QString &piece : qEnvironmentVariable("FERNLY_STATUSES").split(QLatin1Char(','), Qt::SkipEmptyParts))
        statuses.append(piece.trimmed().toInt());
    return statuses;
}

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

QString FernlyOrganiser::recordFilePath()
{
    return platform::SystemRoot::resolve(QStringLiteral("~/Library/Caches/ork.morva.Fernly/launches.jsonl"));
}

void FernlyOrganiser::applicationDidFinishLaunching()
{
    handleCurrentEvent(QStringLiteral("launch"));
}

bool FernlyOrganiser::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    Q_UNUSED(hasVisibleWindows);
    handleCurrentEvent(QStringLiteral("reopen"));
    return true;
}

void FernlyOrganiser::handleCurrentEvent(const QString &phase)
{
    const QString option = currentOption();
    const QMap<QString, QString> fields = FernlyOption::fields(option);
    QJsonObject jsonFields;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        jsonFields.insert(it.key(), it.value());
    QJsonObject record{
        {QStringLiteral("pid"), qint64(::getpid())},
        {QStringLiteral("phase"), phase},
        {QStringLiteral("option"), option},
        {QStringLiteral("fields"), jsonFields},
    };

    const QList<qint32> statuses = carryOut(fields, &record);
    if (statuses.isEmpty()) {
        appendRecord(record);
        showWindow(option);
        return;
    }
    answer(statuses, &record);
    appendRecord(record);
    // The QPointer is null again once a closed window has been deleted, so this tests for a window
    // that still exists.
    if (!m_window)
        platform::Application::sharedApplication()->terminate();
}

QList<qint32> FernlyOrganiser::carryOut(const QMap<QString, QString> &fields, QJsonObject *record)
{
    const QString function = fields.value(QStringLiteral("f"));
    const QString mode = fields.value(QStringLiteral("m"));
    // The file's text only goes into the record here; the function still returns no statuses,
    // which brings up the window.
    if (function == QLatin1String("FXP") && mode == QLatin1String("rss"))
        record->insert(QStringLiteral("url"), fileText(fields.value(QStringLiteral("u"))));
    if (function != QLatin1String("PR"))
        return {};

    FernlyLists::ensureUserPresentation();
    if (const std::optional<QList<qint32>> forced = forcedStatuses())
        return *forced;
    if (mode == QLatin1String("create")) {
        // Both results are taken before the answer is built, so a failed picture list does not
        // keep the work lists from being tried.
        const bool pictures = FernlyLists::writePictureList();
        const bool works = FernlyLists::writeWorkLists();
        return {pictures ? KXMainAppStatus::ImageListWritten : KXMainAppStatus::ImageListFailed,
                works ? KXMainAppStatus::WorkListWritten : KXMainAppStatus::WorkListFailed};
    }
    if (mode == QLatin1String("delete")) {
        const bool deleted = FernlyLists::carryOutDeleteCommand(fields.value(QStringLiteral("c")));
        return {deleted ? KXMainAppStatus::DeleteDone : KXMainAppStatus::DeleteFailed};
    }
    return {};
}

// Records only the statuses whose call succeeded: if 1 goes through and 2 does not, "statuses" is
// [1]. Without a connection it is an empty array, and the caller carries on in the same way.
void FernlyOrganiser::answer(const QList<qint32> &statuses, QJsonObject *record)
{
    QJsonArray sent;
    auto connection = platform::NamedConnection::connectionWithRegisteredName(KXMainAppConnectionName);
    for (const qint32 status : statuses) {
        if (connection && connection->call(KXMainAppEndWriteMethod, KXMainAppStatus::dataWithStatus(status)))
            sent.append(status);
    }
    record->insert(QStringLiteral("statuses"), sent);
}

void FernlyOrganiser::showWindow(const QString &option)
{
    if (!m_window) {
        m_window = new QLabel;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setWindowTitle(QStringLiteral("Fernly"));
        m_window->setMargin(24);
        // WA_DeleteOnClose deletes the label when the user closes it, and its destroyed signal
        // then ends the program. A later option reuses an open window and replaces its text.
        QObject::connect(m_window, &QObject::destroyed, [] { platform::Application::sharedApplication()->terminate(); });
    }
    m_window->setText(QStringLiteral("Fernly (stand-in photo organiser)\n\nOpened with:\n%1").arg(option));
    m_window->show();
}
