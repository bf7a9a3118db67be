#pragma once

#include "tools/standin/Request.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace standin
{
class CConnection;

/// Answers one request, on the server's thread and under its lock.
using Responder = std::function<void(CConnection& client, const Request& request)>;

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

private:
    std::map<std::pair<Service, Command>, std::vector<Responder>> m_table;
};
} // namespace standin
