/*
 * Decides by table which requests must wait while others are unanswered. A bitset holds one mark
 * per command, and IsBlocked finds the rows that refuse a command and tests the marks that those
 * rows name. A command in no refused list is never blocked, though it can still be marked.
 */
#include "client/net/CommandGate.h"

#include <algorithm>
#include <span>

namespace
{
using enum Command;

// MarkPending skips these, since a mark that no reply clears would stay set.
constexpr Command kNeverPending[] = {CharMove, Untracked30, Ping, CharAdminCmd};

constexpr Command kItemOperations[] = {CharTakeItem,  CharSwapItem,  CharRepairItem,      CharUseItem,
                                       CharTradeItem, CharSplitItem, CharItemOptionGraft, CharEnhanceClose};
constexpr Command kPickUp[] = {CharPickUp};
constexpr Command kDrop[] = {CharPullDown};
constexpr Command kPickUpAndDrop[] = {CharPickUp, CharPullDown};
constexpr Command kStartQuest[] = {CharStartQuest};
constexpr Command kNPCInfo[] = {CharNPCInfo};

// One rule: a command in refused is held back while at least one in whilePending is marked.
struct Conflict
{
    std::span<const Command> refused;
    std::span<const Command> whilePending;
};

// One-sided on purpose: a pick-up or a drop holds no item operation back.
constexpr Conflict kConflicts[] = {
    {kItemOperations, kItemOperations}, {kPickUpAndDrop, kItemOperations},
    {kPickUpAndDrop, kPickUp},          {kDrop, kDrop},
    {kStartQuest, kStartQuest},         {kNPCInfo, kNPCInfo},
};

bool Contains(std::span<const Command> commands, Command command)
{
    return std::ranges::find(commands, command) != commands.end();
}
} // namespace

bool CCommandGate::IsPending(Command command) const
{
    const auto index = static_cast<size_t>(command);
    return index < kCommandCount && m_pending[index];
}

bool CCommandGate::IsBlocked(Command command) const
{
    // With CharPickUp pending, the third row refuses CharPullDown. With CharPullDown pending,
    // CharPickUp may go out, because only the kDrop row waits for it.
    return std::ranges::any_of(kConflicts, [&](const Conflict& conflict) {
        return Contains(conflict.refused, command) &&
               std::ranges::any_of(conflict.whilePending, [this](Command other) { return IsPending(other); });
    });
}

void CCommandGate::MarkPending(Command command)
{
    if (!Contains(kNeverPending, command))
        Set(command, true);
}

void CCommandGate::Release(Command command)
{
    Set(command, false);
}

void CCommandGate::Set(Command command, bool pending)
{
    // The range test is needed because the bitset's operator[] checks nothing; a mark for command
    // 220 or above is dropped.
    if (const auto index = static_cast<size_t>(command); index < kCommandCount)
        m_pending[index] = pending;
}
