#pragma once

#include "client/game/creature/CharData.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>

/// One character data record per creature of the registry. Released records stay in the list, inactive, while it
/// holds at most 30, and the next record that is added takes the first of them. The creature registry owns the one
/// manager (`GetCharDataMgr`); main thread only.
class CCharDataManager
{
public:
    static constexpr size_t kReuseCap = 30;

    CCharDataManager();
    ~CCharDataManager();
    CCharDataManager(const CCharDataManager&) = delete;
    CCharDataManager& operator=(const CCharDataManager&) = delete;

    /// Takes the record over. A listed identifier keeps its record, unchanged, and the given one is discarded.
    CharData* Add(std::unique_ptr<CharData> record);
    /// The active record of that identifier, or null.
    CharData* GetCharData(uint32_t id) const;
    /// The first record, active or not, whose name equals the text.
    CharData* GetCharDataByName(std::string_view name) const;
    void Release(uint32_t id);
    /// Destroys every record and forgets the own record; the serial counter goes on.
    void RemoveAll();
    void ReplacePartyId(uint32_t oldParty, uint32_t newParty);
    /// Clears an active record for another character of that race: name, numbers and links emptied, the race's
    /// appearance defaults.
    CharData* ResetCharData(uint32_t id, uint8_t race);

    /// The player's own record: set at world entry, null before it and after `RemoveAll`.
    CharData* GetOwnRecord() const { return m_ownRecord; }
    void SetOwnRecord(CharData* record) { m_ownRecord = record; }

    size_t GetRecordCount() const { return m_records.size(); }

private:
    using RecordList = std::list<std::unique_ptr<CharData>>;

    /// The first record in list order with that identifier.
    CharData* FindFirst(uint32_t id) const;
    void Unindex(const CharData& record);

    CharData* m_ownRecord = nullptr;
    RecordList m_records;
    /// The first record of each identifier, so that lookups do not walk the list.
    std::unordered_map<uint32_t, RecordList::iterator> m_byId;
    int32_t m_serialCounter = 0;
};

/// The records of the installed creature registry.
CCharDataManager& GetCharDataMgr();
