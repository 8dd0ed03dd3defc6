#pragma once

#include <QLatin1StringView>
#include <QString>

namespace platform {

// Domain of file-system errors (removing, creating, writing files).
inline constexpr QLatin1StringView CocoaErrorDomain{"NSCocoaErrorDomain"};

// A failure as the host reports it: a domain, a code within it and a text for people.
// A default-constructed error is null (no failure).
class Error
{
public:
    Error() = default;
    Error(const QString &domain, int code, const QString &description = QString())
        : m_domain(domain), m_code(code), m_description(description)
    {
    }

    bool isNull() const { return m_domain.isEmpty(); }
    QString domain() const { return m_domain; }
    int code() const { return m_code; }
    QString localizedDescription() const { return m_description; }

private:
    QString m_domain;
    int m_code = 0;
    QString m_description;
};

} // namespace platform
