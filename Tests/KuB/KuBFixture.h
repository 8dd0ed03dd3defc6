#pragma once

#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <deque>
#include <vector>
#include <functional>

class QWidget;

// Hands each modal window that comes up to the next step of a script (which ends it) and records
// what came: the window's object name, with an alert's informative text after a colon.
class ModalScript
{
public:
    using Step = std::function<void(QWidget *)>;
    explicit ModalScript(std::deque<Step> steps);
    ~ModalScript();
    QStringList seen() const { return m_seen; }

private:
    void poll();

    std::deque<Step> m_steps;
    QStringList m_seen;
    QWidget *m_current = nullptr;
    struct Timer;
    std::unique_ptr<Timer> m_timer;
};

// A private root and home, the build tree's bundle with the stand-in login library, consent given,
// the browser and the catalogue rebuild recorded, no remembered login, and the connecting window's
// clock of the test.
class KuBFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The stand-in's script (see Outside/WXL/WXLApi.cpp).
    void script(const QVariantMap &values);
    // The stand-in's calls since the test began.
    QStringList calls() const;
    static void remember(const QString &userId, const QString &password);
    static QString localized(const char *key);

    // Steps of a modal script.
    static ModalScript::Step clickButton(const QString &name);
    static ModalScript::Step fillPassword(const QString &userId, const QString &password, bool regist);

    TestRoot m_root;
    QList<QUrl> m_opened;
    int m_rebuilds = 0;
    std::vector<qint64> m_waits;
    qint64 m_now = 0;
};
