#pragma once

#include <QStringList>

#include <memory>
#include <vector>

// A NULL-terminated argument vector of heap copies of UTF-8 strings, for privileged tool runs.
// It owns the vector and every string; moving it keeps the pointers valid.
class KXArguments
{
public:
    // The process's command-line arguments without the first (the program path).
    static KXArguments arguments();
    // Every string of the array.
    static KXArguments argumentsWithArray(const QStringList &array);

    KXArguments(KXArguments &&) = default;
    KXArguments &operator=(KXArguments &&) = default;

    // count() pointers to the strings, then a null pointer.
    char *const *args() const { return m_args.data(); }
    quint32 count() const { return m_count; }

private:
    KXArguments(const QStringList &strings, qsizetype start);

    quint32 m_count = 0;
    std::vector<std::unique_ptr<char[]>> m_strings;
    std::vector<char *> m_args;
};
