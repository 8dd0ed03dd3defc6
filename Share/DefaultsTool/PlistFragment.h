#pragma once

#include <QString>
#include <QVariant>

// A property-list value in XML form without the document around it ("<dict>...</dict>",
// "<string>x</string>", ...), parsed into typed values: the text is never copied into a document.
class PlistFragment
{
public:
    // The value, or an invalid QVariant (and *error) when the text is not one well-formed value.
    static QVariant parse(const QString &text, QString *error = nullptr);
};
