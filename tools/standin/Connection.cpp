/*
 * Serves one client's socket: outgoing work waits in a queue of steps, and incoming bytes are cut
 * into packets that go to the server. Send, Pause, Close and Reset only add steps, under the
 * server's lock, and so take effect in the order of the calls. Transmit works the queue off from
 * the front until a step has to wait or the socket takes no more. Receive reads until nothing is
 * left, and the answers to what it hands over come back through the same queue.
 */
#include "tools/standin/Connection.h"

#include "common/net/framing/PacketFramer.h"
#include "tools/standin/Server.h"

#include <algorithm>
#include <cstdio>

namespace standin
{
namespace
{
constexpr size_t kReceiveBufferSize = 0x10000;
// Also keeps the length within the int that send takes.
constexpr size_t kLargestSend = 0x10000;
constexpr std::chrono::milliseconds kPauseBetweenPieces{1};
/// The same for every connection and every run, so that a run with a reply delay can be repeated.
constexpr unsigned kJitterSeed = 42;
} // namespace

CConnection::CConnection(CServer& server, Service service, CSocket socket, const Delivery& delivery)
    : m_server(server), m_service(service), m_socket(std::move(socket)), m_delivery(delivery),
      m_received(kReceiveBufferSize), m_jitter(kJitterSeed)
{
}

void CConnection::Send(const Packet& packet)
{
    // Held for the whole call, so that the record, the notice and the queued bytes of one packet
    // stay together. SendBytes and Queue lock again on the same thread, so the lock must allow
    // that.
    const auto lock = m_server.Lock();
    if (m_server.m_options.recordSent)
        m_server.m_sent.push_back({m_service, packet});
    // Comes before the packet is queued: whatever is queued on this connection during the call
    // goes out ahead of it.
    m_server.m_responders.Notify(*this, m_service, packet);
    SendBytes(Encode(packet, m_delivery.encoding));
}

void CConnection::SendBytes(ByteView bytes)
{
    const auto lock = m_server.Lock();
    if (m_delivery.pieceSize == 0)
        return Queue({.kind = Step::Kind::Send, .bytes = ToBytes(bytes)});

    // With a piece size of 4, 10 bytes become pieces of 4, 4 and 2, each followed by a pause, the
    // last one too. Each step owns a copy, because the caller's bytes may be gone when its turn
    // comes.
    while (!bytes.empty())
    {
        const ByteView piece = bytes.first(std::min(m_delivery.pieceSize, bytes.size()));
        Queue({.kind = Step::Kind::Send, .bytes = ToBytes(piece)});
        Pause(kPauseBetweenPieces);
        bytes = bytes.subspan(piece.size());
    }
}

void CConnection::Pause(std::chrono::milliseconds duration)
{
    // Holds back only the steps queued after it.
    Queue({.kind = Step::Kind::Pause, .duration = duration});
}

void CConnection::Close()
{
    Queue({.kind = Step::Kind::Close});
}

void CConnection::Reset()
{
    Queue({.kind = Step::Kind::Reset});
}

void CConnection::SetDelivery(const Delivery& delivery)
{
    const auto lock = m_server.Lock();
    // Steps that are already queued keep the pieces they were cut into.
    m_delivery = delivery;
}

void CConnection::SetReading(bool reading)
{
    const auto lock = m_server.Lock();
    // While this is off, Receive leaves arriving bytes in the socket. The wake-up is for bytes
    // that came in meanwhile.
    m_reading = reading;
    m_server.Wake();
}

bool CConnection::IsOpen() const
{
    const auto lock = m_server.Lock();
    return m_socket.IsOpen();
}

void CConnection::Queue(Step step)
{
    const auto lock = m_server.Lock();
    if (!m_socket.IsOpen())
        return;

    step.due = DueTime();
    m_steps.push_back(std::move(step));
    // A step behind others cannot leave before them, so only the first one changes what the server
    // has to wait for.
    if (m_steps.size() == 1)
        m_server.Wake();
}

CConnection::Clock::time_point CConnection::DueTime()
{
    const std::chrono::milliseconds delay = m_server.m_options.delay;
    // The zero time point is long past, so Transmit does not hold the step back.
    if (delay == std::chrono::milliseconds::zero())
        return {};
    // Stamped as the step is queued, not as the one before it goes out, so that steps queued together also leave
    // together. A step that drew less jitter than the one before it still waits for it in the queue.
    std::uniform_int_distribution<std::chrono::milliseconds::rep> jitter(0, delay.count() / 2);
    // With a delay of 100 ms the jitter is 0 to 50, and the step is due 100 to 150 ms from now.
    return Clock::now() + delay + std::chrono::milliseconds(jitter(m_jitter));
}

void CConnection::Receive()
{
    // Which events they were does not matter: every pass tries both reading and sending.
    if (m_socket.IsOpen())
        m_socket.TakeEvents();

    // Both conditions are tested anew each round, since handling a request may close the socket or
    // switch reading off.
    while (m_socket.IsOpen() && m_reading)
    {
        const MutableByteView space = m_received.FreeSpace();
        const int count =
            recv(m_socket.Get(), reinterpret_cast<char*>(space.data()), static_cast<int>(space.size()), 0);
        if (count == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
            return;
        // 0 means that the client has finished sending, a negative count that the connection
        // failed; both end it.
        if (count <= 0)
            return m_socket.Close();

        m_received.AdvanceWrite(count);
        CutRequests();
    }
}

void CConnection::CutRequests()
{
    CMsgBlockQueue packets;
    const bool broken = CutPackets(m_received, 0, packets).has_value();
    m_received.Compact();

    // Whole packets that came before a broken one are still handled; the connection is closed only
    // after them.
    while (const MsgBlockPtr packet = packets.Pop())
    {
        const PacketHeader header = ReadPacketHeader(packet->Unread()).value();
        m_server.Handle(*this, {m_service, Command{header.command}, header, ToBytes(packet->Unread())});
    }
    if (broken)
    {
        std::fprintf(stderr, "Stand-in: the client on port %d sent something that is no packet\n", PortOf(m_service));
        m_socket.Close();
    }
}

// Returns when to try again, or nothing when no time is being waited for: the queue is empty, the
// socket is closed, or it is full. A step leaves the queue only once it is done, so an early
// return keeps it in front.
std::optional<CConnection::Clock::time_point> CConnection::Transmit()
{
    for (; m_socket.IsOpen() && !m_steps.empty(); m_steps.pop_front())
    {
        const Step& step = m_steps.front();
        if (const Clock::time_point resume = std::max(m_pausedUntil, step.due); Clock::now() < resume)
            return resume;

        switch (step.kind)
        {
        case Step::Kind::Send:
            if (!TransmitBytes(step.bytes))
                return std::nullopt;
            break;
        case Step::Kind::Pause:
            // Counted from the moment the pause reaches the front, not from when it was queued.
            m_pausedUntil = Clock::now() + step.duration;
            break;
        case Step::Kind::Close:
            // Ends only the sending side. Requests can still be read until the client closes its
            // own, which Receive then notices.
            shutdown(m_socket.Get(), SD_SEND);
            break;
        case Step::Kind::Reset:
            // Lingering for 0 seconds makes the close abort the connection with a reset instead of
            // ending it in order.
            const linger abortive{.l_onoff = 1, .l_linger = 0};
            setsockopt(m_socket.Get(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abortive),
                       sizeof abortive);
            m_socket.Close();
            break;
        }
    }
    return std::nullopt;
}

// False means that the socket is full; m_sentOfFirstStep then remembers where to go on.
bool CConnection::TransmitBytes(const Bytes& bytes)
{
    while (m_sentOfFirstStep < bytes.size())
    {
        const auto size = static_cast<int>(std::min(bytes.size() - m_sentOfFirstStep, kLargestSend));
        const int count = send(m_socket.Get(), reinterpret_cast<const char*>(&bytes[m_sentOfFirstStep]), size, 0);
        if (count == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
            return false;

        // After any other error the bytes are dropped; reading finds out when the client is gone.
        if (count == SOCKET_ERROR)
            break;
        // send may take less than offered, so the count it returns moves the mark. If it takes all
        // it is offered, 150000 bytes go in rounds of 65536, 65536 and 18928.
        m_sentOfFirstStep += count;
    }
    // The mark belongs to the front step and must be back at 0 before the next one, also when
    // bytes were dropped.
    m_sentOfFirstStep = 0;
    return true;
}
} // namespace standin
