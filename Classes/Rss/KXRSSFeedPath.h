#pragma once

#include <QString>

// The maker's feed extensions are written with the prefix "oblx". Documents may not declare it,
// so their elements are found by qualified name: "oblx:target/oblx:filter" becomes
// "*[name()='oblx:target']/*[name()='oblx:filter']".
namespace KXRSSFeedPath {

QString oblx(const QString &path);

} // namespace KXRSSFeedPath
