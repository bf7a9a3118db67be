#pragma once

#include "client/net/protocol/RequestSink.h"

#include <cstring>
#include <vector>

namespace test
{
/// A link that keeps the command of every request that it is given, and the body of the last.
class CRequestLog : public CRequestSink
{
public:
    bool SendRequest(const OutgoingRequest& request) override
    {
        commands.push_back(request.command);
        body.assign(request.body.begin(), request.body.end());
        return true;
    }
    /// The 32-bit word at that offset of the last body.
    uint32_t Word(size_t offset) const
    {
        uint32_t value = 0;
        std::memcpy(&value, body.data() + offset, sizeof(value));
        return value;
    }

    std::vector<Command> commands;
    std::vector<uint8_t> body;
};
} // namespace test
