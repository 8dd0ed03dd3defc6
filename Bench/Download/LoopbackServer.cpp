/*
 * Answers each HTTP request with as many bytes as its path names, on a loopback port picked by the
 * kernel. The socket is listening and m_port is known before the accepting thread starts, so
 * clients can connect once the constructor returns. run() gives each connection a detached thread
 * for serve(), and m_active counts them so that the destructor's join waits for all.
 */
#include "Bench/Download/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

LoopbackServer::LoopbackServer()
{
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port was left at 0, so bind picks a free one and getsockname writes it back into
    // address.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || listen(m_listener, 8) != 0
        || getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        std::abort();
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer()
{
    // The flag comes first: shutdown wakes the blocked accept4, and the loop then has to find it
    // set.
    m_stopping = true;
    shutdown(m_listener, SHUT_RDWR);
    close(m_listener);
    m_thread.join();
}

void LoopbackServer::run()
{
    while (!m_stopping) {
        const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // A connection of its own thread: a client that keeps an old connection open blocks nothing.
        ++m_active;
        std::thread([this, client] {
            serve(client);
            close(client);
            --m_active;
        }).detach();
    }
    while (m_active > 0)
        std::this_thread::yield();
}

void LoopbackServer::serve(int client)
{
    std::string head;
    char byte[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(client, byte, sizeof(byte), 0);
        if (n <= 0)
            return;
        head.append(byte, size_t(n));
    }
    const size_t slash = head.find('/');
    // The first slash starts the path, and atoll stops at the space after it: "GET /4096 HTTP/1.1"
    // gives 4096.
    const long long size = slash == std::string::npos ? 0 : std::atoll(head.c_str() + slash + 1);
    const std::string response = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size)
        + "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
    if (send(client, response.data(), response.size(), MSG_NOSIGNAL) < 0)
        return;
    static const std::vector<char> buffer(1 << 20, 'x');
    long long left = size;
    while (left > 0) {
        const size_t chunk = size_t(std::min<long long>(left, (long long)buffer.size()));
        const ssize_t sent = send(client, buffer.data(), chunk, MSG_NOSIGNAL);
        if (sent <= 0)
            return; // the client went away (the length pass does so at the head)
        // send may take less than the chunk, so only what it reports is subtracted.
        left -= sent;
    }
    shutdown(client, SHUT_WR);
}
