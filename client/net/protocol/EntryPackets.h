#pragma once

// Entering and leaving the world.

#include "client/net/protocol/CharacterRecords.h"
#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <optional>

constexpr size_t kQuickSlotRecordCount = 20;

/// Refused when the account or the character is 0. The game sends it through client/net/LoginRequests.h.
bool SendCharLogin(CRequestSink& link, uint32_t accountId, CreatureId characterId, uint32_t userId);

bool SendCharLogout(CRequestSink& link, CreatureId characterId);

enum class QuickSlotKind : uint8_t
{
    None = 0,
    Skill = 1,
    Item = 2,
};

struct QuickSlotRecord
{
    QuickSlotKind kind{};
    uint8_t grade = 0;
    uint8_t level = 0;
    uint16_t id = 0; ///< A skill or an item prototype; 0 in an empty slot.
};

/// The player's whole state. The server may leave out any of the sections from `character` on.
struct CharLoginReply
{
    uint32_t loginValue = 0;
    uint32_t serverTime = 0; ///< Milliseconds; the base of the world clock.
    bool peaceMode = false;
    bool showsLoginNotice = false;
    uint8_t renameState = 0; ///< As in `CharChangeNameReply`.
    std::array<uint8_t, 5> entryFlags{};
    uint32_t minutesPlayed = 0;
    uint32_t premiumMinutes = 0;
    bool premiumActive = false;
    std::optional<CharacterRecord> character{};
    std::optional<CVector3> position{}; ///< Metres.
    std::optional<LearnedSkillBlock> skills{};
    std::array<QuickSlotRecord, kQuickSlotRecordCount> quickSlots{};
    ItemRecordBytes equipment{};
    ItemRecordBytes inventory{};
    ItemRecordBytes placedItems{}; ///< Each goes where its position word says.
    ItemRecordBytes exchangeItems{};
    ItemRecordBytes pendingItems{};
};
Reply<CharLoginReply> ReadCharLogin(PacketBytes packet);
