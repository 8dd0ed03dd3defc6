#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

struct _xmlDoc;
struct _xmlNode;

namespace platform {

class XmlDocument;

// A node of a parsed document. It keeps its document alive, so it may outlive the XmlDocument
// handle it came from. A default-constructed node is null (the "nil" node).
class XmlNode
{
public:
    XmlNode() = default;

    bool isNull() const { return !m_node; }
    explicit operator bool() const { return m_node; }

    QString name() const;
    // Text content of an element (all descendant text) or the value of an attribute.
    QString stringValue() const;
    QString attribute(const QString &name) const;
    bool hasAttribute(const QString &name) const;
    XmlNode parent() const;
    QList<XmlNode> childElements() const;

    // Nodes found by an XPath 1.0 query with this node as context. On a syntax error, or when
    // the expression does not give a node set, the answer is empty and *error says why.
    QList<XmlNode> nodesForXPath(const QString &xpath, QString *error = nullptr) const;
    // The first node of that query, or a null node; plain paths stop walking at the first match.
    XmlNode firstNodeForXPath(const QString &xpath, QString *error = nullptr) const;

private:
    friend class XmlDocument;
    XmlNode(std::shared_ptr<_xmlDoc> doc, _xmlNode *node)
        : m_doc(std::move(doc))
        , m_node(node)
    {
    }

    std::shared_ptr<_xmlDoc> m_doc;
    _xmlNode *m_node = nullptr;
};

class XmlDocument
{
public:
    enum class Mode {
        // Catalogue files: XInclude processed, never network access, entity substitution or DTD loading.
        Catalogue,
        // Parse option 0: the same safety, no XInclude pass.
        Plain,
        // Downloaded content: no XInclude, no network, no entities, no DTD.
        Downloaded,
    };

    XmlDocument() = default;

    // The document's base URL is the file's path, so relative XInclude hrefs resolve beside it.
    static XmlDocument fromFile(const QString &path, Mode mode, QString *error = nullptr);
    static XmlDocument fromData(const QByteArray &data, Mode mode, const QString &baseUrl = QString(),
                                QString *error = nullptr);

    bool isNull() const { return !m_doc; }
    XmlNode rootElement() const;
    // The document node itself, as a context for absolute and relative queries.
    XmlNode documentNode() const;

private:
    std::shared_ptr<_xmlDoc> m_doc;
};

} // namespace platform
