/*
 * Keeps guild records in an ordered map that owns them and in a hash index of plain pointers to
 * the same objects; insertion and removal must change both, or a lookup could return a freed
 * record. Single lookups go through the index, while clearing and relation resets walk the owning
 * map. A mark is copied into the record's wire bytes, then into a 16-bit texture, and a sprite
 * shows that texture. The removal listener runs before a record is freed, while its sprite still
 * exists.
 */
#include "client/game/guild/GuildTable.h"

#include "client/engine/graphics/texture/Texture.h"
#include "client/net/protocol/GuildListPackets.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
CGuildTable* g_installed = nullptr;

constexpr std::array<uint8_t, 5> kMaxMembers = {10, 20, 30, 40, 50};
constexpr size_t kMissingBatch = 10;

void MakeMarkSprite(CGuildRecord& record)
{
    record.markTexture = std::make_unique<CTexture>();
    record.markTexture->CreateEmpty(kGuildMarkTextureWidth, kGuildMarkTextureHeight, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED);
    record.markSprite = std::make_unique<CSpriteRecord>();
}

void FillMark(CGuildRecord& record)
{
    // The texels are written only when a device texture exists. The sprite is set either way, and
    // each new mark passes the default position again.
    if (record.markTexture->GetTexture())
    {
        const auto block = GuildMarkBlock(record.wire.mark);
        record.markTexture->FillTexture16(kGuildMarkWidth, kGuildMarkHeight, block);
    }
    record.markSprite->Set(kGuildMarkSpriteX, kGuildMarkSpriteY, 0, 0, static_cast<int>(kGuildMarkWidth),
                           static_cast<int>(kGuildMarkHeight), record.markTexture.get());
}
} // namespace

std::array<uint8_t, 1 + kGuildMarkPixelCount * 2> GuildMarkBlock(const GuildMarkImage& mark)
{
    std::array<uint8_t, 1 + kGuildMarkPixelCount * 2> block{};
    block[0] = mark.present ? kGuildMarkFlag : 0;
    std::memcpy(block.data() + 1, mark.pixels.data(), kGuildMarkPixelCount * 2);
    return block;
}

std::optional<int> GetGuildMaxMembers(uint8_t level)
{
    // The level is the index: 0 gives 10, 4 gives 50, and 5 is already beyond the table.
    if (level >= kMaxMembers.size())
        return std::nullopt;
    return kMaxMembers[level];
}

CGuildRecord::CGuildRecord() = default;
CGuildRecord::~CGuildRecord() = default;

CGuildTable::~CGuildTable()
{
    // Destroying a table that is not installed leaves the pointer alone; destroying the installed
    // one brings the fallback back instead of leaving a dangling pointer.
    if (g_installed == this)
        g_installed = nullptr;
}

CGuildRecord* CGuildTable::Find(uint32_t id)
{
    const auto found = m_index.find(id);
    return found == m_index.end() ? nullptr : found->second;
}

const CGuildRecord* CGuildTable::FindGuild(int32_t id) const
{
    if (id < 0)
        return nullptr;
    const auto found = m_index.find(static_cast<uint32_t>(id));
    return found == m_index.end() ? nullptr : found->second;
}

const CSpriteRecord* CGuildTable::GetGuildMark(int32_t id) const
{
    // FindGuild turns away only negative identifiers, so 0 has to be stopped here.
    if (id <= 0)
        return nullptr;
    const CGuildRecord* const record = FindGuild(id);
    return record ? record->markSprite.get() : nullptr;
}

std::optional<std::string_view> CGuildTable::GetGuildName(int32_t id) const
{
    if (id <= 0)
        return std::nullopt;
    const CGuildRecord* const record = FindGuild(id);
    if (!record)
        return std::nullopt;
    return TerminatedGuildName(record->wire.head);
}

bool CGuildTable::IsHostileRelation(uint8_t relation)
{
    return relation == 1 || relation == 2 || relation == 3 || relation == 5;
}

bool CGuildTable::IsHostileGuild(int32_t id) const
{
    if (id == 0)
        return false;
    const CGuildRecord* const record = FindGuild(id);
    return record &&
           (IsHostileRelation(record->wire.relations.ours) || IsHostileRelation(record->wire.relations.theirs));
}

CGuildRecord& CGuildTable::Insert(const FullGuildRecord& record)
{
    auto made = std::make_unique<CGuildRecord>();
    made->wire = record;
    CGuildRecord& kept = *made;
    // The identifier must be absent: for a present one, the assignment below would free the old
    // record without telling the listener. Moving the pointer does not move the object, so `kept`
    // stays valid.
    m_index[record.head.id] = &kept;
    m_guilds[record.head.id] = std::move(made);
    return kept;
}

void CGuildTable::AddOrUpdateGuild(const FullGuildRecord& record)
{
    if (CGuildRecord* const kept = Find(record.head.id))
        kept->wire = record;
    else
        Insert(record);
    // Comes after the record is stored, because SetGuildMark handles an absent guild by calling
    // back into this method.
    SetGuildMark(record.head.id, record.mark);
}

bool CGuildTable::SetGuildMark(uint32_t id, const GuildMarkImage& mark)
{
    if (!mark.present)
        return false;
    CGuildRecord* const kept = Find(id);
    if (!kept)
    {
        // The nested call inserts the record and returns to SetGuildMark, which then finds it and
        // builds the sprite, so the recursion ends after one round.
        FullGuildRecord record{};
        record.head.id = id;
        record.mark = mark;
        AddOrUpdateGuild(record);
        return false;
    }
    kept->wire.mark = mark;
    // Texture and sprite are made once and refilled later, so a sprite pointer from GetGuildMark
    // outlives a change of mark.
    if (!kept->markSprite)
        MakeMarkSprite(*kept);
    FillMark(*kept);
    return true;
}

bool CGuildTable::ApplyHead(const GuildHead& head)
{
    CGuildRecord* const kept = Find(head.id);
    if (!kept)
        return false;
    kept->wire.head = head;
    return true;
}

bool CGuildTable::SetGuildLevel(uint32_t id, uint8_t level)
{
    CGuildRecord* const kept = Find(id);
    if (!kept)
        return false;
    kept->wire.head.level = level;
    return true;
}

bool CGuildTable::SetGuildNation(uint32_t id, uint8_t nation)
{
    CGuildRecord* const kept = Find(id);
    if (!kept)
        return false;
    kept->wire.head.nation = nation;
    return true;
}

void CGuildTable::SetRelations(std::span<const GuildRelationEntry> entries)
{
    for (const GuildRelationEntry& entry : entries)
        if (CGuildRecord* const kept = Find(entry.guildId))
            kept->wire.relations = entry.relations;
}

bool CGuildTable::ApplyRelationResult(uint32_t otherGuildId, uint8_t subKind, bool ownActed)
{
    // Indexed by sub-kind: 1 with `ownActed` stores 5 in `ours`, while sub-kind 5 with `ownActed`
    // clears `theirs`. Each value in the table counts as hostile.
    static constexpr std::array<uint8_t, 5> kRelationOfResult = {1, 5, 3, 2, 1};
    CGuildRecord* const kept = Find(otherGuildId);
    if (!kept)
        return false;
    GuildRelations& relations = kept->wire.relations;
    if (subKind < kRelationOfResult.size())
        (ownActed ? relations.ours : relations.theirs) = kRelationOfResult[subKind];
    else if (subKind == 5)
        (ownActed ? relations.theirs : relations.ours) = 0;
    else
        return false;
    return true;
}

void CGuildTable::Forget(const CGuildRecord& record) const
{
    if (m_onRemoval)
        m_onRemoval(record);
}

bool CGuildTable::RemoveGuild(uint32_t id)
{
    const auto found = m_guilds.find(id);
    if (found == m_guilds.end())
        return false;
    Forget(*found->second);
    m_index.erase(id);
    m_guilds.erase(found);
    return true;
}

void CGuildTable::ClearRelations()
{
    for (auto& [id, record] : m_guilds)
        record->wire.relations = {};
}

void CGuildTable::Clear()
{
    // The listener hears of all records before the first one is freed.
    for (const auto& [id, record] : m_guilds)
        Forget(*record);
    m_index.clear();
    m_guilds.clear();
}

std::vector<uint32_t> CGuildTable::CollectMissing(const std::set<uint32_t>& ids) const
{
    std::vector<uint32_t> missing;
    for (const uint32_t id : ids)
        if (!m_index.contains(id))
            missing.push_back(id);
    return missing;
}

bool CGuildTable::RequestMissingGuilds(CRequestSink& link, uint32_t characterId, const std::set<uint32_t>& ids) const
{
    const std::vector<uint32_t> missing = CollectMissing(ids);
    if (missing.empty())
        return false;
    bool sent = true;
    uint8_t page = 0;
    // 23 missing guilds make pages 0, 1 and 2 with 10, 10 and 3 identifiers.
    for (size_t start = 0; start < missing.size(); start += kMissingBatch, ++page)
    {
        std::vector<GuildHead> heads;
        for (size_t i = start; i < std::min(missing.size(), start + kMissingBatch); ++i)
            heads.push_back(GuildHead{.id = missing[i]});
        // The send stands before `&& sent`, so one failed request does not keep the later pages
        // from being sent.
        sent = SendCharGuildListById(link, characterId, kGuildSortById, page, heads) && sent;
    }
    return sent;
}

CGuildTable& GetGuildTable()
{
    static CGuildTable fallback;
    return g_installed ? *g_installed : fallback;
}

void SetGuildTable(CGuildTable* table)
{
    g_installed = table;
}
