#pragma once

#include "Source/MVKLC/LCManagerInterface.h"
#include "Tests/TestSupport/TestRoot.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// A printer manager that answers counters from a table and logs its calls.
struct FakePrinter
{
    bool opens = true;                    // false: a null handle
    uint32_t openError = 0;               // the error after opening
    QMap<uint32_t, int32_t> counters;     // the counters it answers; others fail
    QStringList log;
    int made = 0;
};

class FakeLCManager : public LCManagerInterface
{
public:
    explicit FakeLCManager(FakePrinter &printer) : m_printer(printer) {}
    void *LCOpenPrinter(const QString &queueID) override;
    bool LCClosePrinter(void *printer) override;
    bool LCGetInkInfo(void *, tag_LC_INK_INFO *) override { return false; }
    bool LCGetInkRegion(void *, tag_LC_INK_REGION *) override { return false; }
    bool LCGetPrinterRegion(void *, tag_LC_PRINTER_REGION *) override { return false; }
    bool LCGetDuplexPrintCount(void *printer, uint32_t type, int32_t *count) override;
    void LCSetLastError(uint32_t error) override { m_error = error; }
    uint32_t LCGetLastError() override { return m_error; }

private:
    FakePrinter &m_printer;
    uint32_t m_error = 0;
    int m_handle = 0;
};

// A private root and home, VantoMenu's defaults, the build tree's bundle (skins, texts, plug-ins)
// and the fake printer behind every reading. The controller is gone after each test.
class EcoMonitorFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static void setDefault(const QString &key, const QVariant &value);
    static QVariant defaultValue(const QString &key);
    static void storeValues(const QString &queue, qint64 print, qint64 copy, qint64 etc);
    // Runs open() and answers the text of the alert it brought up (clicking its button), or a
    // null string when none came.
    static QString alertDuring(const std::function<void()> &open);
    static void closeController();

    TestRoot m_root;
    FakePrinter m_printer;
};
