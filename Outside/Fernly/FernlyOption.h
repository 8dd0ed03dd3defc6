#pragma once

#include <QMap>
#include <QString>

// An option text of the form -f="OB" -p="queue" -s="scanner": keys of one letter or more, each
// value in double quotes with '\' escaping the next character.
//
// What this organiser does with a text (its own choice):
//   -f="OB"                       open normally (-p print queue, -s scanner)
//   -f="PR" -m="create"           write the picture list and the work lists, answer 1 and 2
//   -f="PR" -m="delete" -c="file" carry out the delete command file, answer 5 or -3
//   -f="FXP" -m="top"             open the premium-content top page
//   -f="FXP" -m="rss" -u="file"   open the URL the file holds
class FernlyOption
{
public:
    // Fields of the text; parsing stops at the first piece that is not of the form.
    static QMap<QString, QString> fields(const QString &text);
};
