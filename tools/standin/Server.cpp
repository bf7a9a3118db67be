#include "tools/standin/Server.h"

#include "common/net/SocketAddress.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>

namespace standin
{
namespace
{
DWORD MillisecondsUntil(std::chrono::steady_clock::time_point time)
{
    // Rounds up, so that 0.4 ms left gives a wait of 1 ms instead of repeated waits of 0. A time
    // already past gives 0, and the upper limit keeps a long wait from being read as INFINITE.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(time - std::chrono::steady_clock::now());
    return static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INFINITE - 1));
}
} // namespace

CServer::CServer(const std::string& address, CResponders responders, const ServerOptions& options)
    : m_address(SetPeerAddress(address.c_str(), 0)), m_options(options), m_items(options.gameFolder),
      m_skills(options.gameFolder), m_quests(options.gameFolder), m_event(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      m_responders(std::move(responders)), m_recording(options.record)
{
    for (const Service service : kServices)
        m_listeners.push_back({service, CSocket::Listen(Address(service), m_event.get())});
    // Started last, because the thread uses the listeners and the other members at once.
    m_thread = std::thread([this] { Run(); });
}

CServer::~CServer()
{
    {
        // The lock must be released before the join: the thread needs it once more to see the flag
        // and leave its loop.
        const auto lock = Lock();
        m_stopping = true;
    }
    Wake();
    m_thread.join();
}

void CServer::On(Service service, Command command, Responder responder)
{
    const auto lock = Lock();
    m_responders.Remove(service, command);
    m_responders.Add(service, command, std::move(responder));
}

void CServer::Ignore(Service service, Command command)
{
    const auto lock = Lock();
    m_responders.Remove(service, command);
}

void CServer::SetRecording(bool record)
{
    const auto lock = Lock();
    m_recording = record;
    if (record)
        return;
    // The cursors are positions in the request list, so they are cleared with it; an old one would
    // skip the first new requests.
    m_requests.clear();
    m_requestCursors.clear();
    ForgetClosedClients();
}

bool CServer::IsRecording() const
{
    const auto lock = Lock();
    return m_recording;
}

CConnection* CServer::Client(Service service)
{
    const auto lock = Lock();
    // New connections are added at the back, so searching from the back finds the newest.
    const auto found = std::find_if(m_connections.rbegin(), m_connections.rend(), [&](const CConnection& client) {
        return client.GetService() == service && client.IsOpen();
    });
    return found == m_connections.rend() ? nullptr : &*found;
}

// The lock must be held just once by the calling thread: the wait releases a single level of the
// recursive mutex, and the server's thread could not get in past a second.
template <class Items, class Predicate>
typename Items::value_type& CServer::WaitForNext(std::unique_lock<std::recursive_mutex>& lock, Items& items,
                                                 size_t& cursor, Predicate matches, const std::string& description)
{
    // The position is kept as a number and turned into an iterator when needed, since the
    // container may grow during the wait.
    const auto at = [&] { return std::next(items.begin(), static_cast<std::ptrdiff_t>(cursor)); };
    const bool found = m_changed.wait_for(lock, kPatience, [&] {
        while (cursor < items.size() && !matches(*at()))
            ++cursor;
        return cursor < items.size();
    });
    if (!found)
        throw std::runtime_error("the stand-in server waited in vain for " + description);
    auto& item = *at();
    ++cursor;
    return item;
}

CConnection& CServer::WaitForClient(Service service)
{
    auto lock = Lock();
    const auto matches = [&](const CConnection& client) { return client.GetService() == service; };
    return WaitForNext(lock, m_connections, m_clientCursors[service], matches,
                       "a client on port " + std::to_string(PortOf(service)));
}

Request CServer::WaitForRequest(Command command)
{
    auto lock = Lock();
    const auto matches = [&](const Request& request) { return request.command == command; };
    return WaitForNext(lock, m_requests, m_requestCursors[command], matches,
                       "request " + std::to_string(static_cast<int>(command)));
}

std::vector<Request> CServer::Requests() const
{
    const auto lock = Lock();
    return {m_requests.begin(), m_requests.end()};
}

std::vector<Request> CServer::Requests(Command command) const
{
    const auto lock = Lock();
    std::vector<Request> requests;
    std::ranges::copy_if(m_requests, std::back_inserter(requests),
                         [&](const Request& request) { return request.command == command; });
    return requests;
}

std::vector<SentPacket> CServer::SentPackets() const
{
    const auto lock = Lock();
    return m_sent;
}

void CServer::Run()
{
    // The lock is free only during the sleep and is taken again before the stop flag is read. The
    // event resets itself but stays set until a wait consumes it, so a wake between unlocking and
    // waiting is not lost.
    for (auto lock = Lock(); !m_stopping; lock.lock())
    {
        const DWORD timeout = ServeOnce();
        m_changed.notify_all();
        lock.unlock();
        WaitForSingleObject(m_event.get(), timeout);
    }
}

DWORD CServer::ServeOnce()
{
    AcceptClients();
    for (CConnection& client : m_connections)
        client.Receive();

    // Stays INFINITE when no ticker or delivery has a time set; then only the event ends the
    // sleep. Otherwise the earliest time wins.
    DWORD timeout = INFINITE;
    // Before the sending, so that what the tickers send goes out in this pass.
    if (const auto turn = m_responders.Tick(*this, std::chrono::steady_clock::now()))
        timeout = MillisecondsUntil(*turn);
    for (CConnection& client : m_connections)
    {
        if (const auto resumeTime = client.Transmit())
            timeout = std::min(timeout, MillisecondsUntil(*resumeTime));
    }
    if (!m_recording)
        ForgetClosedClients();
    return timeout;
}

void CServer::AcceptClients()
{
    for (Listener& listener : m_listeners)
    {
        if (CSocket client = listener.socket.Accept(m_event.get()); client.IsOpen())
        {
            // Adding to a list leaves references to the other connections valid.
            m_connections.emplace_back(*this, listener.service, std::move(client), m_options.delivery);
            if (m_options.reportRequests)
            {
                std::printf("Stand-in: connection on port %d\n", PortOf(listener.service));
                std::fflush(stdout);
            }
        }
    }
}

void CServer::ForgetClosedClients()
{
    std::erase_if(m_connections, [](const CConnection& client) { return !client.IsOpen(); });
    // These cursors count positions in the connection list, which the erasing has shifted.
    m_clientCursors.clear();
}

// Runs under the lock held for the whole pass, so a waiting thread sees the recorded request only
// after its responders have run.
void CServer::Handle(CConnection& client, const Request& request)
{
    if (m_recording)
        m_requests.push_back(request);
    if (m_options.reportRequests)
    {
        std::printf("Stand-in: request %d on port %d\n", request.header.command, PortOf(request.service));
        std::fflush(stdout);
    }
    // Respond must stay first in this condition, or requests would go unanswered whenever the
    // report is turned off.
    if (!m_responders.Respond(client, request) && m_options.reportUnanswered)
        std::fprintf(stderr, "Stand-in: no answer to request %d on port %d\n", request.header.command,
                     PortOf(request.service));
}
} // namespace standin
