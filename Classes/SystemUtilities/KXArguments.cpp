/*
 * Turns a Qt string list into a C argument vector. Both factories use one constructor and differ
 * in the start index: 1 skips the program path, 0 keeps the whole list.
 */
#include "SystemUtilities/KXArguments.h"

#include <QCoreApplication>

#include <cstring>

KXArguments KXArguments::arguments()
{
    return KXArguments(QCoreApplication::arguments(), 1);
}

KXArguments KXArguments::argumentsWithArray(const QStringList &array)
{
    return KXArguments(array, 0);
}

KXArguments::KXArguments(const QStringList &strings, qsizetype start)
{
    // The test keeps the subtraction from going negative, so an empty list with start 1 gives a
    // count of 0.
    m_count = start < strings.size() ? quint32(strings.size() - start) : 0;
    m_strings.reserve(m_count);
    m_args.reserve(m_count + 1);
    for (quint32 k = 0; k < m_count; ++k) {
        const QByteArray utf8 = strings.at(start + k).toUtf8();
        auto copy = std::make_unique<char[]>(size_t(utf8.size()) + 1);
        // The extra byte copies the NUL that QByteArray keeps after its data.
        std::memcpy(copy.get(), utf8.constData(), size_t(utf8.size()) + 1);
        // The raw pointer is taken before the move empties copy; the heap block itself stays where
        // it is.
        m_args.push_back(copy.get());
        m_strings.push_back(std::move(copy));
    }
    m_args.push_back(nullptr);
}
