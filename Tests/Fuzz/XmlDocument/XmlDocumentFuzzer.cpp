#include "Platform/XmlDocument.h"

// Any bytes as a document in each mode: parsing and walking the tree never fault. The first byte
// picks the mode, so that the corpus reaches all three.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    using Mode = platform::XmlDocument::Mode;
    const Mode modes[] = {Mode::Catalogue, Mode::Plain, Mode::Downloaded};
    const Mode mode = modes[data[0] % 3];
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const platform::XmlDocument document = platform::XmlDocument::fromData(bytes, mode);
    if (document.isNull())
        return 0;
    const platform::XmlNode root = document.rootElement();
    for (const platform::XmlNode &node : root.nodesForXPath(QStringLiteral("//*[@id]")))
        (void)node.stringValue();
    for (const platform::XmlNode &node : document.documentNode().nodesForXPath(QStringLiteral("*/*/@name")))
        (void)node.stringValue();
    return 0;
}
