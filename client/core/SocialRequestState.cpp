/*
 * Remembers recent social requests and chat in one state object, whose timers run down through
 * Update and which callers reach through an installable pointer.
 */
#include "client/core/SocialRequestState.h"

#include <algorithm>

namespace
{
CSocialRequestState* g_state = nullptr;
} // namespace

void CSocialRequestState::AddTimedId(uint32_t creature)
{
    // Adding a creature twice keeps two entries, and it stays timed until the later one runs out.
    m_timedIds.push_back({creature, kTimedIdLife});
}

bool CSocialRequestState::IsTimed(uint32_t creature) const
{
    return std::any_of(m_timedIds.begin(), m_timedIds.end(),
                       [creature](const TimedId& entry) { return entry.creature == creature; });
}

void CSocialRequestState::Update(int32_t milliseconds)
{
    for (TimedId& entry : m_timedIds)
        entry.remaining -= milliseconds;
    std::erase_if(m_timedIds, [](const TimedId& entry) { return entry.remaining <= 0; });
    partyOptionCountdown = std::max(0, partyOptionCountdown - milliseconds);
    partyFinderCountdown = std::max(0, partyFinderCountdown - milliseconds);
}

void CSocialRequestState::PushChatLine(std::string line)
{
    // Moves the oldest line to the back, where it is overwritten: a, b, c plus d becomes b, c, d.
    std::rotate(recentChat.begin(), recentChat.begin() + 1, recentChat.end());
    recentChat.back() = std::move(line);
}

void CSocialRequestState::SetGuildInvitation(int32_t state, uint32_t guildId, uint32_t inviter)
{
    guildInvitation.state = state;
    guildInvitation.guildId = guildId;
    guildInvitation.inviter = inviter;
}

CSocialRequestState& GetSocialRequestState()
{
    // What is written here before installation is not carried over to the installed state.
    static CSocialRequestState idle;
    return g_state ? *g_state : idle;
}

void SetSocialRequestState(CSocialRequestState* state)
{
    g_state = state;
}
