/*
 * Runs the VrXml query, list and replace functions on small documents and, at the end, the DQVS
 * string and memory helpers. A query takes a document and an array of path records and writes into
 * each record a status and the offset and length of a value, so results are read by cutting them
 * out of the same document. Scan wraps one such query; the list and replace tests fill the request
 * themselves, because they also deal with value arrays or an output buffer. Paths name a known
 * namespace by a fixed nickname such as udra, whatever prefix the document declares for it.
 */
#include "Source/MVKLC/dqvs.h"
#include "Source/MVKLC/vrxml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Its 21 bytes come before the root in most documents here, which is why expected positions are
// counted from kDecl.size().
const std::string kDecl = "<?xml version=\"1.0\"?>";
const std::string kCommon = "http://www.morva.example/ns/cmd/2008/07/common/";
const std::string kPrint = "http://www.morva.example/ns/wdp/2008/01/print/";
const std::string kValues = "http://www.morva.example/ns/cmd/2010/05/morva/";

// One single query: the records (nullptr for a record without path) and what came back.
struct Scan
{
    // Kept as a member because the request points into it and value() cuts its results from it
    // after the query.
    std::string document;
    std::vector<VrXmlParameter> parameters;
    VrXmlRequest request{};
    int code = 0;

    // The query runs during construction. The records keep the path pointers as they are, so the
    // paths have to outlive the Scan, as the string literals in the tests do. entry chooses
    // between the normal and the common variant.
    Scan(std::string doc, const std::vector<const char *> &paths, int (*entry)(VrXmlRequest *) = VrXmlRequestParameter)
        : document(std::move(doc))
    {
        for (const char *path : paths) {
            VrXmlParameter parameter{};
            parameter.path = path;
            parameter.pathLength = path ? int32_t(std::strlen(path)) : 0;
            // A number that no test expects, so a record the query never wrote to cannot pass for
            // one with a real status.
            parameter.status = 12345;
            parameters.push_back(parameter);
        }
        request.document = document.data();
        request.documentLength = uint32_t(document.size());
        // Taken only now that the vector is complete: another push_back could move the records and
        // leave this pointer dangling.
        request.paths = parameters.data();
        request.pathCount = int32_t(parameters.size());
        code = entry(&request);
    }
    int status(size_t i) const { return parameters[i].status; }
    // Gives the bytes just as they stand in the document, with the quotes of an attribute value
    // and with entities not decoded.
    std::string value(size_t i) const { return document.substr(parameters[i].valueOffset, parameters[i].valueLength); }
};

// Binds u to the common and p to the print namespace on the root, so that paths can reach u:
// elements as udra: ones.
std::string udraDocument(const std::string &body, const std::string &rootAttributes = "")
{
    return kDecl + "\n<cmd xmlns:u=\"" + kCommon + "\" xmlns:p=\"" + kPrint + "\"" + rootAttributes + ">" + body + "</cmd>";
}

} // namespace

// The root is judged strictly once it is closed: another name, cmdx, or a space inside the end tag
// gives VrXmlErrNotUdraRoot. A root that is never closed still gives success.
TEST(VrXml, ReturnCodes)
{
    struct Case
    {
        const char *what;
        std::string document;
        std::vector<const char *> paths;
        int code;
    };
    // What a record without path leads to depends on where the scan meets it: VrXmlErrBadArgument
    // at an end tag, VrXmlErrNoPath at a text. With nothing but a self-closing root the call
    // succeeds, as the end of Statuses shows.
    const std::vector<Case> cases = {
        {"first path empty", kDecl + "<cmd/>", {""}, VrXmlErrBadArgument},
        {"first path empty, nothing stored", kDecl + "<cmd>", {""}, VrXmlErrBadArgument},
        {"record without path at an end tag", kDecl + "<cmd><a></a></cmd>", {"cmd/x", nullptr}, VrXmlErrBadArgument},
        {"empty namespace prefix", kDecl + "<cmd xmlns:=\"" + kCommon + "\"/>", {"cmd"}, VrXmlErrBadArgument},
        {"namespace value too short", kDecl + "<cmd xmlns:u=\"a\"/>", {"cmd"}, VrXmlErrBadArgument},
        {"no declaration", "<cmd></cmd>", {"cmd"}, VrXmlErrNoDeclaration},
        {"declaration without white space", "<?xml?><cmd></cmd>", {"cmd"}, VrXmlErrNoDeclaration},
        {"declaration after white space", " " + kDecl + "<cmd/>", {"cmd"}, VrXmlErrDeclarationNotAtStart},
        {"byte-order mark", "\xEF\xBB\xBF" + kDecl + "<cmd/>", {"cmd"}, VrXmlErrDeclarationNotAtStart},
        {"shorter than 6 bytes", "<?xml", {"cmd"}, VrXmlErrTooShort},
        {"ends with <", kDecl + "<cmd><", {"cmd"}, VrXmlErrTooShort},
        {"<! at the end", kDecl + "<cmd><!", {"cmd"}, VrXmlErrTooShort},
        {"<!>", kDecl + "<cmd><!></cmd>", {"cmd"}, VrXmlErrTooShort},
        {"tag without >", kDecl + "<cmd", {"cmd"}, VrXmlErrUnterminated},
        {"text without <", kDecl + "<cmd>text", {"cmd"}, VrXmlErrUnterminated},
        {"CDATA without end", kDecl + "<cmd><![CDATA[abc</cmd>", {"cmd"}, VrXmlErrUnterminated},
        {"element name not a letter", kDecl + "<cmd><1a/></cmd>", {"cmd"}, VrXmlErrBadElementName},
        {"attribute name with a space", kDecl + "<cmd a b=\"1\"></cmd>", {"cmd"}, VrXmlErrBadAttribute},
        {"attribute value with <", kDecl + "<cmd><a b=\"x<y\"/></cmd>", {"cmd"}, VrXmlErrBadAttribute},
        {"attribute without value", kDecl + "<cmd><a b/></cmd>", {"cmd"}, VrXmlErrBadAttribute},
        {"unclosed attribute quote", kDecl + "<cmd><a b=\"x></a></cmd>", {"cmd"}, VrXmlErrBadAttribute},
        {"record without path at a text", kDecl + "<cmd><a>t</a></cmd>", {"cmd/a", nullptr}, VrXmlErrNoPath},
        {"end tag of another element", kDecl + "<cmd><a></b></cmd>", {"cmd"}, VrXmlErrMismatchedEndTag},
        {"end tag without element", kDecl + "</cmd>", {"cmd"}, VrXmlErrMismatchedEndTag},
        {"root not cmd", kDecl + "<status></status>", {"status"}, VrXmlErrNotUdraRoot},
        {"root cmdx closed", kDecl + "<cmdx></cmdx>", {"cmdx"}, VrXmlErrNotUdraRoot},
        {"root end tag with a space", kDecl + "<cmd></cmd >", {"cmd"}, VrXmlErrNotUdraRoot},
        {"root never closed", kDecl + "<cmd><a>t</a>", {"cmd/a"}, VrXmlSuccess},
        {"attribute with an empty name", kDecl + "<cmd><a =\"1\">t</a></cmd>", {"cmd/a"}, VrXmlSuccess},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Scan(c.document, c.paths).code, c.code);
    }
}

TEST(VrXml, BadRequests)
{
    EXPECT_EQ(VrXmlRequestParameter(nullptr), VrXmlErrBadArgument);
    std::string doc = kDecl + "<cmd/>";
    VrXmlParameter parameter{};
    parameter.path = "cmd";
    parameter.pathLength = 3;
    // Builds a request that is good enough for a query, so each variant below is wrong in one
    // field only. The variants share doc and parameter through pointers.
    auto request = [&] {
        VrXmlRequest r{};
        r.document = doc.data();
        r.documentLength = uint32_t(doc.size());
        r.paths = &parameter;
        r.pathCount = 1;
        return r;
    };
    VrXmlRequest noDocument = request();
    noDocument.document = nullptr;
    VrXmlRequest zeroLength = request();
    zeroLength.documentLength = 0;
    VrXmlRequest noPaths = request();
    noPaths.pathCount = 0;
    // Not part of the loop below, because a query does not need an output buffer; the replace
    // function is the one that refuses it.
    VrXmlRequest noOutput = request();
    for (VrXmlRequest *r : {&noDocument, &zeroLength, &noPaths})
        EXPECT_EQ(VrXmlRequestParameter(r), VrXmlErrBadArgument);
    EXPECT_EQ(VrXmlReplaceParameter(&noOutput), VrXmlErrBadArgument);
    EXPECT_EQ(VrXmlRequestParameterListFree(nullptr), VrXmlErrBadArgument);
}

TEST(VrXml, StopPosition)
{
    const std::string root = kDecl + "<cmd><a>t</a></cmd>";
    // The stray bracket behind the root would give VrXmlErrTooShort if the scan went on, so
    // success shows that it ends right behind the root's end tag.
    Scan done(root + " trailing text <", {"cmd/a"});
    EXPECT_EQ(done.code, VrXmlSuccess);
    EXPECT_EQ(done.request.stopPosition, root.size());

    Scan bom("\xEF\xBB\xBF" + kDecl + "<cmd/>", {"cmd"});
    // The byte-order mark takes 3 bytes, so the scan stops where the declaration begins.
    EXPECT_EQ(bom.request.stopPosition, 3u);

    Scan broken(kDecl + "<cmd><1/></cmd>", {"cmd"});
    // The root's start tag has 5 bytes, so 21 + 5 = 26 is the opening bracket of the bad element
    // and not the digit behind it.
    EXPECT_EQ(broken.request.stopPosition, kDecl.size() + 5);
}

TEST(VrXml, Statuses)
{
    const std::string doc = udraDocument("<u:contents>"
                                         "<u:operation>GetStatusResponse</u:operation>"
                                         "<u:response></u:response>"
                                         "<u:empty/>"
                                         "<u:spaced>  value with trailing spaces  \n  </u:spaced>"
                                         "<u:entity>a &amp; b</u:entity>"
                                         "<u:data><![CDATA[ <raw> ]]></u:data>"
                                         "</u:contents>");
    Scan scan(doc, {"cmd/udra:contents/udra:operation", "cmd/udra:contents/udra:missing",
                    "cmd/udra:contents/udra:response", "cmd/udra:contents/udra:response",
                    "cmd/udra:contents/udra:empty", "cmd/udra:contents/udra:spaced",
                    "cmd/udra:contents/udra:entity", "cmd/udra:contents/udra:data",
                    "cmd/u:contents/u:operation"});
    ASSERT_EQ(scan.code, VrXmlSuccess);
    EXPECT_EQ(scan.status(0), VrXmlStatusFound);
    EXPECT_EQ(scan.value(0), "GetStatusResponse");
    EXPECT_EQ(scan.status(1), VrXmlStatusNotFound);
    // The length is 0 both for a path that is not found and for an empty element, so only the
    // status tells the two apart.
    EXPECT_EQ(scan.parameters[1].valueLength, 0u);
    // An empty element: length 0 at its end tag; only the first of two records gets it.
    EXPECT_EQ(scan.status(2), VrXmlStatusEmptyElement);
    EXPECT_EQ(scan.parameters[2].valueLength, 0u);
    EXPECT_EQ(scan.document.compare(scan.parameters[2].valueOffset, 13, "</u:response>"), 0);
    EXPECT_EQ(scan.status(3), VrXmlStatusNotFound);
    EXPECT_EQ(scan.status(4), VrXmlStatusEmptySelfClosing);
    EXPECT_EQ(scan.parameters[4].valueLength, 0u);
    // White space around a plain text is cut off at both ends, while the CDATA text checked below
    // keeps its spaces. The entity comes back as written, not as a single character.
    EXPECT_EQ(scan.value(5), "value with trailing spaces");
    EXPECT_EQ(scan.value(6), "a &amp; b");
    EXPECT_EQ(scan.value(7), " <raw> ");
    // The document's prefixes are not names of paths.
    EXPECT_EQ(scan.status(8), VrXmlStatusNotFound);

    // The record without path is harmless here because the document has no text and no end tag;
    // the gap shows only in that record's status.
    Scan withoutPath(kDecl + "<cmd/>", {"cmd", nullptr});
    EXPECT_EQ(withoutPath.code, VrXmlSuccess);
    EXPECT_EQ(withoutPath.status(0), VrXmlStatusEmptySelfClosing);
    EXPECT_EQ(withoutPath.status(1), VrXmlStatusNoPath);
}

TEST(VrXml, NamespaceNicknames)
{
    // Declarations count from the next element on and are not scoped; the first one of a URI
    // wins; one trailing "/" does not matter; unknown prefixes stay as written.
    const std::string doc = kDecl + "<cmd xmlns=\"" + kCommon + "\" xmlns:c=\"" + kCommon.substr(0, kCommon.size() - 1) + "\">"
                            "<q:contents xmlns:q=\"" + kCommon + "\" xmlns:p=\"" + kPrint + "\">"
                            "<q:operation>A</q:operation>"
                            "<c:operation>B</c:operation>"
                            "<p:Name>C</p:Name>"
                            "<zz:other>D</zz:other>"
                            "</q:contents>"
                            "<c:contents><c:operation>E</c:operation></c:contents>"
                            "</cmd>";
    // c is declared on the root for the common namespace, without the final slash, and becomes
    // udra; the xmlns without a prefix in front of it does not take that place. q comes later for
    // the same URI and stays q. So B, a c:operation, is found under q:contents as udra:operation,
    // and c:contents can only be reached as udra:contents, which gives E.
    Scan scan(doc, {"cmd/c:contents/udra:operation", "cmd/c:contents/q:operation", "cmd/c:contents/mrzn:Name",
                    "cmd/q:contents/udra:operation", "cmd/q:contents/zz:other", "cmd/udra:contents/udra:operation"});
    ASSERT_EQ(scan.code, VrXmlSuccess);
    EXPECT_EQ(scan.status(0), VrXmlStatusNotFound);
    EXPECT_EQ(scan.status(1), VrXmlStatusNotFound);
    EXPECT_EQ(scan.status(2), VrXmlStatusNotFound);
    EXPECT_EQ(scan.value(3), "B");
    EXPECT_EQ(scan.value(4), "D");
    EXPECT_EQ(scan.value(5), "E");

    // The element that declares its own prefix keeps it; its children get the nickname.
    Scan own(kDecl + "<cmd><q:contents xmlns:q=\"" + kCommon + "\"><q:operation>A</q:operation></q:contents></cmd>",
             {"cmd/q:contents/udra:operation"});
    EXPECT_EQ(own.code, VrXmlSuccess);
    EXPECT_EQ(own.value(0), "A");
}

TEST(VrXml, AttributeQueriesAndFilters)
{
    const std::string doc = udraDocument("<u:contents>"
                                         "<u:param_set servicetype=\"print\"><u:response>OK</u:response></u:param_set>"
                                         "<u:param_set servicetype=\"scan\" id=\"2\"><u:response>NG</u:response></u:param_set>"
                                         "<u:param_set servicetype=\" copy \"><u:response>COPY</u:response></u:param_set>"
                                         "</u:contents>");
    // A bare attribute name on the last element asks for the attribute's value. A name with a
    // value is a condition on the element, and the record then gets the text that the rest of the
    // path leads to.
    Scan scan(doc, {"cmd/udra:contents/udra:param_set servicetype",
                    "cmd/udra:contents/udra:param_set servicetype=\"print\"/udra:response",
                    "cmd/udra:contents/udra:param_set servicetype=\"scan\"/udra:response",
                    "cmd/udra:contents/udra:param_set servicetype=\"scan\" id=\"2\"/udra:response",
                    "cmd/udra:contents/udra:param_set id servicetype",
                    "cmd/udra:contents/udra:param_set servicetype=\"copy\"/udra:response",
                    "cmd/udra:contents/udra:param_set servicetype=print/udra:response"});
    ASSERT_EQ(scan.code, VrXmlSuccess);
    EXPECT_EQ(scan.status(0), VrXmlStatusFound);
    EXPECT_EQ(scan.value(0), "\"print\"");
    // The quotes belong to the value: 5 letters and 2 quotes make 7 bytes.
    EXPECT_EQ(scan.parameters[0].valueLength, 7u);
    EXPECT_EQ(scan.value(1), "OK");
    // A filter needs as many attributes as the element has; an attribute query does not.
    EXPECT_EQ(scan.status(2), VrXmlStatusNotFound);
    EXPECT_EQ(scan.value(3), "NG");
    // This query names id and servicetype, so the first param_set, which has no id, is passed
    // over. The value is that of servicetype, the name written last in the path.
    EXPECT_EQ(scan.value(4), "\"scan\"");
    // White space inside the quotes does not count; an unquoted filter never matches.
    EXPECT_EQ(scan.value(5), "COPY");
    EXPECT_EQ(scan.status(6), VrXmlStatusNotFound);
}

TEST(VrXml, AttributeValuePrefixes)
{
    // k stands for the values namespace, which paths call ikw, and o for the common one. The three
    // elements carry the same word with k, without a prefix and with o.
    const std::string doc = kDecl + "<cmd xmlns:k=\"" + kValues + "\" xmlns:o=\"" + kCommon + "\">"
                            "<a type=\"k:Color\">1</a>"
                            "<b type=\"Color\">2</b>"
                            "<c type=\"o:Color\">3</c>"
                            "</cmd>";
    const std::vector<const char *> paths = {"cmd/a type=\"Color\"",     "cmd/a type=\"ikw:Color\"",
                                             "cmd/b type=\"ikw:Color\"", "cmd/a type=\"k:Color\"",
                                             "cmd/c type=\"Color\"",     "cmd/a type=\"k:Mono\""};
    Scan normal(doc, paths);
    ASSERT_EQ(normal.code, VrXmlSuccess);
    // One element serves several records: k:Color is matched by Color, by ikw:Color and by k:Color
    // as written. It also works the other way round, where ikw:Color matches the bare Color of the
    // second element.
    EXPECT_EQ(normal.value(0), "1");
    EXPECT_EQ(normal.value(1), "1");
    EXPECT_EQ(normal.value(2), "2");
    EXPECT_EQ(normal.value(3), "1");
    // Only the fourth namespace's prefix stands in for a missing one.
    EXPECT_EQ(normal.status(4), VrXmlStatusNotFound);
    EXPECT_EQ(normal.status(5), VrXmlStatusNotFound);

    Scan common(doc, paths, VrComXmlRequestParameter);
    ASSERT_EQ(common.code, VrXmlSuccess);
    // The common variant compares the value as it stands, so among these four paths only the one
    // that repeats k:Color letter for letter finds its element.
    EXPECT_EQ(common.status(0), VrXmlStatusNotFound);
    EXPECT_EQ(common.status(1), VrXmlStatusNotFound);
    EXPECT_EQ(common.status(2), VrXmlStatusNotFound);
    EXPECT_EQ(common.value(3), "1");

    // The element that declares the prefix has it for its value when its child's text is read.
    Scan own(kDecl + "<cmd><a xmlns:k=\"" + kValues + "\" type=\"k:Color\"><b>1</b></a></cmd>",
             {"cmd/a type=\"Color\"/b"});
    ASSERT_EQ(own.code, VrXmlSuccess);
    EXPECT_EQ(own.value(0), "1");
}

TEST(VrXml, CommonModeAcceptsAnyRoot)
{
    const std::string doc = kDecl + "<status><a>1</a></status><status><a>2</a></status>";
    Scan normal(doc, {"status/a"});
    EXPECT_EQ(normal.code, VrXmlErrNotUdraRoot);
    Scan common(doc, {"status/a"}, VrComXmlRequestParameter);
    EXPECT_EQ(common.code, VrXmlSuccess);
    EXPECT_EQ(common.value(0), "1");
    // The search starts one byte behind the first root's opening bracket and so finds the second
    // root. The scan therefore ended with the first root and never read the second.
    EXPECT_EQ(common.request.stopPosition, doc.find("<status>", kDecl.size() + 1));
}

TEST(VrXml, ListQuery)
{
    std::string doc = kDecl + "<cmd><i>1</i><i>2<!-- note -->3</i><i/><j x=\"1\"/><j x=\"2\"/></cmd>";
    const char *paths[] = {"cmd/i", "cmd/j x", "cmd/none", "cmd/k"};
    // Zeroed because a record that comes in with a value array is refused, as the second query
    // below shows.
    VrXmlListParameter parameters[4] = {};
    for (int i = 0; i < 4; ++i) {
        parameters[i].path = paths[i];
        parameters[i].pathLength = int32_t(std::strlen(paths[i]));
    }
    VrXmlRequest request{};
    request.document = doc.data();
    request.documentLength = uint32_t(doc.size());
    request.paths = parameters;
    request.pathCount = 4;
    ASSERT_EQ(VrXmlRequestParameterList(&request), VrXmlSuccess);

    auto value = [&](const VrXmlValuePos &pos) { return doc.substr(pos.valueOffset, pos.valueLength); };
    // Four values come from three elements: the comment splits 2 and 3 into separate texts, and
    // the self-closing element adds one of length 0. The status is still VrXmlStatusFound, since
    // real values are among them.
    ASSERT_EQ(parameters[0].valueCount, 4);
    EXPECT_EQ(parameters[0].status, VrXmlStatusFound);
    EXPECT_EQ(value(parameters[0].values[0]), "1");
    EXPECT_EQ(value(parameters[0].values[1]), "2");
    EXPECT_EQ(value(parameters[0].values[2]), "3");
    EXPECT_EQ(parameters[0].values[3].valueLength, 0u);
    ASSERT_EQ(parameters[1].valueCount, 2);
    // As in a single query, the quotes are part of an attribute's value.
    EXPECT_EQ(value(parameters[1].values[1]), "\"2\"");
    EXPECT_EQ(parameters[2].valueCount, 0);
    EXPECT_EQ(parameters[2].values, nullptr);
    EXPECT_EQ(parameters[2].status, VrXmlStatusNotFound);

    // A second query into arrays that were not freed is refused.
    EXPECT_EQ(VrXmlRequestParameterList(&request), VrXmlErrBadArgument);
    // The query allocates the value arrays and the caller gives them back through this call. It
    // also clears pointers and counts, which lets the same records be used for another query
    // below.
    EXPECT_EQ(VrXmlRequestParameterListFree(&request), VrXmlSuccess);
    EXPECT_EQ(parameters[0].values, nullptr);
    EXPECT_EQ(parameters[0].valueCount, 0);

    // Only empty-element markers: the kind of the first one.
    std::string empty = kDecl + "<cmd><i></i></cmd>";
    request.document = empty.data();
    request.documentLength = uint32_t(empty.size());
    request.pathCount = 1;
    ASSERT_EQ(VrXmlRequestParameterList(&request), VrXmlSuccess);
    EXPECT_EQ(parameters[0].valueCount, 1);
    EXPECT_EQ(parameters[0].status, VrXmlStatusEmptyElement);
    VrXmlRequestParameterListFree(&request);
}

TEST(VrXml, WriteRoundTrip)
{
    std::string doc = udraDocument("<u:contents>"
                                   "<u:operation>Old</u:operation>"
                                   "<u:response></u:response>"
                                   "<u:param_set servicetype=\"print\"/>"
                                   "<u:keep>same</u:keep>"
                                   "</u:contents>");
    // The order differs from the document on purpose: param_set stands behind operation and
    // response there. Each result still belongs to the record that asked for it.
    const char *paths[] = {"cmd/udra:contents/udra:param_set servicetype=\"print\"", "cmd/udra:contents/udra:operation",
                           "cmd/udra:contents/udra:response", "cmd/udra:contents/udra:keep"};
    // A null value leaves the element's text alone, but its record still gets an output offset.
    const char *values[] = {"P", "NewOperation", "OK", nullptr};
    VrXmlParameter parameters[4] = {};
    for (int i = 0; i < 4; ++i) {
        parameters[i].path = paths[i];
        parameters[i].pathLength = int32_t(std::strlen(paths[i]));
        parameters[i].newValue = values[i];
        parameters[i].newValueLength = values[i] ? uint32_t(std::strlen(values[i])) : 0;
    }
    // Already large enough for the result, yet the first call must fail: the limit is the
    // outputLength in the request, not the real size of the buffer.
    std::vector<char> output(doc.size() + 64);
    VrXmlRequest request{};
    request.document = doc.data();
    request.documentLength = uint32_t(doc.size());
    request.paths = parameters;
    request.pathCount = 4;
    request.outputBuffer = output.data();
    request.outputLength = uint32_t(doc.size()); // too small

    // Growth: the value, "u:param_set" and 2 for the expanded element; 9 for the operation; 2 for
    // the response.
    const uint32_t needed = uint32_t(doc.size()) + 1 + 11 + 2 + 9 + 2;
    ASSERT_EQ(VrXmlReplaceParameter(&request), VrXmlErrBufferTooSmall);
    // outputLength goes in as the room available and comes back as the length needed, so a caller
    // can ask first and then provide a buffer of that size.
    EXPECT_EQ(request.outputLength, needed);

    // Exactly the length that was asked for is enough.
    request.outputLength = needed;
    ASSERT_EQ(VrXmlReplaceParameter(&request), VrXmlSuccess);
    ASSERT_EQ(request.outputLength, needed);
    // Built with an explicit length, so that the spare bytes at the end of the buffer stay out of
    // the comparison.
    const std::string written(output.data(), request.outputLength);
    EXPECT_EQ(written, udraDocument("<u:contents>"
                                    "<u:operation>NewOperation</u:operation>"
                                    "<u:response>OK</u:response>"
                                    "<u:param_set servicetype=\"print\">P</u:param_set>"
                                    "<u:keep>same</u:keep>"
                                    "</u:contents>"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parameters[i].status, VrXmlStatusFound);
        // The offsets count in the written document, so they already include the growth caused by
        // edits further up in it.
        EXPECT_EQ(written.substr(parameters[i].outputOffset, parameters[i].newValueLength), values[i]);
    }
    // newValueLength is 0 for the unchanged record, so the 4 bytes of its text are given by hand.
    EXPECT_EQ(written.substr(parameters[3].outputOffset, 4), "same");

    // The written document reads back with the new values.
    Scan again(written, {paths[0], paths[1], paths[2]});
    ASSERT_EQ(again.code, VrXmlSuccess);
    EXPECT_EQ(again.value(0), "P");
    EXPECT_EQ(again.value(1), "NewOperation");
    EXPECT_EQ(again.value(2), "OK");
}

TEST(VrXml, WriteEdges)
{
    struct Case
    {
        const char *what;
        std::string body;
        std::vector<std::pair<const char *, const char *>> edits; // path, new value
        int code;
        std::string written; // the body written; empty when nothing may be written
    };
    // The first two cases edit elements that follow each other with nothing in between, once with
    // the records in document order and once reversed. Both must give the same body.
    const std::vector<Case> cases = {
        {"adjacent empty elements", "<a/><b/>", {{"cmd/a", "1"}, {"cmd/b", "2"}}, VrXmlSuccess, "<a>1</a><b>2</b>"},
        {"adjacent in reverse order", "<a></a><b/>", {{"cmd/b", "2"}, {"cmd/a", "1"}}, VrXmlSuccess, "<a>1</a><b>2</b>"},
        {"a document that does not scan", "<a>x</b>", {{"cmd/a", "1"}}, VrXmlErrMismatchedEndTag, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string doc = kDecl + "<cmd>" + c.body + "</cmd>";
        std::vector<VrXmlParameter> parameters;
        for (const auto &[path, value] : c.edits) {
            VrXmlParameter parameter{};
            parameter.path = path;
            parameter.pathLength = int32_t(std::strlen(path));
            parameter.newValue = value;
            parameter.newValueLength = uint32_t(std::strlen(value));
            parameters.push_back(parameter);
        }
        // Filled with # so that a stray write is seen even when the call fails.
        std::string output(doc.size() + 64, '#');
        VrXmlRequest request{};
        request.document = doc.data();
        request.documentLength = uint32_t(doc.size());
        request.paths = parameters.data();
        request.pathCount = int32_t(parameters.size());
        request.outputBuffer = output.data();
        request.outputLength = uint32_t(output.size());
        EXPECT_EQ(VrXmlReplaceParameter(&request), c.code);
        // A document that does not scan must leave both the buffer and outputLength untouched.
        // There are no output offsets to check then, so the rest is skipped.
        if (c.written.empty()) {
            EXPECT_EQ(output, std::string(doc.size() + 64, '#'));
            EXPECT_EQ(request.outputLength, output.size());
            continue;
        }
        EXPECT_EQ(output.substr(0, request.outputLength), kDecl + "<cmd>" + c.written + "</cmd>");
        for (const VrXmlParameter &parameter : parameters) {
            EXPECT_EQ(parameter.status, VrXmlStatusFound);
            // Compared at the record's own offset, so the check holds whichever order the edits
            // were given in.
            EXPECT_EQ(output.compare(parameter.outputOffset, parameter.newValueLength, parameter.newValue), 0);
        }
    }
}

TEST(VrXml, RequestedElementTexts)
{
    // The element name ends at the first white space; a bare name matches any value that is
    // there, one of a single space or an empty one alike, in a filter and in a query.
    const std::string doc = kDecl + "<cmd><a>v</a><b x=\" \">s</b><c x=\"\">e</c><d =\"1\">n</d></cmd>";
    Scan scan(doc, {"cmd/a ", "cmd/a\t", "cmd/b x", "cmd/c x", "cmd/c x y", "cmd/d"});
    ASSERT_EQ(scan.code, VrXmlSuccess);
    // The first two records name the same element and both get its text. That differs from an
    // empty element, which serves only the first of two records, as Statuses shows.
    EXPECT_EQ(scan.value(0), "v");
    EXPECT_EQ(scan.value(1), "v");
    EXPECT_EQ(scan.value(2), "\" \"");
    EXPECT_EQ(scan.value(3), "\"\"");
    EXPECT_EQ(scan.status(4), VrXmlStatusNotFound); // y is not there
    EXPECT_EQ(scan.status(5), VrXmlStatusNotFound); // d has an attribute, with an empty name
}

TEST(DQVS, Utilities)
{
    // The answer is -1, 0 or 1 by the first byte that differs. Null gets a code of its own, so a
    // caller must not read each nonzero answer as an order.
    EXPECT_EQ(DQVSCompString("abc", "abd"), -1);
    EXPECT_EQ(DQVSCompString("\xC3", "a"), 1); // unsigned bytes
    EXPECT_EQ(DQVSCompString("abc", "abc"), 0);
    EXPECT_EQ(DQVSCompString(nullptr, "a"), DQVSNullPointer);
    EXPECT_EQ(DQVSGetLenOfString(nullptr), DQVSNullPointer);
    char text[16] = "ab";
    // The source comes first and the destination second, and the result is the length of the
    // joined text. The destination must have room for both texts and the final zero, here 5 of 16
    // bytes.
    EXPECT_EQ(DQVSCatString("cd", text), 4);
    EXPECT_STREQ(text, "abcd");

    // Overlapping copies in both directions, aligned and not.
    for (const int shift : {-5, -4, -1, 1, 4, 7}) {
        for (const int start : {8, 9}) {
            SCOPED_TRACE(std::to_string(shift) + "/" + std::to_string(start));
            alignas(4) unsigned char buffer[64];
            for (int i = 0; i < 64; ++i)
                buffer[i] = static_cast<unsigned char>(i);
            unsigned char expected[64];
            std::memcpy(expected, buffer, 64);
            std::memmove(expected + start + shift, expected + start, 29);
            // Takes source, destination and length, while memmove above takes the destination
            // first.
            DQVSCopyDataX(buffer + start, buffer + start + shift, 29);
            // Comparing the whole buffer also catches bytes written outside the target range.
            EXPECT_EQ(std::memcmp(buffer, expected, 64), 0);
        }
    }

    const char data[] = "abcabc";
    // The pattern stands at offsets 1 and 4: the forward search gives the first hit, the reverse
    // search the last.
    EXPECT_EQ(DQVSForwardSearchData(data, 6, "bc", 2), data + 1);
    EXPECT_EQ(DQVSReverseSearchData(data, 6, "bc", 2), data + 4);
    // Only 2 bytes may be searched, so the 3-byte pattern is not found although the array does
    // hold it.
    EXPECT_EQ(DQVSForwardSearchData(data, 2, "abc", 3), nullptr);
    EXPECT_EQ(DQVSForwardSearchData(data, 6, "bc", 0), nullptr);
    EXPECT_EQ(DQVSReverseSearchByte(data, 6, 'a'), data + 3);
    EXPECT_EQ(DQVSForwardSearchByte(data, 0, 'a'), nullptr);
    // Both halves are "abc", and 1 means equal here, whereas DQVSCompString answers 0 for equal
    // strings.
    EXPECT_EQ(DQVSCompDataX(data, data + 3, 3), 1);
    EXPECT_EQ(DQVSCompDataX(data, nullptr, 3), DQVSNullPointer);
    // A size of 0 gives no block. Disposing answers null, so its result can be assigned to the
    // pointer that was just freed.
    EXPECT_EQ(DQVSNewPTRX(0), nullptr);
    EXPECT_EQ(DQVSDisposePTRX(DQVSNewPTRX(8)), nullptr);
}
