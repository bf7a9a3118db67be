#pragma once

#include "common/net/framing/NetworkMsgBlock.h"
#include "tools/standin/Request.h"
#include "tools/standin/Socket.h"
#include "tools/standin/wire/Packet.h"

#include <chrono>
#include <deque>
#include <random>

namespace standin
{
class CServer;

/// How packets travel to a client.
struct Delivery
{
    Encoding encoding;
    /// When not 0, bytes go out in pieces of this size with a short pause after each, so that they arrive apart.
    size_t pieceSize = 0;
};

/// One client of the server. Any thread may call it, for as long as the server lives. What it is told to do is queued
/// and happens in that order; once the client is gone, it does nothing. With the server's reply delay, each step
/// waits that long (and a little more) from when it was queued, and still never goes ahead of the step before it.
class CConnection
{
public:
    CConnection(CServer& server, Service service, CSocket socket, const Delivery& delivery);

    void Send(const Packet& packet);

    /// Any bytes, whether or not they make packets.
    void SendBytes(ByteView bytes);

    void Pause(std::chrono::milliseconds duration);

    /// An orderly close. Requests are still taken until the client closes too.
    void Close();

    /// Breaks the connection, as a crashed server would.
    void Reset();

    /// For what is sent from now on.
    void SetDelivery(const Delivery& delivery);

    /// A server that does not read lets the client's socket fill up.
    void SetReading(bool reading);

    bool IsOpen() const;
    Service GetService() const { return m_service; }
    CServer& Server() const { return m_server; }

private:
    friend class CServer;

    using Clock = std::chrono::steady_clock;

    struct Step
    {
        enum class Kind
        {
            Send,
            Pause,
            Close,
            Reset,
        };

        Kind kind{};
        Bytes bytes;
        std::chrono::milliseconds duration{};
        /// Not before then, as the reply delay says.
        Clock::time_point due{};
    };

    void Queue(Step step);
    Clock::time_point DueTime();

    // The server's thread calls these under its lock.
    void Receive();
    void CutRequests();
    /// Gives the time at which to call again, if that takes no socket event.
    std::optional<Clock::time_point> Transmit();
    bool TransmitBytes(const Bytes& bytes);

    CServer& m_server;
    const Service m_service;
    CSocket m_socket;
    Delivery m_delivery;
    bool m_reading = true;
    CNetworkMsgBlock m_received;
    std::deque<Step> m_steps;
    size_t m_sentOfFirstStep = 0;
    Clock::time_point m_pausedUntil;
    std::minstd_rand m_jitter;
};
} // namespace standin
