#pragma once

#include "Tests/TestSupport/EventLoopWait.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <functional>

// A private runtime folder (XDG_RUNTIME_DIR) for one test, so that event sockets and named
// connections of parallel tests never meet.
class PrivateRuntime
{
public:
    PrivateRuntime()
        : m_had(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        , m_old(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toUtf8());
    }
    ~PrivateRuntime()
    {
        if (m_had)
            qputenv("XDG_RUNTIME_DIR", m_old);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_had;
    QByteArray m_old;
};

