#pragma once

#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

// A private system root holding the fixture folder "root", VantoMenu's standard defaults on its
// home, a main bundle of its own holding the fixture folder "bundle", and a count of the news clears.
class RegionFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a bundle resource.
    QString writeResource(const QString &name, const QByteArray &bytes) const;
    QString bundlePath() const { return m_bundle.path() + QStringLiteral("/Test.app"); }

    TestRoot m_root;
    int m_newsClears = 0;

private:
    void installFixtureRoot() const;
    void installFixtureBundle() const;

    QTemporaryDir m_bundle;
};
