#pragma once

// What the client remembers of other players' requests and of its own chat.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct PartyFinderEntry
{
    std::string name; ///< At most 15 bytes.
    uint8_t level = 0;
    uint8_t classId = 0;
};

/// The party finder's two lists of at most 30.
struct PartyFinderLists
{
    static constexpr size_t kMaxEntries = 30;

    std::vector<PartyFinderEntry> upper;
    std::vector<PartyFinderEntry> lower;
};

/// A guild's invitation waits for the player: the update step asks while the state is 0.
struct GuildInvitation
{
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kWaiting = 0;

    int32_t state = kNone;
    uint32_t inviter = 0;
    uint32_t guildId = 0;
    int32_t answer = 0;
};

/// The one social-request state. Main thread only.
class CSocialRequestState
{
public:
    static constexpr int32_t kTimedIdLife = 5000;
    static constexpr size_t kChatHistorySize = 3;

    /// A request from this creature is held back for 5000 ms.
    void AddTimedId(uint32_t creature);
    bool IsTimed(uint32_t creature) const;
    /// Drops the identifiers whose time has passed.
    void Update(int32_t milliseconds);
    /// Keeps the last three normal-chat lines sent, oldest first.
    void PushChatLine(std::string line);
    /// State `GuildInvitation::kWaiting` raises the question in the next update.
    void SetGuildInvitation(int32_t state, uint32_t guildId, uint32_t inviter);

    uint8_t peaceMode = 0;
    int32_t peaceModeAnswer = 0;
    int32_t requestedPeaceMode = 0;
    int32_t respawnQueue = 0;
    std::array<uint8_t, 2> entryFlags{}; ///< Set by the world entry reply.
    GuildInvitation guildInvitation;
    std::array<int32_t, 2> partyOptions{}; ///< Party sub-commands 11 and 12, as last confirmed.
    PartyFinderLists partyFinder;
    /// The whisper target, whom the reply key answers: the last whisperer, or the name of a clicked chat row; at most
    /// 259 bytes. A whisper refused with error 2 clears it and its copy.
    std::string whisperReplyName;
    std::string whisperTarget; ///< The chat window's copy of it.
    int32_t whisperMode = 0;
    std::string whisperText;
    std::array<std::string, kChatHistorySize> recentChat;
    bool loginNotice = false;
    int32_t partyOptionCountdown = 0;
    int32_t partyFinderCountdown = 0;

private:
    struct TimedId
    {
        uint32_t creature = 0;
        int32_t remaining = 0;
    };
    std::vector<TimedId> m_timedIds;
};

/// The installed state; before the application installs one, a state of its own that lives as long as the process.
CSocialRequestState& GetSocialRequestState();
/// Null uninstalls.
void SetSocialRequestState(CSocialRequestState* state);
