#include "Source/MVKLC/vrxml.h"

#include "Source/MVKLC/dqvs.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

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
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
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

// An attribute as written: its value with the quotes, absent for a bare name.
struct VrXmlAttribute
{
    string_view name;
    string_view value;
    bool hasValue = false;
};

struct VrXmlElement
{
    string_view name;
    std::vector<VrXmlAttribute> attributes;
};

struct VrXmlStoredValue
{
    int32_t elementCounter;
    uint32_t offset;
    uint32_t length;
    int32_t kind;
};

// One requested path, split once.
struct VrXmlPathRecord
{
    string_view path;
    bool hasPath = false;
    bool attributeQuery = false;
    string_view attributeName;
    std::vector<string_view> elementTexts;
    std::vector<VrXmlElement> elements;
    std::vector<VrXmlStoredValue> values;
    int32_t status = 0;
};

// A qualified name with its declared document prefix replaced by the nickname: the nickname and
// the rest from the ":" on, or the name as written.
struct VrXmlName
{
    string_view head;
    string_view tail;

    bool operator==(string_view text) const
    {
        return text.size() == head.size() + tail.size() && text.substr(0, head.size()) == head
               && text.substr(head.size()) == tail;
    }
    void appendTo(std::string &text) const
    {
        text += head;
        text += tail;
    }
};

struct VrXmlParserData
{
    uint32_t flags = 0;
    int32_t elementCounter = 0;
    std::string currentPath;
    std::vector<size_t> levelStarts; // offset of each element's text in currentPath
    VrXmlNsRow nsTable[kNsRows + 1];
    const char *document = nullptr;
    uint32_t length = 0;
    uint32_t stopPosition = 0;
    bool rootClosed = false;
    std::vector<VrXmlPathRecord> records;
    // Scratch lists of the start tag being read, kept for their capacity.
    std::vector<VrXmlAttribute> attributes;
    std::vector<std::pair<VrXmlName, VrXmlAttribute>> ordinaryAttributes;
    std::vector<VrXmlAttribute> declarations;

    bool common() const { return flags & VrXmlFlagCommon; }
    uint32_t offsetOf(const char *p) const { return uint32_t(p - document); }
};

// ---- Splitting --------------------------------------------------------------------------------

// The elements of a path: "/" separates unless it stands between double quotes.
std::vector<string_view> VrXmlSplit_Element(string_view path)
{
    std::vector<string_view> elements;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '"')
            quoted = !quoted;
        else if (path[i] == '/' && !quoted) {
            elements.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    elements.push_back(path.substr(start));
    return elements;
}

// An element of a requested path or of the current path: a name, then bare names and
// name="value" pairs separated by white space.
VrXmlElement VrXmlSplit_QName(string_view text)
{
    VrXmlElement element;
    element.name = upToSpace(text);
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
        element.attributes.push_back(attribute);
    }
    return element;
}

// The attributes of a start tag's content after the element name. An attribute whose value does
// not open with a double quote ends the list; one without "=" takes the rest as its name.
int VrXmlExtractAttribute(string_view rest, std::vector<VrXmlAttribute> &attributes)
{
    while (!(rest = trimLeft(rest)).empty()) {
        VrXmlAttribute attribute;
        const size_t equals = rest.find('=');
        if (equals == string_view::npos) {
            attribute.name = trimRight(rest);
            attributes.push_back(attribute);
            return VrXmlSuccess;
        }
        attribute.name = trimRight(rest.substr(0, equals));
        string_view value = trimLeft(rest.substr(equals + 1));
        if (value.empty() || value.front() != '"')
            return VrXmlSuccess;
        const size_t close = value.find('"', 1);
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

void VrXmlUnInitializeNameSpaceTable(VrXmlParserData &data)
{
    for (VrXmlNsRow &row : data.nsTable) {
        row.prefix = nullptr;
        row.prefixLength = 0;
    }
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
        if (data.nsTable[i].prefix && rowPrefix(data.nsTable[i]) == prefix)
            return &data.nsTable[i];
    }
    return nullptr;
}

VrXmlName nicknamed(const VrXmlParserData &data, string_view name)
{
    const size_t colon = name.find(':');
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

bool VrXmlCompare_Attribute(const VrXmlParserData &data, const VrXmlElement &requested, const VrXmlElement &document)
{
    if (requested.attributes.empty())
        return document.attributes.empty();
    bool anyBare = false;
    for (const VrXmlAttribute &want : requested.attributes) {
        const auto have = std::find_if(document.attributes.begin(), document.attributes.end(),
                                       [&](const VrXmlAttribute &a) { return a.name == want.name; });
        if (have == document.attributes.end())
            return false;
        if (!want.hasValue)
            anyBare = true; // any value: one as written always has its quotes
        else if (!VrXmlCompare_AttValue(data, want.value, have->value)) {
            return false;
        }
    }
    return anyBare || requested.attributes.size() == document.attributes.size();
}

bool VrXmlCompare_Tag(const VrXmlParserData &data, const VrXmlElement &requested, string_view requestedText,
                      string_view documentText)
{
    if (requested.attributes.empty())
        return requested.name == documentText; // "a " is the element a
    if (requestedText == documentText)
        return true;
    const VrXmlElement document = VrXmlSplit_QName(documentText);
    return requested.name == document.name && VrXmlCompare_Attribute(data, requested, document);
}

size_t levelCount(const VrXmlParserData &data)
{
    return data.levelStarts.size();
}

string_view levelText(const VrXmlParserData &data, size_t level)
{
    const size_t start = data.levelStarts[level];
    const size_t end = level + 1 < data.levelStarts.size() ? data.levelStarts[level + 1] - 1 : data.currentPath.size();
    return string_view(data.currentPath).substr(start, end - start);
}

size_t VrXmlFirstElementLengthOfPath(string_view text)
{
    return upToSpace(text).size();
}

bool VrXmlStoreValuePathCompare(const VrXmlParserData &data, const VrXmlPathRecord &record)
{
    const size_t levels = levelCount(data);
    if (!record.hasPath || record.elements.size() != levels)
        return false;
    // From the innermost element out: siblings differ there first.
    for (size_t i = levels; i > 0; --i) {
        if (!VrXmlCompare_Tag(data, record.elements[i - 1], record.elementTexts[i - 1], levelText(data, i - 1)))
            return false;
    }
    return true;
}

// ---- The current path -------------------------------------------------------------------------

int VrXmlAddPath(VrXmlParserData &data, string_view name)
{
    if (data.levelStarts.empty()) {
        if (!data.common() && name.substr(0, 3) != VrStr_UdraIdentifier)
            return VrXmlErrNotUdraRoot;
        data.currentPath.assign(name);
        data.levelStarts.push_back(0);
        return VrXmlSuccess;
    }
    data.currentPath += '/';
    data.levelStarts.push_back(data.currentPath.size());
    nicknamed(data, name).appendTo(data.currentPath);
    return VrXmlSuccess;
}

// " name=value" after the element, the name with its nickname and the value as written.
void VrXmlAddAttributeToPath(VrXmlParserData &data, const VrXmlName &name, string_view value)
{
    data.currentPath += ' ';
    name.appendTo(data.currentPath);
    data.currentPath += '=';
    data.currentPath += value;
}

void VrXmlRemovePath(VrXmlParserData &data)
{
    if (data.levelStarts.empty())
        return;
    const size_t start = data.levelStarts.back();
    data.levelStarts.pop_back();
    data.currentPath.resize(start == 0 ? 0 : start - 1);
}

void VrXmlClearPath(VrXmlParserData &data)
{
    data.currentPath.clear();
    data.currentPath.shrink_to_fit();
    data.levelStarts.clear();
}

// ---- Storing ----------------------------------------------------------------------------------

// An attribute query matches its element with the queried name among further attributes.
bool VrXmlChkTargetPathRequestAttValue(const VrXmlParserData &data, const VrXmlPathRecord &record)
{
    return record.attributeQuery && VrXmlStoreValuePathCompare(data, record);
}

// A text (or CDATA) value for every matching element path.
int VrXmlStoreValue(VrXmlParserData &data, uint32_t offset, uint32_t length)
{
    for (VrXmlPathRecord &record : data.records) {
        if (!record.hasPath)
            return VrXmlErrNoPath;
        if (record.attributeQuery)
            continue;
        if (VrXmlStoreValuePathCompare(data, record)) {
            record.values.push_back({data.elementCounter, offset, length, VrXmlStatusFound});
            record.status = VrXmlStatusFound;
        } else if (record.status == 0) {
            record.status = VrXmlStatusNotFound;
        }
    }
    return VrXmlSuccess;
}

// The queried attribute's value for every matching attribute query.
int VrXmlStoreAttValue(VrXmlParserData &data, const std::vector<std::pair<VrXmlName, VrXmlAttribute>> &attributes)
{
    for (VrXmlPathRecord &record : data.records) {
        if (!record.hasPath)
            return VrXmlErrNoPath;
        if (!VrXmlChkTargetPathRequestAttValue(data, record))
            continue;
        const auto queried = std::find_if(attributes.begin(), attributes.end(),
                                          [&](const auto &a) { return a.first == record.attributeName; });
        if (queried == attributes.end())
            continue;
        const string_view value = queried->second.value;
        record.values.push_back({data.elementCounter, data.offsetOf(value.data()), uint32_t(value.size()), VrXmlStatusFound});
        record.status = VrXmlStatusFound;
    }
    return VrXmlSuccess;
}

// The empty-element marker goes to the first element path that matches and has no value of the
// current element yet.
int VrXmlChkTargetPathOnly(VrXmlParserData &data, uint32_t offset, int32_t kind)
{
    bool metRecordWithoutPath = false;
    for (VrXmlPathRecord &record : data.records) {
        if (!record.hasPath) {
            metRecordWithoutPath = true;
            continue;
        }
        if (record.attributeQuery || !VrXmlStoreValuePathCompare(data, record))
            continue;
        const bool hasValueOfElement = std::any_of(record.values.begin(), record.values.end(), [&](const auto &v) {
            return v.elementCounter == data.elementCounter;
        });
        if (hasValueOfElement)
            continue;
        record.values.push_back({data.elementCounter, offset, 0, kind});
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

bool hasSpace(string_view text)
{
    return std::any_of(text.begin(), text.end(), isSpace);
}

// The element that was just closed leaves the path; closing the root completes the scan.
int VrXmlCloseElement(VrXmlParserData &data, bool rootNameIsUdra)
{
    if (levelCount(data) == 1) {
        if (!data.common() && !rootNameIsUdra)
            return VrXmlErrNotUdraRoot;
        data.rootClosed = true;
        return VrXmlSuccess;
    }
    VrXmlRemovePath(data);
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
    std::vector<VrXmlAttribute> &attributes = data.attributes;
    attributes.clear();
    if (const int code = VrXmlExtractAttribute(content.substr(name.size()), attributes))
        return code;

    ++data.elementCounter;
    if (const int code = VrXmlAddPath(data, name))
        return code;

    auto &ordinary = data.ordinaryAttributes;
    auto &declarations = data.declarations;
    ordinary.clear();
    declarations.clear();
    for (const VrXmlAttribute &attribute : attributes) {
        if (hasSpace(attribute.name) || !attribute.hasValue || attribute.value.empty()
            || attribute.value.find('<') != string_view::npos)
            return VrXmlErrBadAttribute;
        if (attribute.name.substr(0, 5) == VrStr_XmlNameSpaceTag) {
            declarations.push_back(attribute);
            continue;
        }
        ordinary.emplace_back(nicknamed(data, attribute.name), attribute);
        VrXmlAddAttributeToPath(data, ordinary.back().first, attribute.value);
    }
    if (!ordinary.empty()) {
        if (const int code = VrXmlStoreAttValue(data, ordinary))
            return code;
    }
    // Declarations take effect from the next element on.
    for (const VrXmlAttribute &declaration : declarations) {
        if (const int code = VrXmlPickupNamespace(data, declaration))
            return code;
    }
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
    if (levelCount(data) == 0)
        return VrXmlErrMismatchedEndTag;
    const string_view open = levelText(data, levelCount(data) - 1).substr(0, VrXmlFirstElementLengthOfPath(levelText(data, levelCount(data) - 1)));
    // The path holds the nickname where the prefix was declared before the element opened.
    if (name != open && !(nicknamed(data, name) == open))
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
    VrXmlClearPath(data);
    return code;
}

// ---- Requests and results ---------------------------------------------------------------------

enum class VrXmlQuery { Single, List, Write };

void VrXmlInitializePathRecord(VrXmlPathRecord &record, const char *path, int32_t length)
{
    record.hasPath = path && length > 0;
    if (!record.hasPath)
        return;
    record.path = string_view(path, size_t(length));
    record.elementTexts = VrXmlSplit_Element(record.path);
    for (const string_view text : record.elementTexts)
        record.elements.push_back(VrXmlSplit_QName(text));
    for (const VrXmlAttribute &attribute : record.elements.back().attributes) {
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
    data.document = request->document;
    data.length = request->documentLength;
    VrXmlInitializeNameSpaceTable(data);
    data.records.resize(size_t(request->pathCount));
    for (int32_t i = 0; i < request->pathCount; ++i) {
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
        VrXmlInitializePathRecord(data.records[size_t(i)], path, length);
    }
    return VrXmlSuccess;
}

void VrXmlUnInitializeParserData(VrXmlParserData &data)
{
    VrXmlUnInitializeNameSpaceTable(data);
    VrXmlClearPath(data);
    data.records.clear();
}

// The first stored value of each record, or its not-found status.
void VrXmlStoreParserData(const VrXmlParserData &data, VrXmlParameter *parameters)
{
    for (size_t i = 0; i < data.records.size(); ++i) {
        const VrXmlPathRecord &record = data.records[i];
        VrXmlParameter &parameter = parameters[i];
        if (record.values.empty()) {
            parameter.valueOffset = 0;
            parameter.valueLength = 0;
            parameter.status = record.hasPath ? VrXmlStatusNotFound : VrXmlStatusNoPath;
            continue;
        }
        const VrXmlStoredValue &value = record.values.front();
        parameter.valueOffset = value.offset;
        parameter.valueLength = value.length;
        parameter.status = value.kind;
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
    VrXmlUnInitializeParserData(data);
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
