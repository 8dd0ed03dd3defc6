#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

// A plain HTTP server on 127.0.0.1 in a thread of its own: "GET /<n>" answers n bytes with their
// length, written from one small buffer so that its memory stays flat.
class LoopbackServer
{
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    uint16_t port() const { return m_port; }

private:
    void run();
    void serve(int client);

    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_active{0};
    std::thread m_thread;
};
