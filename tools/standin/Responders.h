#pragma once

#include "tools/standin/Request.h"
#include "tools/standin/wire/Packet.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace standin
{
class CConnection;
class CServer;

/// Answers one request, on the server's thread and under its lock.
using Responder = std::function<void(CConnection& client, const Request& request)>;

/// Sees a packet that the server sends, on the server's thread and under its lock, before it goes out; it sends
/// nothing itself. A feature keeps track of what other features tell the client through it.
using Watcher = std::function<void(CConnection& client, const Packet& packet)>;

using ServerClock = std::chrono::steady_clock;

/// What the server does unasked, in time: runs on the server's thread and under its lock, at the time that it gave
/// last (first as the server starts), and gives the time of its next turn, or none when it is done for good.
using Ticker = std::function<std::optional<ServerClock::time_point>(CServer& server, ServerClock::time_point now)>;

/// What the server does for each command of each service. A request without a responder gets no answer.
class CResponders
{
public:
    /// Everything that the files in features/ teach, in the order of their list (Features.cpp).
    static CResponders AllFeatures();

    /// Adds a responder behind those that the command has, so that several features can answer one request.
    void Add(Service service, Command command, Responder responder);

    /// Takes the command's responders away.
    void Remove(Service service, Command command);

    /// False when the command has no responder. A responder may change this table.
    bool Respond(CConnection& client, const Request& request) const;

    /// Adds a watcher of what the server sends with that command on that service.
    void Watch(Service service, Command command, Watcher watcher);

    void Notify(CConnection& client, Service service, const Packet& packet) const;

    void AddTicker(Ticker ticker);

    /// Runs the tickers whose turn has come; gives the time of the next turn, if any.
    std::optional<ServerClock::time_point> Tick(CServer& server, ServerClock::time_point now);

private:
    struct TimedTicker
    {
        Ticker ticker;
        std::optional<ServerClock::time_point> turn = ServerClock::time_point{};
    };

    std::map<std::pair<Service, Command>, std::vector<Responder>> m_table;
    std::map<std::pair<Service, Command>, std::vector<Watcher>> m_watchers;
    std::vector<TimedTicker> m_tickers;
};
} // namespace standin
