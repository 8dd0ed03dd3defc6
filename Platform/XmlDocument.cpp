#include "Platform/XmlDocument.h"

#include <QFile>
#include <QVarLengthArray>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xinclude.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>

#include <cstring>
#include <limits>
#include <mutex>
#include <optional>

namespace platform {

namespace {

void silentGenericError(void *, const char *, ...) {}
void silentStructuredError(void *, xmlErrorPtr) {}

// libxml2 prints its errors to stderr by default; the suite reports them through its own answers.
void initLibxml()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetGenericErrorFunc(nullptr, silentGenericError);
        xmlSetStructuredErrorFunc(nullptr, silentStructuredError);
    });
}

QString lastErrorText(const char *fallback)
{
    const xmlError *error = xmlGetLastError();
    if (error && error->message)
        return QString::fromUtf8(error->message).trimmed();
    return QString::fromUtf8(fallback);
}

// One XPath context per document, kept in its private field: making a context for every query
// dominated the catalogue readers. It is made on the first query that needs XPath (most documents
// never do: the plain paths are walked directly). The mutex keeps a document that is queried from
// two threads safe.
struct DocumentState
{
    xmlXPathContextPtr context = nullptr;
    std::mutex mutex;
};

DocumentState *documentState(xmlDocPtr doc)
{
    return static_cast<DocumentState *>(doc->_private);
}

void freeDocument(xmlDocPtr doc)
{
    if (auto *state = documentState(doc)) {
        xmlXPathFreeContext(state->context);
        delete state;
    }
    xmlFreeDoc(doc);
}

bool isPlainName(QByteArrayView name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!(letter || (i > 0 && other)))
            return false;
    }
    return true;
}

bool hasName(const xmlChar *nodeName, QByteArrayView name)
{
    const auto *text = reinterpret_cast<const char *>(nodeName);
    return text && qstrlen(text) == size_t(name.size()) && memcmp(text, name.data(), size_t(name.size())) == 0;
}

// One step of a plain path: a child element name, optionally with one attribute test
// "[@name='value']", or (as the last step) an attribute "@name".
struct PlainStep
{
    QByteArrayView name;
    bool attribute = false;
    QByteArrayView testName;
    QByteArrayView testValue;
    bool hasTest = false;
};

std::optional<PlainStep> parsePlainStep(QByteArrayView text, bool last)
{
    PlainStep step;
    if (last && text.startsWith('@')) {
        step.attribute = true;
        step.name = text.sliced(1);
        return isPlainName(step.name) ? std::optional(step) : std::nullopt;
    }
    const qsizetype bracket = text.indexOf('[');
    step.name = bracket < 0 ? text : text.first(bracket);
    if (!isPlainName(step.name))
        return std::nullopt;
    if (bracket < 0)
        return step;
    // "[@" name "=" quote value quote "]", the value holding no quote of its kind.
    QByteArrayView test = text.sliced(bracket);
    const qsizetype equals = test.indexOf('=');
    if (!test.startsWith("[@") || !test.endsWith(']') || equals < 0 || test.size() - equals < 4)
        return std::nullopt;
    step.testName = test.sliced(2, equals - 2);
    const char quote = test[equals + 1];
    QByteArrayView value = test.sliced(equals + 2, test.size() - equals - 3);
    if ((quote != '\'' && quote != '"') || !value.endsWith(quote) || !isPlainName(step.testName))
        return std::nullopt;
    step.testValue = value.chopped(1);
    if (step.testValue.contains(quote))
        return std::nullopt;
    step.hasTest = true;
    return step;
}

// The string value of an attribute node, as XPath compares it.
bool attributeEquals(xmlAttrPtr attr, QByteArrayView value)
{
    if (attr->children && attr->children->type == XML_TEXT_NODE && !attr->children->next)
        return hasName(attr->children->content, value);
    xmlChar *content = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attr));
    const bool equal = hasName(content ? content : reinterpret_cast<const xmlChar *>(""), value);
    xmlFree(content);
    return equal;
}

bool passesTest(xmlNodePtr element, const PlainStep &step)
{
    if (!step.hasTest)
        return true;
    for (xmlAttrPtr attr = element->properties; attr; attr = attr->next) {
        if (!attr->ns && hasName(attr->name, step.testName))
            return attributeEquals(attr, step.testValue);
    }
    return false;
}

// Paths of plain steps, optionally absolute ("revision", "device/driver_set/driver",
// "/vm_device_inf/device", "string_set/string[@lang='EN']", "driver/@name", "./@id"), are walked
// directly: they are most of the catalogue readers' queries, and evaluating them through XPath cost
// more than parsing the files. A "." step is the context itself. The answer is XPath's: elements
// and attributes without a namespace, in document order; with a limit of one the walk stops at the
// first. Any other expression answers false and goes to XPath.
using PlainSteps = QVarLengthArray<PlainStep, 8>;
using NodeList = QVarLengthArray<xmlNodePtr, 16>;

bool parsePlainPath(QByteArrayView path, PlainSteps *steps)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        const QByteArrayView text = path.sliced(start, i - start);
        start = i + 1;
        if (text == ".")
            continue;
        const auto step = parsePlainStep(text, i == path.size());
        if (!step)
            return false;
        steps->append(*step);
    }
    return true;
}

// The matches of steps[index..] below node, appended to *found until it holds limit nodes.
void walkSteps(xmlNodePtr node, const PlainSteps &steps, qsizetype index, qsizetype limit, NodeList *found)
{
    if (index == steps.size()) {
        found->append(node);
        return;
    }
    const PlainStep &step = steps[index];
    if (step.attribute) {
        if (node->type != XML_ELEMENT_NODE)
            return;
        for (xmlAttrPtr attr = node->properties; attr && found->size() < limit; attr = attr->next) {
            if (!attr->ns && hasName(attr->name, step.name))
                found->append(reinterpret_cast<xmlNodePtr>(attr));
        }
        return;
    }
    for (xmlNodePtr child = node->children; child && found->size() < limit; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && !child->ns && hasName(child->name, step.name) && passesTest(child, step))
            walkSteps(child, steps, index + 1, limit, found);
    }
}

// Depth first in document order is XPath's order here: every step goes to children or attributes,
// so the nodes found below one match all precede those below the next.
bool walkPlainPath(xmlDocPtr doc, xmlNodePtr context, QByteArrayView path, qsizetype limit, NodeList *found)
{
    if (path.startsWith('/')) {
        context = reinterpret_cast<xmlNodePtr>(doc);
        path = path.sliced(1);
    }
    PlainSteps steps;
    if (path.isEmpty() || !parsePlainPath(path, &steps))
        return false;
    walkSteps(context, steps, 0, limit, found);
    return true;
}

QString fromXmlChar(const xmlChar *text)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text));
}

QByteArray toUtf8(const QString &text)
{
    return text.toUtf8();
}

bool toAscii(const QString &text, QVarLengthArray<char, 128> *out)
{
    out->resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == 0 || c >= 0x80)
            return false;
        (*out)[i] = char(c);
    }
    return true;
}

// The text of a node whose content is one text node, read in place; null when it is not that simple.
const xmlChar *singleText(xmlNodePtr node)
{
    const xmlNodePtr child = node->children;
    if (!child)
        return reinterpret_cast<const xmlChar *>("");
    if (child->next || (child->type != XML_TEXT_NODE && child->type != XML_CDATA_SECTION_NODE) || !child->content)
        return nullptr;
    return child->content;
}

const xmlChar *xmlText(const QByteArray &bytes)
{
    return reinterpret_cast<const xmlChar *>(bytes.constData());
}

} // namespace

QString XmlNode::name() const
{
    if (!m_node || !m_node->name)
        return {};
    return fromXmlChar(m_node->name);
}

QString XmlNode::stringValue() const
{
    if (!m_node)
        return {};
    if (m_node->type == XML_ELEMENT_NODE || m_node->type == XML_ATTRIBUTE_NODE) {
        if (const xmlChar *text = singleText(m_node))
            return fromXmlChar(text);
    }
    xmlChar *content = xmlNodeGetContent(m_node);
    const QString text = content ? fromXmlChar(content) : QString(QLatin1String(""));
    xmlFree(content);
    return text;
}

QString XmlNode::attribute(const QString &name) const
{
    if (!m_node || m_node->type != XML_ELEMENT_NODE)
        return {};
    const QByteArray key = toUtf8(name);
    xmlChar *value = xmlGetProp(m_node, xmlText(key));
    if (!value)
        return {};
    const QString text = fromXmlChar(value);
    xmlFree(value);
    return text;
}

bool XmlNode::hasAttribute(const QString &name) const
{
    if (!m_node || m_node->type != XML_ELEMENT_NODE)
        return false;
    const QByteArray key = toUtf8(name);
    return xmlHasProp(m_node, xmlText(key)) != nullptr;
}

XmlNode XmlNode::parent() const
{
    if (!m_node || !m_node->parent)
        return {};
    return XmlNode(m_doc, m_node->parent);
}

QList<XmlNode> XmlNode::childElements() const
{
    QList<XmlNode> children;
    if (!m_node)
        return children;
    for (xmlNodePtr child = m_node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            children.append(XmlNode(m_doc, child));
    }
    return children;
}

namespace {

// The first limit nodes a query finds with node as context, into *found; false on an XPath error,
// with *error saying why.
bool selectNodes(xmlDocPtr doc, xmlNodePtr node, const QString &xpath, qsizetype limit, NodeList *found, QString *error)
{
    // The readers' paths are short ASCII: converted on the stack, not in a new QByteArray each time.
    QVarLengthArray<char, 128> expression;
    if (!toAscii(xpath, &expression)) {
        const QByteArray utf8 = toUtf8(xpath);
        expression.clear();
        expression.append(utf8.constData(), utf8.size());
    }
    if (walkPlainPath(doc, node, QByteArrayView(expression.constData(), expression.size()), limit, found)) {
        if (error)
            *error = QString();
        return true;
    }
    expression.append('\0');
    initLibxml();
    DocumentState *state = documentState(doc);
    std::unique_lock lock(state->mutex);
    if (!state->context)
        state->context = xmlXPathNewContext(doc);
    if (!state->context) {
        if (error)
            *error = QStringLiteral("out of memory");
        return false;
    }
    state->context->node = node;
    xmlResetLastError();
    std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>(expression.constData()), state->context),
        xmlXPathFreeObject);
    lock.unlock();
    if (!result) {
        if (error)
            *error = lastErrorText("invalid XPath expression");
        return false;
    }
    if (result->type != XPATH_NODESET) {
        if (error)
            *error = QStringLiteral("XPath expression does not give a node set");
        return false;
    }
    if (result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr && found->size() < limit; ++i)
            found->append(result->nodesetval->nodeTab[i]);
    }
    if (error)
        *error = QString();
    return true;
}

} // namespace

QList<XmlNode> XmlNode::nodesForXPath(const QString &xpath, QString *error) const
{
    QList<XmlNode> nodes;
    if (!m_node) {
        if (error)
            *error = QStringLiteral("no context node");
        return nodes;
    }
    NodeList found;
    if (selectNodes(m_doc.get(), m_node, xpath, std::numeric_limits<qsizetype>::max(), &found, error)) {
        nodes.reserve(found.size());
        for (xmlNodePtr node : std::as_const(found))
            nodes.append(XmlNode(m_doc, node));
    }
    return nodes;
}

XmlNode XmlNode::firstNodeForXPath(const QString &xpath, QString *error) const
{
    if (!m_node) {
        if (error)
            *error = QStringLiteral("no context node");
        return {};
    }
    NodeList found;
    if (!selectNodes(m_doc.get(), m_node, xpath, 1, &found, error) || found.isEmpty())
        return {};
    return XmlNode(m_doc, found.first());
}

XmlDocument XmlDocument::fromFile(const QString &path, Mode mode, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return fromData(file.readAll(), mode, path, error);
}

XmlDocument XmlDocument::fromData(const QByteArray &data, Mode mode, const QString &baseUrl, QString *error)
{
    initLibxml();
    // Never XML_PARSE_NOENT or XML_PARSE_DTDLOAD: external entities stay unresolved.
    const int options = XML_PARSE_NONET | XML_PARSE_NOXINCNODE;
    const QByteArray url = toUtf8(baseUrl);
    xmlResetLastError();
    xmlDocPtr raw = xmlReadMemory(data.constData(), int(qMin<qsizetype>(data.size(), INT_MAX)),
                                  url.isEmpty() ? nullptr : url.constData(), nullptr, options);
    if (!raw) {
        if (error)
            *error = lastErrorText("malformed XML");
        return {};
    }
    raw->_private = new DocumentState;
    XmlDocument document;
    document.m_doc = std::shared_ptr<_xmlDoc>(raw, freeDocument);
    if (mode == Mode::Catalogue && xmlXIncludeProcessFlags(raw, options) < 0) {
        if (error)
            *error = lastErrorText("XInclude failed");
        return {};
    }
    if (error)
        *error = QString();
    return document;
}

XmlNode XmlDocument::rootElement() const
{
    if (!m_doc)
        return {};
    xmlNodePtr root = xmlDocGetRootElement(m_doc.get());
    return root ? XmlNode(m_doc, root) : XmlNode();
}

XmlNode XmlDocument::documentNode() const
{
    if (!m_doc)
        return {};
    return XmlNode(m_doc, reinterpret_cast<xmlNodePtr>(m_doc.get()));
}

} // namespace platform
