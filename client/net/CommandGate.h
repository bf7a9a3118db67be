#pragma once

#include "client/net/protocol/Command.h"

#include <bitset>

/// Remembers which requests wait for their reply, so that a request is held back while the outcome of one that it
/// depends on is still open. Commands from 220 up are never pending.
class CCommandGate
{
public:
    bool IsPending(Command command) const;
    bool IsBlocked(Command command) const;

    /// Does nothing for the commands that get no reply of their own.
    void MarkPending(Command command);

    /// A reply clears the mark of its own command and no other.
    void Release(Command command);

private:
    static constexpr size_t kCommandCount = 220;

    void Set(Command command, bool pending);

    std::bitset<kCommandCount> m_pending;
};
