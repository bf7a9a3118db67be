#include "tools/standin/Responders.h"

namespace standin
{
/// Every link starts with a ping, before its first request. It wants no answer.
void AddPing(CResponders& responders)
{
    for (const Service service : kServices)
        responders.Add(service, Command::Ping, [](CConnection&, const Request&) {});
}
} // namespace standin
