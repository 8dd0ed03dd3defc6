#pragma once

// A one-pass, non-validating XML path reader for the printer's status replies. It answers path
// queries on a document in memory without building a tree: values come back as offsets and
// lengths into the caller's document, which is never modified.
//
// Path syntax: elements separated by "/" (not between double quotes), each a name, either plain
// ("cmd") or with a nickname of the namespace table ("udra:contents"), optionally followed by
// attributes: name="value" filters by that attribute, a bare name on the last element asks for
// that attribute's value ("cmd/udra:contents/udra:param_set servicetype").

#include <cstdint>

extern "C" {

// One requested path of the single query and of the write side.
typedef struct VrXmlParameter
{
    const char *path;        // need not end with a NUL
    int32_t pathLength;
    uint32_t valueOffset;    // out: offset of the value in the document
    uint32_t valueLength;    // out: its length (0 for an empty element)
    const char *newValue;    // write side, in: the replacement
    uint32_t outputOffset;   // write side, out: offset of the new value in the output
    uint32_t newValueLength; // write side, in
    int32_t status;          // out: VrXmlStatus
} VrXmlParameter;

typedef struct VrXmlValuePos
{
    uint32_t valueOffset;
    uint32_t valueLength;
} VrXmlValuePos;

// One requested path of the list query.
typedef struct VrXmlListParameter
{
    const char *path;
    int32_t pathLength;
    VrXmlValuePos *values; // out: every value, allocated with DQVSNewPTRX; must be null on input
    int32_t valueCount;    // out
    uint32_t reserved1;    // not used by the list query
    uint32_t reserved2;
    int32_t status;        // out: VrXmlStatus
} VrXmlListParameter;

typedef struct VrXmlRequest
{
    const char *document;    // need not end with a NUL
    uint32_t documentLength;
    char *outputBuffer;      // write side: where the new document goes
    uint32_t outputLength;   // write side: in, the capacity; out, the length needed or written
    void *paths;             // VrXmlParameter[] (list query: VrXmlListParameter[])
    int32_t pathCount;
    uint32_t stopPosition;   // out: where the scan stopped
} VrXmlRequest;

// Return codes of the entry points.
enum VrXmlResult {
    VrXmlSuccess = 0,
    VrXmlErrBadArgument = -2,
    VrXmlErrNoDeclaration = -3,
    VrXmlErrDeclarationNotAtStart = -4,
    VrXmlErrTooShort = -5,
    VrXmlErrUnterminated = -6,
    VrXmlErrBadElementName = -7,
    VrXmlErrBadAttribute = -8,
    VrXmlErrNoPath = -9,
    VrXmlErrMismatchedEndTag = -10,
    VrXmlErrNoMemory = -11,
    VrXmlErrBufferTooSmall = -12,
    VrXmlErrNotUdraRoot = -13,
};

// Per-path statuses.
enum VrXmlStatus {
    VrXmlStatusFound = 1,
    VrXmlStatusNotFound = -101,
    VrXmlStatusEmptyElement = -102,     // an empty element closed by an end tag
    VrXmlStatusEmptySelfClosing = -103, // an empty self-closing element
    VrXmlStatusNoPath = -9,             // the record has no path
};

// Scan in normal mode: fills every record's value offset, length and status, and the stop position.
int VrXmlRequestParameter(VrXmlRequest *request);
// The same in common mode: any root element is accepted and closes the scan, and attribute values
// whose prefixes differ never match.
int VrComXmlRequestParameter(VrXmlRequest *request);
// Every value of each VrXmlListParameter path; free the arrays with VrXmlRequestParameterListFree.
int VrXmlRequestParameterList(VrXmlRequest *request);
int VrXmlRequestParameterListFree(VrXmlRequest *request);
// A scan in normal mode, then, when it succeeded, VrXmlWrite.
int VrXmlReplaceParameter(VrXmlRequest *request);
// Writes the document into the output buffer with the found values replaced by the new values.
int VrXmlWrite(VrXmlRequest *request);

} // extern "C"

inline constexpr char VrStr_UdraIdentifier[] = "cmd";
inline constexpr char VrStr_XmlNameSpaceTag[] = "xmlns";
inline constexpr char VrStr_XmlCDATAStart[] = "<![CDATA[";
inline constexpr char VrStr_XmlCDATAEnd[] = "]]>";
inline constexpr char VrStr_XmlStartPoint[] = "<?xml";
