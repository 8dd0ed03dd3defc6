/*
 * Reads path references with their entries and finds the key behind a reference and entry ID.
 * KXAppExecInfo and KXAppCheckModInfo each build a list with referencesOfNode() and pass it back
 * to entryKeyFromRefID().
 */
#include "Catalogue/KXAppReference.h"

#include "Catalogue/KXAppEntry.h"
#include "Share/Classes/KXNSXMLNodeCategory.h"

#include "Platform/IntegerReader.h"

std::shared_ptr<KXAppReference> KXAppReference::initWithNode(const platform::XmlNode &node)
{
    auto reference = std::make_shared<KXAppReference>();
    reference->m_refID = platform::readInt(NodeValues::valueForXPath(node, QStringLiteral("./@id")));
    reference->m_appPath = NodeValues::valueForXPath(node, QStringLiteral("location"));
    if (node) {
        for (const platform::XmlNode &entry : node.nodesForXPath(QStringLiteral("entry_set/entry")))
            reference->m_entryList.append(KXAppEntry::initWithNode(entry));
    }
    return reference;
}

QList<std::shared_ptr<KXAppReference>> KXAppReference::referencesOfNode(const platform::XmlNode &node)
{
    QList<std::shared_ptr<KXAppReference>> references;
    if (node) {
        for (const platform::XmlNode &ref : node.nodesForXPath(QStringLiteral("ref_set/ref")))
            references.append(initWithNode(ref));
    }
    return references;
}

QString KXAppReference::entryKeyFromRefID(const QList<std::shared_ptr<KXAppReference>> &refList, int refID,
                                          int entryID)
{
    std::shared_ptr<KXAppReference> reference;
    // The loop runs on after a match so that the last duplicate stays. With references 1, 2, 1 the
    // third is taken, and the entries of the first are not searched even if the third lacks the
    // wanted one.
    for (const auto &candidate : refList) {
        if (candidate->refID() == refID)
            reference = candidate;
    }
    if (!reference)
        return {};
    // Stays null when no entry matches, which callers test with isNull() before they look up a
    // path.
    QString key;
    for (const auto &entry : reference->entryList()) {
        if (entry->entryID() == entryID)
            key = entry->entry();
    }
    return key;
}
