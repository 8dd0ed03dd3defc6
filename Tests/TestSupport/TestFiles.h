#pragma once

#include <QString>

// Copies every file below from to the same place below to, making folders and replacing files.
void copyTree(const QString &from, const QString &to);
