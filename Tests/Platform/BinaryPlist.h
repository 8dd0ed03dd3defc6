#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Builds binary property lists object by object, for inputs no writer of ours makes.
// Object references are 4 bytes, offsets 8; the last object added is the top one.
class BinaryPlist
{
public:
    int addAsciiString(const QByteArray &bytes);
    int addUtf16String(const QString &text);
    int addInteger(qint64 value);
    // A 16-byte integer, as written for values above 2^63-1.
    int addUInt128(quint64 high, quint64 low);
    int addDate(double secondsFrom2001);
    int addArray(const QList<int> &refs);
    int addDict(const QList<int> &keys, const QList<int> &values);

    QByteArray data() const;

private:
    int add(const QByteArray &object);
    static QByteArray marker(int type, quint64 count);

    QList<QByteArray> m_objects;
};
