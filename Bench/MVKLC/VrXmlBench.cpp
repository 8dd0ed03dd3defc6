// VrXmlRequestParameter for the five paths of a status reply against libxml2 parsing the same
// reply and evaluating the same five queries with XPath. Run both in one program:
//   MVKLCBench --benchmark_filter=Status
// The scanner is meant to be at least three times faster.

#include "Source/MVKLC/vrxml.h"

#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstring>
#include <string>

namespace {

// A status reply of a few kilobytes, as a printer sends it.
std::string statusReply()
{
    std::string readData = "@BDC ST2;";
    readData += "TCA:BK,AC,CY,AC,MG,AC,YE,AC,LC,AC,LM,AC;HRI:JP;PDR:JP;";
    readData += "DSI:/,01,1F4,02,C8,0F,12C,/,31,3E8,32,7D0,3F,BB8,/;";
    while (readData.size() < 1500)
        readData += "INK:" + std::to_string(readData.size()) + ",0A0B0C0D0E0F;";
    std::string extra;
    for (int i = 0; i < 20; ++i)
        extra += "    <p:Counter kind=\"" + std::to_string(i) + "\">" + std::to_string(i * 37) + "</p:Counter>\n";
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

const std::string &reply()
{
    static const std::string text = statusReply();
    return text;
}

const char *const kPaths[] = {
    "cmd/udra:contents/udra:operation",
    "cmd/udra:contents/udra:param_set servicetype",
    "cmd/udra:contents/udra:param_set servicetype=\"print\"/udra:response",
    "cmd/udra:contents/udra:param_set servicetype=\"print\"/mrzn:RZPrinterStatus/mrzn:Name",
    "cmd/udra:contents/udra:param_set servicetype=\"print\"/mrzn:RZPrinterStatus/mrzn:ReadData",
};

const char *const kXPaths[] = {
    "/udra:cmd/udra:contents/udra:operation/text()",
    "/udra:cmd/udra:contents/udra:param_set/@servicetype",
    "/udra:cmd/udra:contents/udra:param_set[@servicetype='print']/udra:response/text()",
    "/udra:cmd/udra:contents/udra:param_set[@servicetype='print']/mrzn:RZPrinterStatus/mrzn:Name/text()",
    "/udra:cmd/udra:contents/udra:param_set[@servicetype='print']/mrzn:RZPrinterStatus/mrzn:ReadData/text()",
};

void BM_StatusReplyScanner(benchmark::State &state)
{
    const std::string &document = reply();
    for (auto _ : state) {
        VrXmlParameter parameters[5] = {};
        for (int i = 0; i < 5; ++i) {
            parameters[i].path = kPaths[i];
            parameters[i].pathLength = int32_t(std::strlen(kPaths[i]));
        }
        VrXmlRequest request = {};
        request.document = document.data();
        request.documentLength = uint32_t(document.size());
        request.paths = parameters;
        request.pathCount = 5;
        const int code = VrXmlRequestParameter(&request);
        if (code != VrXmlSuccess || parameters[4].status != VrXmlStatusFound)
            state.SkipWithError("scan failed");
        benchmark::DoNotOptimize(parameters[4].valueLength);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document.size()));
}

void BM_StatusReplyLibxml2XPath(benchmark::State &state)
{
    const std::string &document = reply();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(document.data(), int(document.size()), nullptr, nullptr, XML_PARSE_NONET);
        xmlXPathContextPtr context = xmlXPathNewContext(doc);
        xmlXPathRegisterNs(context, BAD_CAST "udra", BAD_CAST "http://www.morva.example/ns/cmd/2008/07/common/");
        xmlXPathRegisterNs(context, BAD_CAST "mrzn", BAD_CAST "http://www.morva.example/ns/wdp/2008/01/print/");
        int found = 0;
        for (const char *path : kXPaths) {
            xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST path, context);
            if (result && result->nodesetval && result->nodesetval->nodeNr > 0) {
                xmlChar *value = xmlNodeGetContent(result->nodesetval->nodeTab[0]);
                found += value != nullptr;
                xmlFree(value);
            }
            xmlXPathFreeObject(result);
        }
        if (found != 5)
            state.SkipWithError("XPath failed");
        xmlXPathFreeContext(context);
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document.size()));
}

BENCHMARK(BM_StatusReplyScanner);
BENCHMARK(BM_StatusReplyLibxml2XPath);

} // namespace

BENCHMARK_MAIN();
