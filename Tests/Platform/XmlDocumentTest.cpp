/*
 * Checks how XML is read from files and from memory under three parse modes, and how the resulting
 * nodes answer path queries. The inputs are written to a temporary folder or passed as bytes, and
 * the tests then look at the tree through the root element and its nodes. The include tests turn
 * on the relation between a document and its folder, since a relative href is resolved against the
 * file's own path or the base path given to fromData(). The path test asks each question twice,
 * plain and in parentheses, and holds the two answers against each other.
 */
#include "Platform/XmlDocument.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using platform::XmlDocument;

namespace {

// The QFile is closed, and so flushed, when it leaves scope, so the returned path can be parsed at
// once.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The href is relative, so whether it finds anything depends on a part.xml lying next to the
// including document.
const QByteArray kIncluding =
    "<?xml version=\"1.0\"?><root xmlns:xi=\"http://www.w3.org/2001/XInclude\">"
    "<xi:include href=\"part.xml\"/></root>";

} // namespace

TEST(XmlDocument, CatalogueModeIncludesALocalFragment)
{
    QTemporaryDir dir;
    writeFile(dir, "part.xml", "<?xml version=\"1.0\"?><device id=\"A\"><name>Alpha</name></device>");
    const QString path = writeFile(dir, "main.xml", kIncluding);

    const XmlDocument doc = XmlDocument::fromFile(path, XmlDocument::Mode::Catalogue);
    ASSERT_FALSE(doc.isNull());
    const auto devices = doc.rootElement().nodesForXPath("device");
    // The fragment's root element takes the place of the xi:include element, so device is a direct
    // child of root and a one-step path finds it.
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices.first().attribute("id"), "A");
    EXPECT_EQ(devices.first().stringValue(), "Alpha");

    // Parse option 0 leaves the include alone.
    const XmlDocument plain = XmlDocument::fromFile(path, XmlDocument::Mode::Plain);
    ASSERT_FALSE(plain.isNull());
    EXPECT_TRUE(plain.rootElement().nodesForXPath("device").isEmpty());
}

TEST(XmlDocument, NetworkIncludesAndExternalEntitiesAreNeverFetched)
{
    QTemporaryDir dir;
    const QString network = writeFile(dir, "net.xml",
        "<?xml version=\"1.0\"?><root xmlns:xi=\"http://www.w3.org/2001/XInclude\">"
        "<xi:include href=\"http://127.0.0.1:9/part.xml\"/></root>");
    const XmlDocument netDoc = XmlDocument::fromFile(network, XmlDocument::Mode::Catalogue);
    // Two outcomes pass: the parse fails as a whole, or a root without child elements is left. A
    // loaded fragment would show up as a child.
    EXPECT_TRUE(netDoc.isNull() || netDoc.rootElement().childElements().isEmpty());

    const QString secret = writeFile(dir, "secret.txt", "TOPSECRET");
    const QByteArray entity = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file://"
                            + secret.toUtf8() + "\">]><r>&x;</r>";
    for (auto mode : {XmlDocument::Mode::Catalogue, XmlDocument::Mode::Plain, XmlDocument::Mode::Downloaded}) {
        // No e.xml is written; the name only gives fromData() a base path in the folder.
        const XmlDocument doc = XmlDocument::fromData(entity, mode, dir.filePath("e.xml"));
        // A null document passes too, because refusing the input keeps the file's text out just as
        // well as leaving the entity empty.
        if (!doc.isNull()) {
            EXPECT_FALSE(doc.rootElement().stringValue().contains("TOPSECRET"));
        }
    }
}

TEST(XmlDocument, DownloadedContentIgnoresXInclude)
{
    QTemporaryDir dir;
    // The fragment does exist beside the base path, so an empty result below comes from the mode
    // and not from a missing file.
    writeFile(dir, "part.xml", "<device/>");
    const XmlDocument doc = XmlDocument::fromData(kIncluding, XmlDocument::Mode::Downloaded, dir.filePath("m.xml"));
    ASSERT_FALSE(doc.isNull());
    EXPECT_TRUE(doc.rootElement().nodesForXPath("device").isEmpty());
}

TEST(XmlDocument, MalformedOrMissingFilesReadAsAbsent)
{
    QString error;
    // The end tag of a comes while b is still open, so this is not well-formed. The error text is
    // asked for here because a null document alone does not tell why.
    EXPECT_TRUE(XmlDocument::fromData("<a><b></a>", XmlDocument::Mode::Catalogue, {}, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(XmlDocument::fromFile("/nonexistent.xml", XmlDocument::Mode::Catalogue).isNull());
    EXPECT_TRUE(XmlDocument().rootElement().isNull());
}

TEST(XmlDocument, NodesOutliveTheirDocumentHandle)
{
    platform::XmlNode node;
    {
        const XmlDocument doc = XmlDocument::fromData("<a><b k=\"v\">t</b></a>", XmlDocument::Mode::Plain);
        // value(0) gives a default node for an empty list, so a failed parse shows up in the name
        // check below instead of as an access out of range.
        node = doc.rootElement().childElements().value(0);
    }
    EXPECT_EQ(node.name(), "b");
    EXPECT_EQ(node.attribute("k"), "v");
    EXPECT_TRUE(node.attribute("missing").isNull());
    // The parent is still reachable after the handle is gone, so a node must keep the whole tree
    // alive and not just its own element.
    EXPECT_EQ(node.parent().name(), "a");
}

// Plain child paths are walked without XPath; wrapped in parentheses the same expression goes
// through libxml2's XPath, so both must give the same nodes in the same order.
TEST(XmlDocument, PlainPathsAnswerWhatXPathAnswers)
{
    // In XPath 1.0 a name without a prefix matches only elements in no namespace. So "device"
    // finds D and E but not N, and "other/device" finds nothing, since the default namespace urn:y
    // covers both of its steps.
    const XmlDocument doc = XmlDocument::fromData(
        "<?xml version=\"1.0\"?><vm_device_inf><revision>2</revision>"
        "<device id=\"D\"><driver_set><driver device_type=\"printer\"><driver_name>A</driver_name>"
        "<driver_name>B</driver_name></driver><driver device_type=\"scanner\"><driver_name>C</driver_name>"
        "</driver></driver_set></device><device id=\"E\"><driver_set><driver><driver_name>F</driver_name>"
        "</driver></driver_set></device><ns:device xmlns:ns=\"urn:x\" id=\"N\"/>"
        "<other xmlns=\"urn:y\"><device id=\"Y\"/></other><text>a<!--c-->b<![CDATA[<c>]]>&amp;</text>"
        "<text><![CDATA[d]]></text><text/><text id=\"a&amp;b\"><i>e</i>f</text></vm_device_inf>",
        XmlDocument::Mode::Plain);
    ASSERT_FALSE(doc.isNull());
    // The predicates probe edges: [@id=''] must not match an element that lacks the attribute, and
    // [@id=D] without quotes compares with a child element named D, of which there is none.
    const QStringList paths{"revision", "device", "device/@id", "device/driver_set/driver/driver_name",
                            "device/driver_set/driver[@device_type='scanner']/driver_name",
                            "device[@id=\"E\"]/@id", "device[@id='']", "device[@id='D']/driver_set/driver/@device_type",
                            "device[@id='D\"']", "device[@id=D]", "device[@id='D'][1]",
                            "device/driver_set/driver/@device_type", "/vm_device_inf/device", "/vm_device_inf",
                            "@id", "missing", "other/device", "device/driver_set/driver/@missing", ".", "./@id",
                            "./device/./@id", "./device[@id='E']/driver_set", "text", "text/@id", "./text/i"};
    const auto texts = [](const QList<platform::XmlNode> &nodes) {
        QStringList list;
        for (const platform::XmlNode &node : nodes)
            list << node.name() + '=' + node.stringValue();
        return list;
    };
    // The third context is the device with id D, the second child after revision. Relative paths
    // answer differently from each context, while those with a leading slash start at the
    // document.
    for (const platform::XmlNode &context : {doc.rootElement(), doc.documentNode(),
                                             doc.rootElement().childElements().value(1)}) {
        for (const QString &path : paths) {
            // Both errors start out filled, so the empty checks below prove that a successful call
            // clears the text.
            QString plainError = "x";
            QString xpathError = "x";
            const QStringList plain = texts(context.nodesForXPath(path, &plainError));
            const QStringList xpath = texts(context.nodesForXPath("(" + path + ")", &xpathError));
            EXPECT_EQ(plain, xpath) << path.toStdString();
            EXPECT_TRUE(plainError.isEmpty());
            EXPECT_TRUE(xpathError.isEmpty());
            const platform::XmlNode first = context.firstNodeForXPath(path);
            // Without a match the node converts to false and mid(0, 1) of an empty list is empty,
            // so both sides agree on "nothing" as well.
            EXPECT_EQ(first ? texts({first}) : QStringList(), xpath.mid(0, 1)) << path.toStdString();
        }
    }
    // Equal answers could still be equally wrong, so this fixes one result outright, in document
    // order across both devices.
    EXPECT_EQ(texts(doc.rootElement().nodesForXPath("device/driver_set/driver/driver_name")),
              (QStringList{"driver_name=A", "driver_name=B", "driver_name=C", "driver_name=F"}));
}
