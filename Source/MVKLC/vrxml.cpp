#include "Source/MVKLC/vrxml.h"

#include "Source/MVKLC/dqvs.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

// The scan keeps a stack of the open elements and, for every requested path, how many of its
// leading elements match that stack: an element that opens extends the paths that matched its
// parent, one that closes cuts them back. Requested paths are split once per call, document
// attributes are compared where they stand, and once every path of a single query holds its
// value the scan only checks the rest of the document.

namespace {

using std::string_view;

constexpr uint32_t VrXmlFlagCommon = 0x1000;

// A namespace of the maker, its nickname in paths, and the prefix one scan's document declared.
struct VrXmlNsRow
{
    const char *uri;
    const char *nickname;
    const char *prefix;
    uint32_t prefixLength;
};

const VrXmlNsRow vrNsTable[] = {
    {"http://www.morva.example/ns/cmd/2008/07/common/", "udra", nullptr, 0},
    {"http://www.morva.example/ns/cmd/2008/07/morva/", "vmv", nullptr, 0},
    {"http://www.morva.example/ns/wdp/2008/01/print/", "mrzn", nullptr, 0},
    {"http://www.morva.example/ns/cmd/2010/05/morva/", "ikw", nullptr, 0},
    {nullptr, nullptr, nullptr, 0},
};
constexpr size_t kNsRows = std::size(vrNsTable) - 1;
// Attribute values prefixed with this row's nickname also match the document's own prefix.
constexpr size_t kValueNsRow = 3;

bool isSpace(char c)
{
    return uint8_t(c) <= ' ' && (c == ' ' || c == '\t' || c == '\r' || c == '\n');
}

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

string_view trimRight(string_view text)
{
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

string_view trimLeft(string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

string_view upToSpace(string_view text)
{
    const auto end = std::find_if(text.begin(), text.end(), isSpace);
    return text.substr(0, size_t(end - text.begin()));
}

// A byte in a short text: a plain loop costs less there than a call of memchr.
size_t findByte(string_view text, char byte, size_t from = 0)
{
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == byte)
            return i;
    }
    return string_view::npos;
}

bool hasSpace(string_view text)
{
    return std::any_of(text.begin(), text.end(), isSpace);
}

// Names are short: comparing them in a loop costs less than a call of memcmp.
bool sameBytes(string_view a, string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// An attribute as written: its value with the quotes, absent for a bare name.
struct VrXmlAttribute
{
    string_view name;
    string_view value;
    bool hasValue = false;
};

// A qualified name with its declared document prefix replaced by the nickname: the nickname and
// the rest from the ":" on, or the name as written.
struct VrXmlName
{
    string_view head;
    string_view tail;

    size_t size() const { return head.size() + tail.size(); }
    bool operator==(string_view text) const
    {
        return text.size() == size() && sameBytes(text.substr(0, head.size()), head) && sameBytes(text.substr(head.size()), tail);
    }
    bool operator==(const VrXmlName &other) const
    {
        if (size() != other.size())
            return false;
        if (head.size() == other.head.size())
            return sameBytes(head, other.head) && sameBytes(tail, other.tail);
        for (size_t i = 0; i < size(); ++i) {
            if (at(i) != other.at(i))
                return false;
        }
        return true;
    }

private:
    char at(size_t i) const { return i < head.size() ? head[i] : tail[i - head.size()]; }
};

// One element of a requested path: its name and its attributes, a range of the request's list.
struct VrXmlRequestedElement
{
    string_view name;
    uint32_t firstAttribute = 0;
    uint32_t attributeCount = 0;
    bool anyBare = false;
};

struct VrXmlStoredValue
{
    int32_t elementCounter;
    uint32_t offset;
    uint32_t length;
    int32_t kind;
};

// One requested path, split once. `matched` counts its leading elements that match the open
// elements of the document.
struct VrXmlPathRecord
{
    bool hasPath = false;
    bool attributeQuery = false;
    string_view attributeName;
    uint32_t firstElement = 0;
    uint32_t elementCount = 0;
    uint32_t matched = 0;
    bool answered = false;
    VrXmlStoredValue first{};
    int32_t lastCounter = -1;             // element counter of the latest value
    std::vector<VrXmlStoredValue> values; // every value; list query only
};

// An open element: its name as the path holds it and its ordinary attributes.
struct VrXmlLevel
{
    VrXmlName name;
    uint32_t firstAttribute;
    uint32_t attributeCount;
    string_view written;      // the name as the start tag has it
    uint32_t declarations;    // namespace declarations taken up before it opened
};

struct VrXmlDocumentAttribute
{
    VrXmlName name;
    string_view value;
};

enum class VrXmlQuery { Single, List, Write };

struct VrXmlParserData
{
    uint32_t flags = 0;
    bool list = false;
    int32_t elementCounter = 0;
    VrXmlNsRow nsTable[kNsRows + 1];
    const char *document = nullptr;
    uint32_t length = 0;
    uint32_t stopPosition = 0;
    bool rootClosed = false;
    std::vector<VrXmlPathRecord> records;
    std::vector<VrXmlRequestedElement> requestedElements;
    std::vector<VrXmlAttribute> requestedAttributes;
    size_t unanswered = 0; // records without a value yet
    bool allPaths = true;  // no record without path, which some steps must meet
    uint32_t deepest = 0;  // the largest `matched` of the records
    std::vector<VrXmlLevel> levels;
    std::vector<VrXmlDocumentAttribute> levelAttributes;
    std::vector<VrXmlAttribute> tagAttributes; // of the start tag being read, kept for its capacity
    bool anyPrefix = false; // some row of the table has a prefix
    uint32_t declarations = 0; // prefixes the table has taken up

    bool common() const { return flags & VrXmlFlagCommon; }
    uint32_t offsetOf(const char *p) const { return uint32_t(p - document); }
    // A single query answers each path's first value only: once all have one, nothing more is stored.
    bool answered() const { return !list && unanswered == 0; }
    // No path can match the current element: the record loops have nothing to do.
    bool unmatched() const { return allPaths && deepest < levels.size(); }
};

// ---- Splitting --------------------------------------------------------------------------------

// An element of a requested path: a name, then bare names and name="value" pairs separated by
// white space. The attributes go to the end of the list.
VrXmlRequestedElement VrXmlSplit_QName(string_view text, std::vector<VrXmlAttribute> &attributes)
{
    VrXmlRequestedElement element;
    element.name = upToSpace(text);
    element.firstAttribute = uint32_t(attributes.size());
    string_view rest = text.substr(element.name.size());
    while (!(rest = trimLeft(rest)).empty()) {
        VrXmlAttribute attribute;
        const size_t nameEnd = std::min(rest.find('='), size_t(std::find_if(rest.begin(), rest.end(), isSpace) - rest.begin()));
        attribute.name = rest.substr(0, nameEnd);
        rest = trimLeft(rest.substr(attribute.name.size()));
        if (!rest.empty() && rest.front() == '=') {
            rest = trimLeft(rest.substr(1));
            size_t valueEnd = std::find_if(rest.begin(), rest.end(), isSpace) - rest.begin();
            if (!rest.empty() && rest.front() == '"') {
                const size_t close = rest.find('"', 1);
                valueEnd = close == string_view::npos ? rest.size() : close + 1;
            }
            attribute.value = rest.substr(0, valueEnd);
            attribute.hasValue = true;
            rest = rest.substr(valueEnd);
        }
        element.anyBare = element.anyBare || !attribute.hasValue;
        attributes.push_back(attribute);
    }
    element.attributeCount = uint32_t(attributes.size()) - element.firstAttribute;
    return element;
}

// The attributes of a start tag's content after the element name. An attribute whose value does
// not open with a double quote ends the list; one without "=" takes the rest as its name.
int VrXmlExtractAttribute(string_view rest, std::vector<VrXmlAttribute> &attributes)
{
    while (!(rest = trimLeft(rest)).empty()) {
        VrXmlAttribute attribute;
        const size_t equals = findByte(rest, '=');
        if (equals == string_view::npos) {
            attribute.name = trimRight(rest);
            attributes.push_back(attribute);
            return VrXmlSuccess;
        }
        attribute.name = trimRight(rest.substr(0, equals));
        string_view value = trimLeft(rest.substr(equals + 1));
        if (value.empty() || value.front() != '"')
            return VrXmlSuccess;
        const size_t close = findByte(value, '"', 1);
        if (close == string_view::npos)
            return VrXmlErrBadAttribute;
        attribute.value = value.substr(0, close + 1);
        attribute.hasValue = true;
        attributes.push_back(attribute);
        rest = value.substr(close + 1);
    }
    return VrXmlSuccess;
}

// ---- Namespaces -------------------------------------------------------------------------------

void VrXmlInitializeNameSpaceTable(VrXmlParserData &data)
{
    std::copy(std::begin(vrNsTable), std::end(vrNsTable), data.nsTable);
}

string_view rowPrefix(const VrXmlNsRow &row)
{
    return row.prefix ? string_view(row.prefix, row.prefixLength) : string_view();
}

// The table row whose declared prefix is this one, or null.
const VrXmlNsRow *VrXmlIsKnownNicknameNs(const VrXmlParserData &data, string_view prefix)
{
    if (prefix.empty())
        return nullptr;
    for (size_t i = 0; i < kNsRows; ++i) {
        const VrXmlNsRow &row = data.nsTable[i];
        if (row.prefix && sameBytes(rowPrefix(row), prefix))
            return &row;
    }
    return nullptr;
}

VrXmlName nicknamed(const VrXmlParserData &data, string_view name)
{
    if (!data.anyPrefix)
        return {name, {}};
    const size_t colon = findByte(name, ':');
    if (colon != string_view::npos) {
        if (const VrXmlNsRow *row = VrXmlIsKnownNicknameNs(data, name.substr(0, colon)))
            return {row->nickname, name.substr(colon)};
    }
    return {name, {}};
}

bool VrXmlCompare_Uri(string_view a, string_view b)
{
    if (!a.empty() && a.back() == '/')
        a.remove_suffix(1);
    if (!b.empty() && b.back() == '/')
        b.remove_suffix(1);
    return a == b;
}

// The inner text of a quoted value with the white space just inside the quotes removed.
string_view unquoted(string_view value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return trimRight(trimLeft(value));
}

// "xmlns:p" gives p the row of its URI, unless that row already has a prefix; a plain "xmlns"
// registers nothing.
int VrXmlPickupNamespace(VrXmlParserData &data, const VrXmlAttribute &attribute)
{
    const string_view name = attribute.name;
    if (name.size() <= 5 || name[5] != ':')
        return VrXmlSuccess;
    const string_view prefix = name.substr(6);
    const string_view uri = unquoted(attribute.value);
    if (prefix.empty() || uri.size() < 2)
        return VrXmlErrBadArgument;
    for (size_t i = 0; i < kNsRows; ++i) {
        VrXmlNsRow &row = data.nsTable[i];
        if (VrXmlCompare_Uri(row.uri, uri)) {
            if (!row.prefix) {
                row.prefix = prefix.data();
                row.prefixLength = uint32_t(prefix.size());
                data.anyPrefix = true;
                ++data.declarations;
            }
            break;
        }
    }
    return VrXmlSuccess;
}


// ---- Matching ---------------------------------------------------------------------------------

struct QualifiedValue
{
    string_view prefix;
    string_view local;
    bool hasPrefix;
};

QualifiedValue splitValue(string_view value)
{
    const size_t colon = value.find(':');
    if (colon == string_view::npos)
        return {{}, value, false};
    return {value.substr(0, colon), value.substr(colon + 1), true};
}

bool quotedValue(string_view value)
{
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

bool VrXmlCompare_AttValue(const VrXmlParserData &data, string_view requested, string_view document)
{
    if (!quotedValue(requested) || !quotedValue(document))
        return false;
    const QualifiedValue want = splitValue(unquoted(requested));
    const QualifiedValue have = splitValue(unquoted(document));
    if (want.hasPrefix == have.hasPrefix && want.prefix == have.prefix)
        return want.local == have.local;
    if (data.common())
        return false;
    const VrXmlNsRow &valueRow = data.nsTable[kValueNsRow];
    const bool wantOk = !want.hasPrefix || want.prefix == valueRow.nickname;
    const bool haveOk = !have.hasPrefix || (valueRow.prefix && have.prefix == rowPrefix(valueRow));
    return wantOk && haveOk && want.local == have.local;
}

// A requested element against an open one: the same name, and each requested attribute there
// with a matching value (a bare name: with any value, and the element may have more).
bool VrXmlCompare_Tag(const VrXmlParserData &data, const VrXmlRequestedElement &requested, const VrXmlLevel &level)
{
    if (!(level.name == requested.name))
        return false;
    if (requested.attributeCount == 0)
        return level.attributeCount == 0;
    const VrXmlDocumentAttribute *begin = data.levelAttributes.data() + level.firstAttribute;
    const VrXmlDocumentAttribute *end = begin + level.attributeCount;
    for (uint32_t i = 0; i < requested.attributeCount; ++i) {
        const VrXmlAttribute &want = data.requestedAttributes[requested.firstAttribute + i];
        const auto have = std::find_if(begin, end, [&](const VrXmlDocumentAttribute &a) { return a.name == want.name; });
        if (have == end)
            return false;
        if (want.hasValue && !VrXmlCompare_AttValue(data, want.value, have->value))
            return false;
    }
    return requested.anyBare || requested.attributeCount == level.attributeCount;
}

bool VrXmlMatchesCurrentPath(const VrXmlParserData &data, const VrXmlPathRecord &record)
{
    return record.hasPath && record.elementCount == data.levels.size() && record.matched == record.elementCount;
}

// The element just opened extends the match of every path that matched down to its parent.
void VrXmlEnterLevel(VrXmlParserData &data)
{
    const uint32_t depth = uint32_t(data.levels.size()) - 1;
    if (data.answered() || data.deepest < depth)
        return;
    for (VrXmlPathRecord &record : data.records) {
        if (record.hasPath && record.matched == depth && depth < record.elementCount
            && VrXmlCompare_Tag(data, data.requestedElements[record.firstElement + depth], data.levels.back())) {
            record.matched = depth + 1;
            data.deepest = depth + 1;
        }
    }
}

// Attribute values compare with the prefix of the fourth row as it is at each match: when that
// row takes up its prefix, every path is matched again against the open elements.
void VrXmlRematch(VrXmlParserData &data)
{
    data.deepest = 0;
    for (VrXmlPathRecord &record : data.records) {
        record.matched = 0;
        while (record.hasPath && record.matched < data.levels.size() && record.matched < record.elementCount
               && VrXmlCompare_Tag(data, data.requestedElements[record.firstElement + record.matched],
                                   data.levels[record.matched]))
            ++record.matched;
        data.deepest = std::max(data.deepest, record.matched);
    }
}

void VrXmlLeaveLevel(VrXmlParserData &data)
{
    data.levelAttributes.resize(data.levels.back().firstAttribute);
    data.levels.pop_back();
    const uint32_t depth = uint32_t(data.levels.size());
    if (data.deepest <= depth)
        return;
    data.deepest = depth;
    for (VrXmlPathRecord &record : data.records)
        record.matched = std::min(record.matched, depth);
}

// ---- Storing ----------------------------------------------------------------------------------

void VrXmlAddValue(VrXmlParserData &data, VrXmlPathRecord &record, uint32_t offset, uint32_t length, int32_t kind)
{
    const VrXmlStoredValue value{data.elementCounter, offset, length, kind};
    if (data.list)
        record.values.push_back(value);
    if (!record.answered) {
        record.answered = true;
        record.first = value;
        --data.unanswered;
    }
    record.lastCounter = data.elementCounter;
}

// A text (or CDATA) value for every matching element path.
int VrXmlStoreValue(VrXmlParserData &data, uint32_t offset, uint32_t length)
{
    if (data.answered() || data.unmatched())
        return VrXmlSuccess;
    for (VrXmlPathRecord &record : data.records) {
        if (!record.hasPath)
            return VrXmlErrNoPath;
        if (!record.attributeQuery && VrXmlMatchesCurrentPath(data, record))
            VrXmlAddValue(data, record, offset, length, VrXmlStatusFound);
    }
    return VrXmlSuccess;
}

// The queried attribute's value of the element just opened, for every matching attribute query.
int VrXmlStoreAttValue(VrXmlParserData &data)
{
    if (data.answered() || data.unmatched())
        return VrXmlSuccess;
    const VrXmlLevel &level = data.levels.back();
    const VrXmlDocumentAttribute *begin = data.levelAttributes.data() + level.firstAttribute;
    const VrXmlDocumentAttribute *end = begin + level.attributeCount;
    for (VrXmlPathRecord &record : data.records) {
        if (!record.hasPath)
            return VrXmlErrNoPath;
        if (!record.attributeQuery || !VrXmlMatchesCurrentPath(data, record))
            continue;
        const auto queried = std::find_if(begin, end, [&](const VrXmlDocumentAttribute &a) { return a.name == record.attributeName; });
        if (queried != end)
            VrXmlAddValue(data, record, data.offsetOf(queried->value.data()), uint32_t(queried->value.size()), VrXmlStatusFound);
    }
    return VrXmlSuccess;
}

// The empty-element marker goes to the first element path that matches and has no value of the
// current element yet.
int VrXmlChkTargetPathOnly(VrXmlParserData &data, uint32_t offset, int32_t kind)
{
    if (data.answered() || data.unmatched())
        return VrXmlSuccess; // every record has a path, and none takes the marker
    bool metRecordWithoutPath = false;
    for (VrXmlPathRecord &record : data.records) {
        if (!record.hasPath) {
            metRecordWithoutPath = true;
            continue;
        }
        if (record.attributeQuery || !VrXmlMatchesCurrentPath(data, record) || record.lastCounter == data.elementCounter)
            continue;
        VrXmlAddValue(data, record, offset, 0, kind);
        return VrXmlSuccess;
    }
    return metRecordWithoutPath ? VrXmlErrBadArgument : VrXmlSuccess;
}

// ---- Scanning ---------------------------------------------------------------------------------

const char *searchByte(const VrXmlParserData &data, uint32_t from, char byte)
{
    if (from >= data.length)
        return nullptr;
    return static_cast<const char *>(DQVSForwardSearchByte(data.document + from, data.length - from, uint8_t(byte)));
}

// The element that was just closed leaves the path; closing the root completes the scan.
int VrXmlCloseElement(VrXmlParserData &data, bool rootNameIsUdra)
{
    if (data.levels.size() == 1) {
        if (!data.common() && !rootNameIsUdra)
            return VrXmlErrNotUdraRoot;
        data.rootClosed = true;
        return VrXmlSuccess;
    }
    VrXmlLeaveLevel(data);
    return VrXmlSuccess;
}

// "xmlns" opens the name of a namespace declaration.
bool isDeclaration(const VrXmlAttribute &attribute)
{
    const string_view name = attribute.name;
    return name.size() >= 5 && name[0] == 'x' && name[1] == 'm' && name[2] == 'l' && name[3] == 'n' && name[4] == 's';
}

// The ordinary attributes of the start tag join the open element; declarations are checked.
int VrXmlAddAttributes(VrXmlParserData &data)
{
    for (const VrXmlAttribute &attribute : data.tagAttributes) {
        if (hasSpace(attribute.name) || !attribute.hasValue || attribute.value.empty()
            || findByte(attribute.value, '<') != string_view::npos)
            return VrXmlErrBadAttribute;
        if (!isDeclaration(attribute))
            data.levelAttributes.push_back({nicknamed(data, attribute.name), attribute.value});
    }
    return VrXmlSuccess;
}

int VrXmlPrsStartElement(VrXmlParserData &data, uint32_t pos, uint32_t &next)
{
    const char *end = searchByte(data, pos + 1, '>');
    if (!end)
        return VrXmlErrUnterminated;
    string_view content(data.document + pos + 1, size_t(end - data.document) - pos - 1);
    const bool selfClosing = !content.empty() && content.back() == '/';
    if (selfClosing)
        content.remove_suffix(1);
    content = trimRight(content);
    const string_view name = upToSpace(content);
    if (name.empty())
        return VrXmlErrBadElementName;
    data.tagAttributes.clear();
    if (const int code = VrXmlExtractAttribute(content.substr(name.size()), data.tagAttributes))
        return code;

    ++data.elementCounter;
    const bool root = data.levels.empty();
    if (root && !data.common() && name.substr(0, 3) != VrStr_UdraIdentifier)
        return VrXmlErrNotUdraRoot;
    const uint32_t firstAttribute = uint32_t(data.levelAttributes.size());
    if (const int code = VrXmlAddAttributes(data))
        return code;
    const uint32_t attributeCount = uint32_t(data.levelAttributes.size()) - firstAttribute;
    data.levels.push_back({root ? VrXmlName{name, {}} : nicknamed(data, name), firstAttribute, attributeCount, name,
                           data.declarations});
    VrXmlEnterLevel(data);
    if (attributeCount > 0) {
        if (const int code = VrXmlStoreAttValue(data))
            return code;
    }
    // Declarations take effect from the next element on.
    const bool hadValuePrefix = data.nsTable[kValueNsRow].prefix;
    for (const VrXmlAttribute &attribute : data.tagAttributes) {
        if (attributeCount == data.tagAttributes.size())
            break; // all ordinary
        if (!isDeclaration(attribute))
            continue;
        if (const int code = VrXmlPickupNamespace(data, attribute))
            return code;
    }
    if (!hadValuePrefix && data.nsTable[kValueNsRow].prefix && !data.answered())
        VrXmlRematch(data);
    next = uint32_t(end - data.document) + 1;
    if (!selfClosing)
        return VrXmlSuccess;
    if (const int code = VrXmlChkTargetPathOnly(data, pos, VrXmlStatusEmptySelfClosing))
        return code;
    return VrXmlCloseElement(data, name == VrStr_UdraIdentifier);
}

int VrXmlPrsEndElement(VrXmlParserData &data, uint32_t pos, uint32_t &next)
{
    const char *end = searchByte(data, pos + 2, '>');
    if (!end)
        return VrXmlErrUnterminated;
    if (const int code = VrXmlChkTargetPathOnly(data, pos, VrXmlStatusEmptyElement))
        return code;
    const string_view written(data.document + pos + 2, size_t(end - data.document) - pos - 2);
    const string_view name = upToSpace(written);
    if (data.levels.empty())
        return VrXmlErrMismatchedEndTag;
    // The path holds the nickname where the prefix was declared before the element opened.
    // The start tag's own name, with the table unchanged since, gives the same nickname.
    const VrXmlLevel &open = data.levels.back();
    const bool same = (name == open.written && open.declarations == data.declarations) || open.name == name
                      || nicknamed(data, name) == open.name;
    if (!same)
        return VrXmlErrMismatchedEndTag;
    next = uint32_t(end - data.document) + 1;
    return VrXmlCloseElement(data, written == VrStr_UdraIdentifier);
}

// A text runs to the next "<", less trailing white space; entities stay as written.
int VrXmlPrsParameter(VrXmlParserData &data, uint32_t pos, uint32_t &next)
{
    const char *end = searchByte(data, pos, '<');
    if (!end)
        return VrXmlErrUnterminated;
    const string_view text = trimRight(string_view(data.document + pos, size_t(end - data.document) - pos));
    next = uint32_t(end - data.document);
    return VrXmlStoreValue(data, pos, uint32_t(text.size()));
}

// A construct that starts with "<" at pos.
int VrXmlCheckElement(VrXmlParserData &data, uint32_t pos, uint32_t &next)
{
    if (pos + 1 >= data.length)
        return VrXmlErrTooShort;
    const char kind = data.document[pos + 1];
    if (kind == '?') {
        const char *end = searchByte(data, pos + 2, '>');
        if (!end)
            return VrXmlErrUnterminated;
        next = uint32_t(end - data.document) + 1;
        return VrXmlSuccess;
    }
    if (kind == '!') {
        if (data.length - pos < 3 || data.document[pos + 2] == '>')
            return VrXmlErrTooShort;
        const uint32_t startLength = uint32_t(std::strlen(VrStr_XmlCDATAStart));
        if (data.length - pos > startLength
            && DQVSCompDataX(data.document + pos, VrStr_XmlCDATAStart, startLength) == 1) {
            const uint32_t content = pos + startLength;
            const auto *end = static_cast<const char *>(DQVSForwardSearchData(
                data.document + content, data.length - content, VrStr_XmlCDATAEnd, uint32_t(std::strlen(VrStr_XmlCDATAEnd))));
            if (!end)
                return VrXmlErrUnterminated;
            next = uint32_t(end - data.document) + uint32_t(std::strlen(VrStr_XmlCDATAEnd));
            return VrXmlStoreValue(data, content, uint32_t(end - data.document) - content);
        }
        // A comment or a document type: up to the next ">".
        const char *end = searchByte(data, pos + 2, '>');
        if (!end)
            return VrXmlErrUnterminated;
        next = uint32_t(end - data.document) + 1;
        return VrXmlSuccess;
    }
    if (kind == '/')
        return VrXmlPrsEndElement(data, pos, next);
    if (isLetter(kind))
        return VrXmlPrsStartElement(data, pos, next);
    return VrXmlErrBadElementName;
}

// The declaration "<?xml" and a white-space byte must open the document.
int VrXmlSearchStartPoint(VrXmlParserData &data)
{
    if (data.length < 6)
        return VrXmlErrTooShort;
    const uint32_t markLength = uint32_t(std::strlen(VrStr_XmlStartPoint));
    uint32_t from = 0;
    while (const auto *found = static_cast<const char *>(
               DQVSForwardSearchData(data.document + from, data.length - from, VrStr_XmlStartPoint, markLength))) {
        const uint32_t offset = data.offsetOf(found);
        if (offset + markLength < data.length && isSpace(data.document[offset + markLength])) {
            if (offset == 0)
                return VrXmlSuccess;
            data.stopPosition = offset;
            return VrXmlErrDeclarationNotAtStart;
        }
        from = offset + 1;
    }
    return VrXmlErrNoDeclaration;
}

int VrXmlParse(VrXmlParserData &data)
{
    int code = VrXmlSearchStartPoint(data);
    uint32_t pos = 0;
    while (code == VrXmlSuccess && pos < data.length && !data.rootClosed) {
        if (isSpace(data.document[pos])) {
            ++pos;
            continue;
        }
        uint32_t next = pos;
        code = data.document[pos] == '<' ? VrXmlCheckElement(data, pos, next) : VrXmlPrsParameter(data, pos, next);
        if (code == VrXmlSuccess)
            pos = next;
    }
    if (code != VrXmlErrDeclarationNotAtStart)
        data.stopPosition = pos;
    return code;
}

// ---- Requests and results ---------------------------------------------------------------------

// The path's elements go to the request's lists: "/" separates unless it stands between double quotes.
void VrXmlInitializePathRecord(VrXmlParserData &data, VrXmlPathRecord &record, const char *path, int32_t length)
{
    record.hasPath = path && length > 0;
    if (!record.hasPath)
        return;
    const string_view text(path, size_t(length));
    record.firstElement = uint32_t(data.requestedElements.size());
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] == '"') {
            quoted = !quoted;
        } else if (i == text.size() || (text[i] == '/' && !quoted)) {
            data.requestedElements.push_back(VrXmlSplit_QName(text.substr(start, i - start), data.requestedAttributes));
            start = i + 1;
        }
    }
    record.elementCount = uint32_t(data.requestedElements.size()) - record.firstElement;
    // A bare name on the last element asks for that attribute; the last such name counts.
    const VrXmlRequestedElement &last = data.requestedElements.back();
    for (uint32_t i = 0; i < last.attributeCount; ++i) {
        const VrXmlAttribute &attribute = data.requestedAttributes[last.firstAttribute + i];
        if (!attribute.hasValue) {
            record.attributeQuery = true;
            record.attributeName = attribute.name;
        }
    }
}

int VrXmlInitializeParserData(VrXmlRequest *request, uint32_t flags, VrXmlQuery query, VrXmlParserData &data)
{
    if (!request || !request->document || request->documentLength == 0 || !request->paths || request->pathCount <= 0)
        return VrXmlErrBadArgument;
    if (query == VrXmlQuery::Write && (!request->outputBuffer || request->outputLength == 0))
        return VrXmlErrBadArgument;
    data.flags = flags;
    data.list = query == VrXmlQuery::List;
    data.document = request->document;
    data.length = request->documentLength;
    VrXmlInitializeNameSpaceTable(data);
    const size_t count = size_t(request->pathCount);
    data.records.resize(count);
    data.requestedElements.reserve(count * 6);
    data.requestedAttributes.reserve(count * 2);
    data.levels.reserve(16);
    data.levelAttributes.reserve(16);
    data.tagAttributes.reserve(8);
    for (size_t i = 0; i < count; ++i) {
        const char *path;
        int32_t length;
        if (query == VrXmlQuery::List) {
            const VrXmlListParameter &parameter = static_cast<VrXmlListParameter *>(request->paths)[i];
            if (parameter.values)
                return VrXmlErrBadArgument;
            path = parameter.path;
            length = parameter.pathLength;
        } else {
            const VrXmlParameter &parameter = static_cast<VrXmlParameter *>(request->paths)[i];
            path = parameter.path;
            length = parameter.pathLength;
        }
        if (i == 0 && (!path || length <= 0))
            return VrXmlErrBadArgument;
        VrXmlInitializePathRecord(data, data.records[i], path, length);
        data.allPaths = data.allPaths && data.records[i].hasPath;
    }
    data.unanswered = count;
    return VrXmlSuccess;
}

// The first stored value of each record, or its not-found status.
void VrXmlStoreParserData(const VrXmlParserData &data, VrXmlParameter *parameters)
{
    for (size_t i = 0; i < data.records.size(); ++i) {
        const VrXmlPathRecord &record = data.records[i];
        VrXmlParameter &parameter = parameters[i];
        if (!record.answered) {
            parameter.valueOffset = 0;
            parameter.valueLength = 0;
            parameter.status = record.hasPath ? VrXmlStatusNotFound : VrXmlStatusNoPath;
            continue;
        }
        parameter.valueOffset = record.first.offset;
        parameter.valueLength = record.first.length;
        parameter.status = record.first.kind;
    }
}

// Every stored value of each record, in document order.
int VrXmlStoreParserListData(const VrXmlParserData &data, VrXmlListParameter *parameters)
{
    int code = VrXmlSuccess;
    for (size_t i = 0; i < data.records.size(); ++i) {
        const VrXmlPathRecord &record = data.records[i];
        VrXmlListParameter &parameter = parameters[i];
        parameter.values = nullptr;
        parameter.valueCount = 0;
        if (!record.hasPath) {
            parameter.status = VrXmlStatusNoPath;
            continue;
        }
        if (record.values.empty()) {
            parameter.status = VrXmlStatusNotFound;
            continue;
        }
        parameter.values = static_cast<VrXmlValuePos *>(DQVSNewPTRX(uint32_t(record.values.size() * sizeof(VrXmlValuePos))));
        if (!parameter.values) {
            parameter.status = VrXmlStatusNotFound;
            code = VrXmlErrNoMemory;
            continue;
        }
        bool someValue = false;
        for (const VrXmlStoredValue &value : record.values) {
            parameter.values[parameter.valueCount++] = {value.offset, value.length};
            someValue = someValue || (value.offset != 0 && value.length != 0);
        }
        parameter.status = someValue ? VrXmlStatusFound : record.values.front().kind;
    }
    return code;
}

int VrXmlScan(VrXmlRequest *request, uint32_t flags, VrXmlQuery query)
{
    VrXmlParserData data;
    int code;
    try {
        code = VrXmlInitializeParserData(request, flags, query, data);
        if (code != VrXmlSuccess)
            return code;
        code = VrXmlParse(data);
    } catch (const std::bad_alloc &) {
        code = VrXmlErrNoMemory;
    }
    request->stopPosition = data.stopPosition;
    if (data.records.size() == size_t(request->pathCount)) {
        if (query == VrXmlQuery::List) {
            const int stored = VrXmlStoreParserListData(data, static_cast<VrXmlListParameter *>(request->paths));
            if (code == VrXmlSuccess)
                code = stored;
        } else {
            VrXmlStoreParserData(data, static_cast<VrXmlParameter *>(request->paths));
        }
    }
    return code;
}

// ---- Write side -------------------------------------------------------------------------------

struct VrXmlEdit
{
    size_t index;
    uint32_t offset;
    uint32_t length;
    int32_t status;
    string_view newValue;
    string_view name;  // of a self-closing element
    uint32_t end;      // end of the replaced bytes in the document
    bool applies;
};

// The name of the self-closing element whose "<" is at offset, and the offset after its ">".
bool VrXmlCheckEmptyTagSpec(const VrXmlRequest &request, uint32_t offset, string_view &name, uint32_t &end)
{
    if (offset >= request.documentLength || request.document[offset] != '<')
        return false;
    const auto *close = static_cast<const char *>(
        DQVSForwardSearchByte(request.document + offset, request.documentLength - offset, '>'));
    if (!close || close - request.document < offset + 2 || close[-1] != '/')
        return false;
    const string_view tag(request.document + offset + 1, size_t(close - request.document) - offset - 2);
    name = upToSpace(tag);
    end = uint32_t(close - request.document) + 1;
    return !name.empty();
}

VrXmlEdit VrXmlMakeEdit(const VrXmlRequest &request, const VrXmlParameter &parameter, size_t index)
{
    VrXmlEdit edit{index, parameter.valueOffset, parameter.valueLength, parameter.status, {}, {}, 0, false};
    if (parameter.newValue && parameter.newValueLength > 0)
        edit.newValue = string_view(parameter.newValue, parameter.newValueLength);
    const bool found = edit.length != 0 || edit.status == VrXmlStatusEmptyElement
                       || edit.status == VrXmlStatusEmptySelfClosing;
    if (edit.newValue.empty() || !found)
        return edit;
    if (edit.status == VrXmlStatusEmptySelfClosing) {
        edit.applies = VrXmlCheckEmptyTagSpec(request, edit.offset, edit.name, edit.end);
    } else {
        edit.end = edit.offset + edit.length;
        edit.applies = uint64_t(edit.offset) + edit.length <= request.documentLength;
    }
    return edit;
}

// Bytes the edit adds to the document: an expanded element also gets its end tag.
int64_t VrXmlEditGrowth(const VrXmlEdit &edit)
{
    if (edit.status == VrXmlStatusEmptySelfClosing)
        return int64_t(edit.newValue.size()) + int64_t(edit.name.size()) + 2;
    return int64_t(edit.newValue.size()) - int64_t(edit.length);
}

class VrXmlWriter
{
public:
    VrXmlWriter(const VrXmlRequest &request) : m_request(request) {}

    void copyDocumentUpTo(uint32_t offset)
    {
        put(string_view(m_request.document + m_in, offset - m_in));
        m_in = offset;
    }
    void put(string_view bytes)
    {
        DQVSCopyDataX(bytes.data(), m_request.outputBuffer + m_out, uint32_t(bytes.size()));
        m_out += uint32_t(bytes.size());
    }
    // Applies one edit; answers the offset of the new value in the output.
    uint32_t apply(const VrXmlEdit &edit)
    {
        copyDocumentUpTo(edit.offset);
        if (edit.status == VrXmlStatusEmptySelfClosing) {
            // "<name attributes/>" becomes "<name attributes>value</name>".
            put(string_view(m_request.document + edit.offset, edit.end - edit.offset - 2));
            put(">");
            const uint32_t at = m_out;
            put(edit.newValue);
            put("</");
            put(edit.name);
            put(">");
            m_in = edit.end;
            return at;
        }
        const uint32_t at = m_out;
        put(edit.newValue);
        m_in = edit.end;
        return at;
    }
    uint32_t in() const { return m_in; }
    uint32_t out() const { return m_out; }

private:
    const VrXmlRequest &m_request;
    uint32_t m_in = 0;
    uint32_t m_out = 0;
};

int VrXmlWriteDocument(VrXmlRequest *request)
{
    auto *parameters = static_cast<VrXmlParameter *>(request->paths);
    std::vector<VrXmlEdit> edits;
    for (int32_t i = 0; i < request->pathCount; ++i)
        edits.push_back(VrXmlMakeEdit(*request, parameters[i], size_t(i)));
    std::stable_sort(edits.begin(), edits.end(), [](const VrXmlEdit &a, const VrXmlEdit &b) { return a.offset < b.offset; });
    // An edit inside bytes that an earlier one replaces is not applied.
    uint64_t needed = request->documentLength;
    uint32_t replacedUpTo = 0;
    for (VrXmlEdit &edit : edits) {
        if (!edit.applies)
            continue;
        if (edit.offset < replacedUpTo) {
            edit.applies = false;
            continue;
        }
        replacedUpTo = edit.end;
        needed = uint64_t(int64_t(needed) + VrXmlEditGrowth(edit));
    }
    DQVSCopyDataX(request->document, request->outputBuffer, std::min(request->documentLength, request->outputLength));
    if (needed > request->outputLength) {
        request->outputLength = uint32_t(std::min<uint64_t>(needed, UINT32_MAX));
        return VrXmlErrBufferTooSmall;
    }
    VrXmlWriter writer(*request);
    uint32_t lastAt = 0;
    for (const VrXmlEdit &edit : edits) {
        VrXmlParameter &parameter = parameters[edit.index];
        if (edit.applies) {
            parameter.outputOffset = lastAt = writer.apply(edit);
            if (edit.status == VrXmlStatusEmptyElement || edit.status == VrXmlStatusEmptySelfClosing)
                parameter.status = VrXmlStatusFound;
        } else {
            // Where the value now stands: moved by the growth before it.
            parameter.outputOffset = edit.offset >= writer.in() ? writer.out() + (edit.offset - writer.in()) : lastAt;
        }
    }
    writer.copyDocumentUpTo(request->documentLength);
    request->outputLength = writer.out();
    return VrXmlSuccess;
}

} // namespace

extern "C" {

int VrXmlRequestParameter(VrXmlRequest *request)
{
    return VrXmlScan(request, 0, VrXmlQuery::Single);
}

int VrComXmlRequestParameter(VrXmlRequest *request)
{
    return VrXmlScan(request, VrXmlFlagCommon, VrXmlQuery::Single);
}

int VrXmlRequestParameterList(VrXmlRequest *request)
{
    return VrXmlScan(request, 0, VrXmlQuery::List);
}

int VrXmlRequestParameterListFree(VrXmlRequest *request)
{
    if (!request)
        return VrXmlErrBadArgument;
    auto *parameters = static_cast<VrXmlListParameter *>(request->paths);
    for (int32_t i = 0; parameters && i < request->pathCount; ++i) {
        parameters[i].values = static_cast<VrXmlValuePos *>(DQVSDisposePTRX(parameters[i].values));
        parameters[i].valueCount = 0;
    }
    return VrXmlSuccess;
}

int VrXmlReplaceParameter(VrXmlRequest *request)
{
    const int code = VrXmlScan(request, 0, VrXmlQuery::Write);
    return code == VrXmlSuccess ? VrXmlWrite(request) : code;
}

int VrXmlWrite(VrXmlRequest *request)
{
    if (!request || !request->document || request->documentLength == 0 || !request->outputBuffer
        || request->outputLength == 0 || !request->paths || request->pathCount <= 0)
        return VrXmlErrBadArgument;
    try {
        return VrXmlWriteDocument(request);
    } catch (const std::bad_alloc &) {
        return VrXmlErrNoMemory;
    }
}

} // extern "C"
