#pragma once

#include "Classes/Survey/Mac/ALMSurveyHost.h"
#include "Classes/Survey/fromWin/CSurveyStoreData.h"
#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<unsigned char>;

Bytes fromHex(std::string_view hex);

// A set with every group non-zero, a zero counter here and there, and one entry of each type;
// goldenRecord() is its file, written out by hand, and goldenReport() its report.
CSurveyStoreData goldenSet();
Bytes goldenRecord();
std::string goldenReport();
// The record a version reset writes: size field 0, the version and the date, nothing else.
Bytes resetRecord(uint16_t major, uint16_t minor, uint16_t patch, uint16_t year, uint16_t month, uint16_t day);
void today(uint16_t &year, uint16_t &month, uint16_t &day);

void expectSameSet(const CSurveyStoreData &actual, const CSurveyStoreData &expected);

// A private system root with the survey log tied to it the way VantoMenu ties it (the version
// given here instead of the main bundle's); the counter file's folder exists.
class SurveyTest : public ::testing::Test
{
protected:
    SurveyTest();
    ~SurveyTest() override;

    void useHost(SurveyRole role, const std::string &version);
    // The stand-in survey plug-in at its place under the root.
    void installPlugin() const;
    std::string counterPath() const;
    std::string reportsPath() const;
    bool counterFileExists() const;
    Bytes readCounterFile() const;
    void writeCounterFile(const Bytes &bytes) const;
    // The counter file loaded as a set (fails the test when it does not load).
    CSurveyStoreData counterSet() const;
    static std::string readText(const std::string &path);

    TestRoot m_root;
};
