#pragma once

// Every guild that the client has heard of, keyed by identifier. Only the server fills it: pages of the guild list,
// records that other packets name, and single changes. The rest of the client reads names, nations, marks and
// relations from it whenever it draws a guild.

#include "client/gui/sprite/SpriteRecord.h"
#include "client/net/protocol/GuildRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

class CRequestSink;
class CTexture;

/// The full wire record and, once a mark has arrived, the texture and sprite that show it.
struct CGuildRecord
{
    CGuildRecord();
    ~CGuildRecord();
    CGuildRecord(const CGuildRecord&) = delete;
    CGuildRecord& operator=(const CGuildRecord&) = delete;

    FullGuildRecord wire{};
    std::unique_ptr<CTexture> markTexture;
    std::unique_ptr<CSpriteRecord> markSprite;
};

/// One entry of the relation list that the server sends: a guild and both relation bytes.
struct GuildRelationEntry
{
    uint32_t guildId = 0;
    GuildRelations relations{};
};

/// Where a new mark sprite is placed until its user moves it.
constexpr int kGuildMarkSpriteX = 707;
constexpr int kGuildMarkSpriteY = 388;
/// The texture that holds a mark; the mark fills its top-left corner.
constexpr uint32_t kGuildMarkTextureWidth = 32;
constexpr uint32_t kGuildMarkTextureHeight = 16;
/// The most members of each level; levels beyond have no maximum.
std::optional<int> GetGuildMaxMembers(uint8_t level);

/// The mark as the texture fill reads it: its flag byte, then the texels.
std::array<uint8_t, 1 + kGuildMarkPixelCount * 2> GuildMarkBlock(const GuildMarkImage& mark);

/// The identifier of the player's own guild with the pending-application bit cleared.
constexpr uint32_t StripGuildPending(int32_t id)
{
    return static_cast<uint32_t>(id) & 0x7fffffffu;
}

class CGuildTable
{
public:
    CGuildTable() = default;
    ~CGuildTable();
    CGuildTable(const CGuildTable&) = delete;
    CGuildTable& operator=(const CGuildTable&) = delete;

    /// The identifier is looked up unchanged: callers clear bit 31 of the own guild's identifier first. A negative
    /// identifier finds nothing.
    const CGuildRecord* FindGuild(int32_t id) const;
    bool HasGuild(int32_t id) const { return FindGuild(id) != nullptr; }
    /// None for identifier 0, a negative one, an absent guild or one without a mark yet. The record keeps the sprite.
    const CSpriteRecord* GetGuildMark(int32_t id) const;
    /// None for identifier 0, a negative one or an absent guild.
    std::optional<std::string_view> GetGuildName(int32_t id) const;
    /// True when either relation byte holds 1, 2, 3 or 5.
    bool IsHostileGuild(int32_t id) const;
    static bool IsHostileRelation(uint8_t relation);

    /// Adds a copy of the record, or overwrites the kept one's wire bytes (its texture and sprite stay); then stores
    /// its mark.
    void AddOrUpdateGuild(const FullGuildRecord& record);
    /// A mark whose flag is 0 changes nothing (false). An absent guild is created with that mark alone (false).
    /// True when a kept guild took the mark.
    bool SetGuildMark(uint32_t id, const GuildMarkImage& mark);
    /// The short record of a list page; false for a guild the table lacks, which is ignored.
    bool ApplyHead(const GuildHead& head);
    /// False for an absent guild.
    bool SetGuildLevel(uint32_t id, uint8_t level);
    bool SetGuildNation(uint32_t id, uint8_t nation);
    /// Guilds absent from the table are skipped.
    void SetRelations(std::span<const GuildRelationEntry> entries);
    /// The result of a relation command: sub-kinds 0 to 4 set a relation, 5 clears the opposite one. `ownActed` says
    /// whether the player's guild or the other one acted. False for an absent guild or an unknown sub-kind.
    bool ApplyRelationResult(uint32_t otherGuildId, uint8_t subKind, bool ownActed);
    /// False for an absent guild. The record's texture and sprite go with it.
    bool RemoveGuild(uint32_t id);
    void ClearRelations();
    void Clear();

    /// Told of every record just before it is freed, so that whoever shows its mark can let go of the sprite.
    using RemovalListener = std::function<void(const CGuildRecord&)>;
    void SetRemovalListener(RemovalListener listener) { m_onRemoval = std::move(listener); }

    /// The identifiers of the set that the table lacks, ascending.
    std::vector<uint32_t> CollectMissing(const std::set<uint32_t>& ids) const;
    /// Asks for the guilds of the set that the table lacks, in requests of at most ten. False when nothing was
    /// missing or a request could not be sent.
    bool RequestMissingGuilds(CRequestSink& link, uint32_t characterId, const std::set<uint32_t>& ids) const;

    size_t GetCount() const { return m_guilds.size(); }
    const std::map<uint32_t, std::unique_ptr<CGuildRecord>>& GetGuilds() const { return m_guilds; }

private:
    CGuildRecord* Find(uint32_t id);
    CGuildRecord& Insert(const FullGuildRecord& record);

    void Forget(const CGuildRecord& record) const;

    std::map<uint32_t, std::unique_ptr<CGuildRecord>> m_guilds;
    /// The same records by identifier, so that a lookup costs the same among ten guilds as among thousands.
    std::unordered_map<uint32_t, CGuildRecord*> m_index;
    RemovalListener m_onRemoval;
};

/// The game's table; a test installs its own.
CGuildTable& GetGuildTable();
void SetGuildTable(CGuildTable* table);

/// A name from a wire field of that size as it is shown: never the field's last byte, which a sound server leaves for
/// the terminator.
inline std::string_view TerminatedName(std::string_view name, size_t fieldSize)
{
    return name.substr(0, fieldSize - 1);
}

/// The names of a record as they are shown: up to the terminator, and never the field's last byte, which a sound
/// server leaves for the terminator.
inline std::string_view TerminatedGuildName(const GuildHead& head)
{
    return head.name.View().substr(0, kGuildNameSize - 1);
}
inline std::string_view TerminatedMasterName(const GuildHead& head)
{
    return head.masterName.View().substr(0, kCharacterNameSize - 1);
}
