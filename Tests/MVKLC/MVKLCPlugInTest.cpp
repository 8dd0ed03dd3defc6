// The plug-in bundle as a host uses it: loaded by path, its class made by name through the entry
// point, every call through the object.

#include "Tests/TestSupport/PrivateCups.h"
#include "Tests/MVKLC/SimulatedPrinters.h"
#include "Tests/TestSupport/TestRoot.h"

#include "Platform/Bundle.h"
#include "Source/MVKLC/LCManagerInterface.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

using namespace SimulatedPrinters;

namespace {

// The bundle stays loaded for the rest of the process, as in the host.
void *loadPlugIn()
{
    // The plug-in is looked up inside the host bundle of the build tree. Without an executable the
    // result is null, which the tests assert on.
    const platform::Bundle host(buildBundlePath());
    const platform::Bundle plugIn(host.builtInPlugInsPath() + "/MVKLC.plugin");
    const QString executable = plugIn.executablePath();
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test. RTLD_LOCAL
    // keeps the symbols out of the general lookup, so the tests go through dlsym on this handle.
    return executable.isEmpty() ? nullptr : dlopen(executable.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

TEST(MVKLCPlugIn, ExportsItsEntryPoints)
{
    void *library = loadPlugIn();
    ASSERT_NE(library, nullptr) << dlerror();
    auto create = reinterpret_cast<MVKLCCreateObjectProc>(dlsym(library, MVKLCCreateObjectSymbol));
    ASSERT_NE(create, nullptr);
    // An LCPrinter cannot be made by name; a host gets its printers from the manager.
    EXPECT_EQ(create("LCPrinter"), nullptr);
    EXPECT_EQ(create(nullptr), nullptr);
    // The entry point's result is cast unchecked, so it must really be an LCManagerInterface. The
    // caller owns the object and deletes it.
    std::unique_ptr<LCManagerInterface> manager(static_cast<LCManagerInterface *>(create("LCManager")));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->LCGetLastError(), 0u);
    // Looked up by plain name, so these functions have to stay exported with C linkage.
    for (const char *name : {"VrXmlRequestParameter", "VrComXmlRequestParameter", "VrXmlRequestParameterList",
                             "VrXmlRequestParameterListFree", "VrXmlReplaceParameter", "VrXmlWrite", "DQVSCopyDataX"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
}

TEST(MVKLCPlugIn, ReadsThePrinterOfAQueue)
{
    if (!PrivateCups::isAvailable())
        GTEST_SKIP() << "cupsd is not installed";
    TestRoot root;
    PrivateCups cups;
    ASSERT_TRUE(cups.start()) << qPrintable(cups.errorString());
    platform::Bundle::setMainBundlePath(buildBundlePath());
    // Type 1 is code 01 with 0x0A = 10 and type 49 is code 0x31 with 0x1E = 30, so the difference
    // checked below is 20.
    const QString uri = add("Eco", {{"DeviceID", kReadyDeviceID}}, udraReply("HRI:US;DSI:/,01,0A,31,1E,/;"));
    // Ties the queue name to the simulated printer's URI; the manager is given only the name.
    ASSERT_TRUE(cups.addQueue("Morva_PX_105", uri, "Morva PX-105")) << qPrintable(cups.errorString());

    void *library = loadPlugIn();
    ASSERT_NE(library, nullptr) << dlerror();
    auto create = reinterpret_cast<MVKLCCreateObjectProc>(dlsym(library, MVKLCCreateObjectSymbol));
    std::unique_ptr<LCManagerInterface> manager(static_cast<LCManagerInterface *>(create("LCManager")));
    void *printer = manager->LCOpenPrinter("Morva_PX_105");
    ASSERT_EQ(manager->LCGetLastError(), 0u);
    tag_LC_INK_REGION region{};
    int32_t printed = 0;
    int32_t duplex = 0;
    EXPECT_TRUE(manager->LCGetInkRegion(printer, &region));
    EXPECT_STREQ(region.szInkRegion, "US");
    EXPECT_TRUE(manager->LCGetDuplexPrintCount(printer, 1, &printed));
    EXPECT_TRUE(manager->LCGetDuplexPrintCount(printer, 49, &duplex));
    EXPECT_EQ(duplex - printed, 0x1E - 0x0A);
    EXPECT_TRUE(manager->LCClosePrinter(printer));
    EXPECT_EQ(callCount("Eco", "puClose"), 1);
    platform::Bundle::setMainBundlePath(QString());
}
