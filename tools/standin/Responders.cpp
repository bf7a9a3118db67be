/*
 * Dispatches by service and command: requests go to responders, outgoing packets to watchers, both
 * in the order they were added. Tickers run by time instead, and Tick tells the caller when to
 * come back.
 */
#include "tools/standin/Responders.h"

#include <algorithm>

namespace standin
{
void CResponders::Add(Service service, Command command, Responder responder)
{
    m_table[{service, command}].push_back(std::move(responder));
}

void CResponders::Remove(Service service, Command command)
{
    m_table.erase({service, command});
}

bool CResponders::Respond(CConnection& client, const Request& request) const
{
    const auto entry = m_table.find({request.service, request.command});
    if (entry == m_table.end())
        return false;

    // Runs over a copy, since a responder may add or remove entries for this very command while
    // the loop is under way.
    for (const Responder& responder : std::vector(entry->second))
        responder(client, request);
    return true;
}

void CResponders::Watch(Service service, Command command, Watcher watcher)
{
    m_watchers[{service, command}].push_back(std::move(watcher));
}

void CResponders::Notify(CConnection& client, Service service, const Packet& packet) const
{
    const auto entry = m_watchers.find({service, packet.command});
    if (entry == m_watchers.end())
        return;
    for (const Watcher& watcher : entry->second)
        watcher(client, packet);
}

void CResponders::AddTicker(Ticker ticker)
{
    m_tickers.push_back({.ticker = std::move(ticker)});
}

std::optional<ServerClock::time_point> CResponders::Tick(CServer& server, ServerClock::time_point now)
{
    std::optional<ServerClock::time_point> next;
    for (TimedTicker& timed : m_tickers)
    {
        // A new ticker's turn is the clock's epoch, so it is due at the first Tick. One that
        // returns no time keeps its place but is not run again.
        if (timed.turn && *timed.turn <= now)
            timed.turn = timed.ticker(server, now);
        if (timed.turn)
            next = std::min(next.value_or(*timed.turn), *timed.turn);
    }
    return next;
}
} // namespace standin
