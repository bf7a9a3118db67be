#pragma once

// The last known record of every player and monster in view. The server describes them in pulses of deltas: a
// creature enters the cache only through a full record, each delta changes the fields it carries, and the end of a
// pulse forgets every creature that the pulse did not mention.

#include "client/net/protocol/BroadcastPackets.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// What every cached creature carries.
struct BroadcastCharData
{
    CreatureId id = 0;
    uint32_t pulse = 0;   ///< Of the last delta that touched it; 0 after a full record.
    bool changed = false; ///< Set by a decode with any field, cleared once the record has been applied.
    std::array<uint32_t, 4> statusEffects{};
    CVector3 position{}; ///< Metres.
    uint16_t hitPoints = 0;

    bool HasStatusEffect(int index) const
    {
        return index >= 0 && index < 128 && (statusEffects[index / 32] >> (index % 32) & 1) != 0;
    }
};

struct BroadcastPlayerData : BroadcastCharData
{
    std::string name;
    std::string stallTitle;
    std::array<uint16_t, kBroadcastEquipmentCount> equipment{};
    BroadcastGuild guild{};
    uint32_t partyId = 0;
    BroadcastStanding standing{};
    BroadcastLook look{};
    uint8_t classId = 0;
    uint8_t level = 0;
    uint16_t equipmentGrades = 0;
    BroadcastWarFlags warFlags{};
    uint8_t grade = 0;

    /// The item that marks the body worn by game masters, in place of any parts.
    static constexpr uint16_t kGameMasterBody = 49999;
    bool WearsGameMasterBody() const { return equipment[0] == kGameMasterBody; }
};

struct BroadcastMonsterData : BroadcastCharData
{
};

/// Owns its records. Lives for the whole run.
class CBroadcastCharCache
{
public:
    using Players = std::map<CreatureId, BroadcastPlayerData>;
    using Monsters = std::map<CreatureId, BroadcastMonsterData>;

    /// The creatures that one decode marked as changed, each list in identifier order.
    struct Touched
    {
        std::vector<CreatureId> players;
        std::vector<CreatureId> monsters;
    };

    /// Each record replaces what was cached of its creature, with pulse 0.
    Touched DecodeFull(const CharBroadcastReply& reply);
    /// Changes cached creatures only: the deltas of creatures that had no full record are skipped.
    Touched DecodeDelta(const CharBroadcastReply& reply);
    /// Forgets every record whose pulse is not `pulse`, except the own character's.
    void Prune(uint32_t pulse, CreatureId ownId);
    void ClearPlayers() { m_players.clear(); }
    /// At most 31 bytes are kept; nothing for a creature that is not cached.
    void SetStallTitle(CreatureId id, std::string_view title);

    Players& GetPlayers() { return m_players; }
    Monsters& GetMonsters() { return m_monsters; }
    BroadcastPlayerData* FindPlayer(CreatureId id);
    BroadcastMonsterData* FindMonster(CreatureId id);

private:
    Players m_players;
    Monsters m_monsters;
};

/// The one cache of the client.
CBroadcastCharCache& GetBroadcastCache();

/// Writes one line to standard error with the local time, as the handlers of creatures coming and going do.
void LogCharLoad(CreatureId id, std::string_view routine, std::string_view sourceFile, int line);
void LogCharUnload(CreatureId id, std::string_view routine, std::string_view sourceFile, int line);
/// `reason` is empty, or says why the player left.
void LogCellLogin(const BroadcastPlayerData& player, std::string_view reason = {});
void LogCellLogout(const BroadcastPlayerData& player, std::string_view reason = {});
