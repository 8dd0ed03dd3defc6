#pragma once

#include <QString>

// What one function button of the menu window shows: plain texts copied out of the catalogue, so
// that a row keeps nothing of the catalogue across a rebuild.
struct KXMenuButtonMdl
{
    QString iconPath;   // null when the icon name is missing or leaves the icon folder
    QString text;
    QString appID;
    QString funcID;
    QString toolTip;
};
