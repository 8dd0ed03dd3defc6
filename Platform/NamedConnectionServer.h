#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

namespace platform {

class FrameServer;

// The vending side of a named connection: a local server at "<runtime folder>/<name>" that answers
// calls by method name. A handler's reply is sent when the handler returns, so work a call asks for
// (such as the exit work) is done before the caller hears back. Calls are served in modal sessions
// as well.
class NamedConnectionServer : public QObject
{
public:
    using Handler = std::function<QByteArray(const QByteArray &payload)>;

    explicit NamedConnectionServer(QObject *parent = nullptr);
    ~NamedConnectionServer() override;

    // False when a running server has the name, or the name or folder cannot be used; a stale
    // socket of the name is replaced.
    bool registerName(const QString &name);
    void invalidate();
    bool isValid() const;
    QString name() const { return m_name; }

    void setHandler(const QString &method, Handler handler);
    void removeHandler(const QString &method);

private:
    FrameServer *m_server = nullptr;
    QString m_name;
    QHash<QString, Handler> m_handlers;
};

} // namespace platform
