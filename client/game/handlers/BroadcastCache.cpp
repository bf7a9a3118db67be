/*
 * Keeps the cached player and monster records up to date from decoded broadcast replies, and
 * writes the log lines about creatures. A full reply goes through ReplaceAll, which builds fresh
 * records, and a delta reply through ChangeKnown, which edits records that exist and stamps them
 * with the pulse. Both return sorted identifiers of the records marked as changed, so that the
 * caller applies just those. Prune then compares the stamps, so it has to run after the last delta
 * of a pulse has been decoded.
 */
#include "client/game/handlers/BroadcastCache.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace
{

void ApplyCommon(BroadcastCharData& record, CreatureId id, bool changed, const StatusEffectWords& effects,
                 const std::optional<CVector3>& position, const std::optional<uint16_t>& hitPoints)
{
    record.id = id;
    // Effects travel as 32-bit words and a present word replaces the cached one whole. If only
    // word 1 is sent, effects 32 to 63 are overwritten and the other 96 keep their state.
    for (size_t word = 0; word < effects.size(); ++word)
        if (effects[word])
            record.statusEffects[word] = *effects[word];
    if (position)
        record.position = *position;
    if (hitPoints)
        record.hitPoints = *hitPoints;
    // The mark is only raised here: a later delta without changes must not hide an earlier one
    // that has yet to be applied.
    if (changed)
        record.changed = true;
}

template <typename Field>
void Take(Field& field, const std::optional<Field>& value)
{
    // An empty optional means that the field was not sent, so the cached value stays.
    if (value)
        field = *value;
}

void Apply(BroadcastPlayerData& record, const PlayerDelta& delta)
{
    ApplyCommon(record, delta.id, delta.changed, delta.statusEffects, delta.position, delta.hitPoints);
    for (size_t part = 0; part < kBroadcastEquipmentCount; ++part)
        Take(record.equipment[part], delta.equipment[part]);
    Take(record.name, delta.name);
    Take(record.stallTitle, delta.stallTitle);
    Take(record.guild, delta.guild);
    Take(record.partyId, delta.partyId);
    Take(record.standing, delta.standing);
    Take(record.look, delta.look);
    Take(record.classId, delta.classId);
    Take(record.level, delta.level);
    Take(record.equipmentGrades, delta.equipmentGrades);
    Take(record.warFlags, delta.warFlags);
    Take(record.grade, delta.grade);
}

void Apply(BroadcastMonsterData& record, const MonsterDelta& delta)
{
    ApplyCommon(record, delta.id, delta.changed, delta.statusEffects, delta.position, delta.hitPoints);
}

void Note(std::vector<CreatureId>& touched, const BroadcastCharData& record)
{
    if (record.changed)
        touched.push_back(record.id);
}

void Sort(std::vector<CreatureId>& ids)
{
    // std::unique drops only neighbouring duplicates, hence the sort first. Two deltas for
    // creature 7 in one reply give a single 7, and LogChanged relies on the ascending order.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

template <typename Record, typename Delta>
std::vector<CreatureId> ReplaceAll(std::map<CreatureId, Record>& records, const std::vector<Delta>& deltas)
{
    std::vector<CreatureId> touched;
    for (const Delta& delta : deltas)
    {
        // Starting from a default record means that fields missing from a full record fall back to
        // defaults instead of keeping cached values, and that the pulse returns to 0.
        Record work;
        Apply(work, delta);
        Note(touched, work);
        records[delta.id] = std::move(work);
    }
    Sort(touched);
    return touched;
}

template <typename Record, typename Delta>
std::vector<CreatureId> ChangeKnown(std::map<CreatureId, Record>& records, const std::vector<Delta>& deltas,
                                    uint32_t pulse)
{
    std::vector<CreatureId> touched;
    for (const Delta& delta : deltas)
    {
        const auto found = records.find(delta.id);
        // A delta carries only some fields, so without a full record there is nothing sound to
        // complete it with.
        if (found == records.end())
            continue;
        Apply(found->second, delta);
        // Pulse 0 leaves the earlier stamp in place; any other value marks the record as
        // mentioned, which is what keeps it through EraseStale.
        if (pulse != 0)
            found->second.pulse = pulse;
        Note(touched, found->second);
    }
    Sort(touched);
    return touched;
}

template <typename Record>
void EraseStale(std::map<CreatureId, Record>& records, uint32_t pulse, CreatureId ownId)
{
    std::erase_if(records, [&](const auto& entry) { return entry.second.pulse != pulse && entry.first != ownId; });
}

// The format has to begin with six integer conversions for the date and time, followed by those
// for `values`, in order and type.
void LogLine(const char* format, auto... values)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // std::tm counts years from 1900 and months from 0, so 124 and 0 print as 2024 and 1.
    std::fprintf(stderr, format, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                 local.tm_sec, values...);
}

void LogLoading(CreatureId id, std::string_view word, std::string_view routine, std::string_view sourceFile, int line)
{
    // A string_view need not end in a null character, which %s requires, so each text is copied
    // into a string that outlives the call.
    const std::string routineText(routine);
    const std::string fileText(sourceFile);
    const std::string wordText(word);
    LogLine("[%4d-%2d-%2d %2d:%2d:%2d]\tCID:0x%08x\t\t%s\tRtn:%s\tFile:%s\tLine:%d\n", static_cast<unsigned>(id),
            wordText.c_str(), routineText.c_str(), fileText.c_str(), line);
}

void LogCell(const BroadcastPlayerData& player, const char* word, std::string_view reason)
{
    const std::string reasonText(reason);
    LogLine("[%4d-%2d-%2d %2d:%2d:%2d]\tCID:0x%08x\tName:%s\tPos[%4f][%4f][%4f]\t%s:%s\n",
            static_cast<unsigned>(player.id), player.name.c_str(), static_cast<double>(player.position.x),
            static_cast<double>(player.position.y), static_cast<double>(player.position.z), word, reasonText.c_str());
}

} // namespace

CBroadcastCharCache::Touched CBroadcastCharCache::DecodeFull(const CharBroadcastReply& reply)
{
    // Creatures that the reply leaves out stay cached; a full reply does not empty the maps.
    return {ReplaceAll(m_players, reply.players), ReplaceAll(m_monsters, reply.monsters)};
}

CBroadcastCharCache::Touched CBroadcastCharCache::DecodeDelta(const CharBroadcastReply& reply)
{
    return {ChangeKnown(m_players, reply.players, reply.pulse), ChangeKnown(m_monsters, reply.monsters, reply.pulse)};
}

void CBroadcastCharCache::Prune(uint32_t pulse, CreatureId ownId)
{
    EraseStale(m_players, pulse, ownId);
    EraseStale(m_monsters, pulse, ownId);
}

void CBroadcastCharCache::SetStallTitle(CreatureId id, std::string_view title)
{
    // The record is not marked as changed, so the new title alone does not bring the creature into
    // a walk.
    if (BroadcastPlayerData* player = FindPlayer(id))
        player->stallTitle = std::string(title.substr(0, kStallTitleSize - 1));
}

BroadcastPlayerData* CBroadcastCharCache::FindPlayer(CreatureId id)
{
    const auto found = m_players.find(id);
    // Map nodes do not move, so the pointer survives insertions and the removal of other records,
    // but not the removal of its own.
    return found == m_players.end() ? nullptr : &found->second;
}

BroadcastMonsterData* CBroadcastCharCache::FindMonster(CreatureId id)
{
    const auto found = m_monsters.find(id);
    return found == m_monsters.end() ? nullptr : &found->second;
}

CBroadcastCharCache& GetBroadcastCache()
{
    static CBroadcastCharCache cache;
    return cache;
}

void LogCharLoad(CreatureId id, std::string_view routine, std::string_view sourceFile, int line)
{
    LogLoading(id, "CharLoad", routine, sourceFile, line);
}

void LogCharUnload(CreatureId id, std::string_view routine, std::string_view sourceFile, int line)
{
    LogLoading(id, "CharUnload", routine, sourceFile, line);
}

void LogCellLogin(const BroadcastPlayerData& player, std::string_view reason)
{
    LogCell(player, "CellLogin", reason);
}

void LogCellLogout(const BroadcastPlayerData& player, std::string_view reason)
{
    LogCell(player, "CellLogout", reason);
}
