/*
 * Splits the input into a list of paths and a document, then runs both scan functions, the list
 * scan and the rewrite over them. Each call that succeeds has its reported offsets checked against
 * the document or, for the rewrite, against the output. The request structures only point into the
 * local vectors, so paths, document and parameter arrays must stay alive and unresized until the
 * last call.
 */
#include "Source/MVKLC/vrxml.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The first line holds "|"-separated paths (the printer's own queries when it is empty), the rest
// is the status reply.
std::vector<std::string> pathsOf(const std::string &line)
{
    if (line.empty())
        return {"cmd/udra:contents/udra:param_set servicetype", "cmd/u:contents/p:status", "cmd", "cmd/x y=\"1\"/z"};
    std::vector<std::string> paths;
    size_t start = 0;
    // Empty pieces are kept: "a||b" gives "a", "" and "b", and a trailing bar adds an empty last
    // path.
    for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
        paths.push_back(line.substr(start, bar - start));
    paths.push_back(line.substr(start));
    return paths;
}

void checkInside(uint32_t offset, uint32_t length, uint32_t size)
{
    // Subtracting avoids the wrap of offset + length in 32 bits. With offset 8, length 4294967292
    // and size 10 the sum would wrap to 4 and pass, while 10 - 8 = 2 rejects it.
    if (offset > size || length > size - offset)
        std::abort();
}

} // namespace

// Scans, list scans and rewrites never read or write outside the document and the output buffer,
// and every value found lies inside the document.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    const size_t newline = input.find('\n');
    // Without a newline the whole input is the document and the default paths are used.
    const std::vector<std::string> paths = pathsOf(newline == std::string::npos ? std::string() : input.substr(0, newline));
    // A copy of exactly the document's length, so that reading past it is caught.
    const std::string text = newline == std::string::npos ? input : input.substr(newline + 1);
    std::vector<char> document(text.begin(), text.end());
    const uint32_t length = uint32_t(document.size());

    std::vector<VrXmlParameter> parameters(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        parameters[i].path = paths[i].data();
        parameters[i].pathLength = int32_t(paths[i].size());
        parameters[i].newValue = "new";
        parameters[i].newValueLength = 3;
    }
    // Both scans share one parameter array, so the second starts with the results the first left
    // there.
    for (int (*scan)(VrXmlRequest *) : {VrXmlRequestParameter, VrComXmlRequestParameter}) {
        VrXmlRequest request{};
        request.document = document.data();
        request.documentLength = length;
        request.paths = parameters.data();
        request.pathCount = int32_t(parameters.size());
        if (scan(&request) == VrXmlSuccess) {
            for (const VrXmlParameter &parameter : parameters) {
                if (parameter.status == VrXmlStatusFound)
                    checkInside(parameter.valueOffset, parameter.valueLength, length);
            }
        }
    }

    std::vector<VrXmlListParameter> lists(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        lists[i].path = paths[i].data();
        lists[i].pathLength = int32_t(paths[i].size());
    }
    VrXmlRequest listRequest{};
    listRequest.document = document.data();
    listRequest.documentLength = length;
    listRequest.paths = lists.data();
    listRequest.pathCount = int32_t(lists.size());
    if (VrXmlRequestParameterList(&listRequest) == VrXmlSuccess) {
        for (const VrXmlListParameter &list : lists) {
            for (int32_t v = 0; v < list.valueCount; ++v)
                checkInside(list.values[v].valueOffset, list.values[v].valueLength, length);
        }
    }
    // Called whether or not the list scan succeeded, so it must also accept a request that failed
    // part way.
    VrXmlRequestParameterListFree(&listRequest);

    // Leaves 64 spare bytes per path and 16 more: a 100-byte document with two paths gets 100 +
    // 128 + 16 = 244.
    std::vector<char> output(size_t(length) + 64 * paths.size() + 16);
    VrXmlRequest write{};
    write.document = document.data();
    write.documentLength = length;
    write.outputBuffer = output.data();
    write.outputLength = uint32_t(output.size());
    write.paths = parameters.data();
    write.pathCount = int32_t(parameters.size());
    if (VrXmlReplaceParameter(&write) == VrXmlSuccess) {
        // The field goes in as the buffer's capacity and is read back as the length of the result,
        // which bounds the offsets checked next.
        if (write.outputLength > output.size())
            std::abort();
        for (const VrXmlParameter &parameter : parameters) {
            if (parameter.status == VrXmlStatusFound)
                checkInside(parameter.outputOffset, parameter.newValueLength, write.outputLength);
        }
    }
    return 0;
}
