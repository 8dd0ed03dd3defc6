#include "XmlDocument.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xinclude.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>

#include <mutex>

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

// One XPath context per document, made with the document and kept in its private field: making a
// context for every query dominated the catalogue readers. The mutex keeps a document that is
// queried from two threads safe.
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

QString fromXmlChar(const xmlChar *text)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text));
}

QByteArray toUtf8(const QString &text)
{
    return text.toUtf8();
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

QList<XmlNode> XmlNode::nodesForXPath(const QString &xpath, QString *error) const
{
    QList<XmlNode> nodes;
    if (!m_node) {
        if (error)
            *error = QStringLiteral("no context node");
        return nodes;
    }
    initLibxml();
    DocumentState *state = documentState(m_doc.get());
    if (!state->context) {
        if (error)
            *error = QStringLiteral("out of memory");
        return nodes;
    }
    const QByteArray expression = toUtf8(xpath);
    std::unique_lock lock(state->mutex);
    state->context->node = m_node;
    xmlResetLastError();
    std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> result(
        xmlXPathEvalExpression(xmlText(expression), state->context), xmlXPathFreeObject);
    lock.unlock();
    if (!result) {
        if (error)
            *error = lastErrorText("invalid XPath expression");
        return nodes;
    }
    if (result->type != XPATH_NODESET) {
        if (error)
            *error = QStringLiteral("XPath expression does not give a node set");
        return nodes;
    }
    if (result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
            nodes.append(XmlNode(m_doc, result->nodesetval->nodeTab[i]));
    }
    if (error)
        *error = QString();
    return nodes;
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
    auto *state = new DocumentState;
    state->context = xmlXPathNewContext(raw);
    raw->_private = state;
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
