// VrXmlRequestParameter for the five paths of a status reply beside libxml2 and pugixml, each
// parsing the same reply into its tree and answering the same five queries with XPath. Replies of
// 20, 80 and 320 counter elements before the read data (about 2, 6 and 21 KB; printers send the
// first). Every side reads its queries as text on every call, as the scanner does; pugixml also
// runs once with its queries compiled ahead. CPU time per reply, all in one run:
//   MVKLCBench
// The goal: the scanner at least 2 times faster than pugixml parse + query.

#include "Source/MVKLC/vrxml.h"

#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// sizes() registers the runs from this array and printTable looks them up by it, so a size added
// here appears in both.
const int kSizes[] = {20, 80, 320};

// A status reply as a printer sends it, with `counters` counter elements.
std::string statusReply(int counters)
{
    std::string readData = "@BDC ST2;";
    readData += "TCA:BK,AC,CY,AC,MG,AC,YE,AC,LC,AC,LM,AC;HRI:JP;PDR:JP;";
    readData += "DSI:/,01,1F4,02,C8,0F,12C,/,31,3E8,32,7D0,3F,BB8,/;";
    // Pads the read data to at least 1500 bytes. The scanner and pugixml checks below test for
    // that length, so the number has to change in all of them together.
    while (readData.size() < 1500)
        readData += "INK:" + std::to_string(readData.size()) + ",0A0B0C0D0E0F;";
    std::string extra;
    // The counters stand before the read data, so a reader has to get past all of them to reach
    // the fifth query's answer. That is how a larger reply becomes more work.
    for (int i = 0; i < counters; ++i)
        extra += "    <p:Counter kind=\"" + std::to_string(i) + "\">" + std::to_string(i * 37) + "</p:Counter>\n";
    // The default namespace and the prefix u are bound to the same address, so the bare cmd and
    // u:contents belong to one namespace. This is why the XPath queries can use a single prefix
    // for both, while pugixml's have to spell them as written here.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<cmd xmlns=\"http://www.morva.example/ns/cmd/2008/07/common/\""
           " xmlns:u=\"http://www.morva.example/ns/cmd/2008/07/common/\""
           " xmlns:p=\"http://www.morva.example/ns/wdp/2008/01/print/\">\n"
           " <u:contents>\n"
           "  <u:operation>GetStatusResponse</u:operation>\n"
           "  <u:param_set servicetype=\"print\">\n"
           "   <u:response>OK</u:response>\n"
           "   <p:RZPrinterStatus>\n"
           "    <p:Name>KSVQe</p:Name>\n"
           + extra +
           "    <p:ReadData>" + readData + "</p:ReadData>\n"
           "   </p:RZPrinterStatus>\n"
           "  </u:param_set>\n"
           " </u:contents>\n"
           "</cmd>\n";
}

// Each reply is built once, on first use and outside the timed loops. References into a std::map
// stay valid when other sizes are added, so callers may keep theirs.
const std::string &reply(int counters)
{
    static std::map<int, std::string> replies;
    auto &text = replies[counters];
    if (text.empty())
        text = statusReply(counters);
    return text;
}

// The scanner's own path notation. An attribute name after a space asks for its value at the end
// of a path, as in the second entry, and with ="print" it picks the element to descend into. Entry
// i asks the same question in all three lists, so they have to be kept in the same order.
const char *const kPaths[] = {
    "cmd/udra:contents/udra:operation",
    "cmd/udra:contents/udra:param_set servicetype",
    "cmd/udra:contents/udra:param_set servicetype=\"print\"/udra:response",
    "cmd/udra:contents/udra:param_set servicetype=\"print\"/mrzn:RZPrinterStatus/mrzn:Name",
    "cmd/udra:contents/udra:param_set servicetype=\"print\"/mrzn:RZPrinterStatus/mrzn:ReadData",
};

// The prefixes are not those in the reply. They mean something only because BM_Libxml2XPath binds
// them to the namespace addresses.
const char *const kXPaths[] = {
    "/udra:cmd/udra:contents/udra:operation/text()",
    "/udra:cmd/udra:contents/udra:param_set/@servicetype",
    "/udra:cmd/udra:contents/udra:param_set[@servicetype='print']/udra:response/text()",
    "/udra:cmd/udra:contents/udra:param_set[@servicetype='print']/mrzn:RZPrinterStatus/mrzn:Name/text()",
    "/udra:cmd/udra:contents/udra:param_set[@servicetype='print']/mrzn:RZPrinterStatus/mrzn:ReadData/text()",
};

// pugixml's XPath has no namespaces: the names as the reply writes them.
const char *const kPugiPaths[] = {
    "/cmd/u:contents/u:operation",
    "/cmd/u:contents/u:param_set/@servicetype",
    "/cmd/u:contents/u:param_set[@servicetype='print']/u:response",
    "/cmd/u:contents/u:param_set[@servicetype='print']/p:RZPrinterStatus/p:Name",
    "/cmd/u:contents/u:param_set[@servicetype='print']/p:RZPrinterStatus/p:ReadData",
};

void finish(benchmark::State &state, const std::string &document)
{
    // Called after the loop, when the iteration count is final. It turns the time into bytes per
    // second of reply text.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document.size()));
}

void BM_Scanner(benchmark::State &state)
{
    const std::string &document = reply(int(state.range(0)));
    for (auto _ : state) {
        // Filled afresh in each iteration, lengths included, so that handing over the queries as
        // text is part of the measured time and no result is left from the round before.
        VrXmlParameter parameters[5] = {};
        for (int i = 0; i < 5; ++i) {
            parameters[i].path = kPaths[i];
            parameters[i].pathLength = int32_t(std::strlen(kPaths[i]));
        }
        VrXmlRequest request = {};
        // The request points at the reply and at the parameters without copying them here, so both
        // have to outlive the call.
        request.document = document.data();
        request.documentLength = uint32_t(document.size());
        request.paths = parameters;
        request.pathCount = 5;
        const int code = VrXmlRequestParameter(&request);
        // Looks at the fifth path, whose value lies furthest into the reply and is the longest.
        // Finding all 1500 bytes or more shows that the scan got through the counters.
        if (code != VrXmlSuccess || parameters[4].status != VrXmlStatusFound || parameters[4].valueLength < 1500)
            state.SkipWithError("scan failed");
        benchmark::DoNotOptimize(parameters[4].valueLength);
    }
    finish(state, document);
}

void BM_Libxml2XPath(benchmark::State &state)
{
    const std::string &document = reply(int(state.range(0)));
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(document.data(), int(document.size()), nullptr, nullptr, XML_PARSE_NONET);
        xmlXPathContextPtr context = xmlXPathNewContext(doc);
        // XPath takes its prefixes from the context and not from the document. Without these two
        // bindings the expressions would fail to evaluate.
        xmlXPathRegisterNs(context, BAD_CAST "udra", BAD_CAST "http://www.morva.example/ns/cmd/2008/07/common/");
        xmlXPathRegisterNs(context, BAD_CAST "mrzn", BAD_CAST "http://www.morva.example/ns/wdp/2008/01/print/");
        int found = 0;
        for (const char *path : kXPaths) {
            xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST path, context);
            // A query without a match may give an empty node set or none at all, so both are
            // tested before the first node is taken.
            if (result && result->nodesetval && result->nodesetval->nodeNr > 0) {
                // Returns a newly allocated copy for text and attribute nodes alike, so each one
                // has to be freed. The copying is part of libxml2's time.
                xmlChar *value = xmlNodeGetContent(result->nodesetval->nodeTab[0]);
                found += value != nullptr;
                xmlFree(value);
            }
            xmlXPathFreeObject(result);
        }
        if (found != 5)
            state.SkipWithError("XPath failed");
        // The context refers to the document, so it goes first.
        xmlXPathFreeContext(context);
        xmlFreeDoc(doc);
    }
    finish(state, document);
}

// The value of an element's text or of an attribute, as a pointer into pugixml's tree.
const char *pugiValue(const pugi::xpath_node &node)
{
    // A query result holds either an attribute or a node, and one without a match holds neither
    // and gives null. An element without text gives an empty string, which is why the callers test
    // the first character as well as the pointer.
    if (node.attribute())
        return node.attribute().value();
    return node.node() ? node.node().child_value() : nullptr;
}

void BM_PugixmlXPath(benchmark::State &state)
{
    const std::string &document = reply(int(state.range(0)));
    for (auto _ : state) {
        // The tree lives for one iteration, and so do the value pointers taken from it. Its
        // destruction is timed too, like xmlFreeDoc on the libxml2 side.
        pugi::xml_document doc;
        if (!doc.load_buffer(document.data(), document.size()))
            state.SkipWithError("parse failed");
        int found = 0;
        size_t last = 0;
        for (const char *path : kPugiPaths) {
            // Passing the path as text makes pugixml compile it on every call, which is the cost
            // that BM_PugixmlCompiledXPath leaves out.
            const char *value = pugiValue(doc.select_node(path));
            found += value && *value;
            // Overwritten by each query, so after the loop it holds the length of the fifth value,
            // the read data.
            last = value ? std::strlen(value) : 0;
        }
        if (found != 5 || last < 1500)
            state.SkipWithError("XPath failed");
        benchmark::DoNotOptimize(last);
    }
    finish(state, document);
}

void BM_PugixmlCompiledXPath(benchmark::State &state)
{
    const std::string &document = reply(int(state.range(0)));
    // Compiled once, on the first entry to this function and before its loop, so no iteration pays
    // for it.
    static const pugi::xpath_query queries[] = {pugi::xpath_query(kPugiPaths[0]), pugi::xpath_query(kPugiPaths[1]),
                                                pugi::xpath_query(kPugiPaths[2]), pugi::xpath_query(kPugiPaths[3]),
                                                pugi::xpath_query(kPugiPaths[4])};
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_buffer(document.data(), document.size()))
            state.SkipWithError("parse failed");
        int found = 0;
        for (const pugi::xpath_query &query : queries) {
            const char *value = pugiValue(query.evaluate_node(doc));
            found += value && *value;
        }
        if (found != 5)
            state.SkipWithError("XPath failed");
    }
    finish(state, document);
}

// Each argument becomes a suffix of the run's name, as in BM_Scanner/20, and printTable relies on
// that form.
void sizes(benchmark::internal::Benchmark *benchmark)
{
    for (const int size : kSizes)
        benchmark->Arg(size);
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Scanner)->Apply(sizes);
BENCHMARK(BM_PugixmlXPath)->Apply(sizes);
BENCHMARK(BM_PugixmlCompiledXPath)->Apply(sizes);
BENCHMARK(BM_Libxml2XPath)->Apply(sizes);

// The console report, and each run's mean CPU time per reply kept for the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Tabular without the colour option, so the output carries no colour codes when it is sent to
    // a file.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The base class prints the normal report; without this call only the closing table would
        // appear.
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // Aggregates and failed runs are left out. The accumulated time is in seconds over all
            // iterations: 0.5 s over 100000 gives 5 us. If a name is reported more than once, the
            // last run stands.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
                m_micros[run.benchmark_name()] = run.cpu_accumulated_time * 1e6 / double(run.iterations);
        }
    }

    // How many times the reference's time the scanner takes less; the goal is against pugixml.
    void printTable() const
    {
        std::printf("\n%-9s %9s %10s %10s %10s %8s %8s %8s\n", "counters", "bytes", "scanner us", "pugixml us",
                    "compiled", "libxml2", "x pugi", "goal 2");
        for (const int size : kSizes) {
            const std::string arg = "/" + std::to_string(size);
            const double ours = micros("BM_Scanner" + arg);
            const double pugi = micros("BM_PugixmlXPath" + arg);
            const double compiled = micros("BM_PugixmlCompiledXPath" + arg);
            const double libxml2 = micros("BM_Libxml2XPath" + arg);
            // A run that was filtered out or failed reads as 0. Without the scanner or pugixml
            // there is no ratio, and a scanner time of 0 would be divided by, so the row is
            // dropped. The other two columns just show 0.00.
            if (ours <= 0 || pugi <= 0)
                continue;
            // With pugixml at 12 us and the scanner at 5 us the ratio is 2.40 and the goal is met;
            // exactly 2 counts as met too.
            std::printf("%-9d %9zu %10.2f %10.2f %10.2f %8.2f %8.2f %8s\n", size, reply(size).size(), ours, pugi,
                        compiled, libxml2, pugi / ours, pugi / ours >= 2 ? "met" : "MISSED");
        }
        std::printf("(x pugi: pugixml parse + query time over the scanner's; compiled: pugixml with its queries\n"
                    " compiled once; libxml2: its parse + XPath)\n");
    }

private:
    double micros(const std::string &name) const
    {
        const auto found = m_micros.find(name);
        return found == m_micros.end() ? 0 : found->second;
    }
    std::map<std::string, double> m_micros;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The reporter collects its times during this call, so the table can be printed only
    // afterwards.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
