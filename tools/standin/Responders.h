#pragma once

#include "tools/standin/Request.h"
#include "tools/standin/wire/Packet.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace standin
{
class CConnection;

/// Answers one request, on the server's thread and under its lock.
using Responder = std::function<void(CConnection& client, const Request& request)>;

/// Sees a packet that the server sends, on the server's thread and under its lock, before it goes out; it sends
/// nothing itself. A feature keeps track of what other features tell the client through it.
using Watcher = std::function<void(CConnection& client, const Packet& packet)>;

/// What the server does for each command of each service. A request without a responder gets no answer.
class CResponders
{
public:
    /// Everything that the files in features/ teach, in the order of their names.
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

private:
    std::map<std::pair<Service, Command>, std::vector<Responder>> m_table;
    std::map<std::pair<Service, Command>, std::vector<Watcher>> m_watchers;
};
} // namespace standin
