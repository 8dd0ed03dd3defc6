#pragma once

#include "TestRoot.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

// A private system root with VantoMenu's standard defaults on its home, a main bundle of its own,
// and a count of the news clears.
class RegionFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the fixture folder "root" under the system root, "bundle" into the bundle's Contents.
    void installFixtureRoot() const;
    void installFixtureBundle() const;
    // Writes a bundle resource.
    QString writeResource(const QString &name, const QByteArray &bytes) const;
    QString bundlePath() const { return m_bundle.path() + QStringLiteral("/Test.app"); }

    TestRoot m_root;
    int m_newsClears = 0;

private:
    QTemporaryDir m_bundle;
};
