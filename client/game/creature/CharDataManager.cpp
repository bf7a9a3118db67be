/*
 * Stores character records in a list that owns them and a map that points into it, so adding,
 * reusing or destroying a record has to update both. Releasing a record marks it inactive or
 * destroys it, depending on the list's length. A pointer kept across a release and a later
 * addition may therefore describe another character.
 */
#include "client/game/creature/CharDataManager.h"

#include "client/game/creature/CreatureManager.h"

CCharDataManager::CCharDataManager() = default;

CCharDataManager::~CCharDataManager() = default;

CharData* CCharDataManager::FindFirst(uint32_t id) const
{
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second->get();
}

// Removes the map entry only when it leads to this very record; an entry that leads to another
// record with the same identifier stays.
void CCharDataManager::Unindex(const CharData& record)
{
    const auto found = m_byId.find(record.id);
    if (found != m_byId.end() && found->second->get() == &record)
        m_byId.erase(found);
}

CharData* CCharDataManager::Add(std::unique_ptr<CharData> record)
{
    if (!record)
        return nullptr;
    if (CharData* listed = FindFirst(record->id))
    {
        // A released record that is still listed comes back with its old contents and serial.
        listed->active = 1;
        return listed;
    }

    // Set before the search, so that the copy into a reused record and the move into the list both
    // carry them.
    record->serial = ++m_serialCounter;
    record->active = 1;
    for (auto entry = m_records.begin(); entry != m_records.end(); ++entry)
    {
        CharData& reused = **entry;
        if (reused.active)
            continue;
        // Has to come before the copy, which overwrites the identifier that the map entry is found
        // by.
        Unindex(reused);
        reused.CopyFrom(*record);
        m_byId.emplace(reused.id, entry);
        return &reused;
    }
    m_records.push_back(std::move(record));
    // List iterators stay valid while other records come and go, so the map can keep them.
    const auto added = std::prev(m_records.end());
    m_byId.emplace((*added)->id, added);
    return added->get();
}

CharData* CCharDataManager::GetCharData(uint32_t id) const
{
    CharData* record = FindFirst(id);
    return record && record->active ? record : nullptr;
}

CharData* CCharDataManager::GetCharDataByName(std::string_view name) const
{
    for (const auto& record : m_records)
    {
        if (record->name == name)
            return record.get();
    }
    return nullptr;
}

void CCharDataManager::Release(uint32_t id)
{
    const auto found = m_byId.find(id);
    if (found == m_byId.end())
        return;
    // With 30 records listed, the record is only marked inactive and stays in the map; with 31 it
    // is destroyed.
    if (m_records.size() <= kReuseCap)
    {
        (*found->second)->active = 0;
        return;
    }
    // Copied out first, because erasing the map entry invalidates `found`.
    const auto entry = found->second;
    m_byId.erase(found);
    if (m_ownRecord == entry->get())
        m_ownRecord = nullptr;
    m_records.erase(entry);
}

void CCharDataManager::RemoveAll()
{
    m_byId.clear();
    m_records.clear();
    m_ownRecord = nullptr;
}

void CCharDataManager::ReplacePartyId(uint32_t oldParty, uint32_t newParty)
{
    for (const auto& record : m_records)
    {
        if (record->standing.partyId == oldParty)
            record->standing.partyId = newParty;
    }
}

CharData* CCharDataManager::ResetCharData(uint32_t id, uint8_t race)
{
    CharData* record = GetCharData(id);
    if (!record)
        return nullptr;
    record->name.clear();
    // Race 0 gives nation 1 and class 1; any other race gives nation 2 and class 17.
    record->identity = {.sex = 1,
                        .stateA = 2,
                        .stateB = 1,
                        .nation = static_cast<int8_t>(race ? 2 : 1),
                        .race = race,
                        .classId = static_cast<uint16_t>(race ? 17 : 1)};
    // The second guild outlives the reset of the standing; identifier, serial and active mark are
    // not touched either.
    const uint32_t secondGuild = record->standing.secondGuildId;
    record->standing = {};
    record->standing.secondGuildId = secondGuild;
    record->vitals = {};
    record->peaceMode = 0;
    record->statueMark = 0;
    record->speech.clear();
    record->targetId = -1;
    record->ownerId = -1;
    record->stallTitle.clear();
    return record;
}

CCharDataManager& GetCharDataMgr()
{
    return GetCreatureMgr().GetCharDataMgr();
}
