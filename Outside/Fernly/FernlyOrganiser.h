#pragma once

#include "Platform/ApplicationDelegate.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>

class QLabel;

// The stand-in organiser's reaction to each option it is opened with (FernlyOption gives the
// forms): a line in "~/Library/Caches/ork.morva.Fernly/launches.jsonl" ({"pid", "phase", "option",
// "fields", and "url" or "statuses" where they apply}), then the request. List and delete requests
// are answered by "endWrite" over "ork.morva.Fernly0001" (the statuses in FERNLY_STATUSES, comma
// separated, when that is set) and end the program unless its window is open; other options show
// the window.
class FernlyOrganiser : public platform::ApplicationDelegate
{
public:
    void applicationDidFinishLaunching() override;
    bool applicationShouldHandleReopen(bool hasVisibleWindows) override;

    static QString recordFilePath();

private:
    void handleCurrentEvent(const QString &phase);
    // The statuses sent, in order.
    QList<qint32> carryOut(const QMap<QString, QString> &fields, QJsonObject *record);
    void answer(const QList<qint32> &statuses, QJsonObject *record);
    void showWindow(const QString &option);

    QPointer<QLabel> m_window;
};
