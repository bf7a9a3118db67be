#pragma once

#include "client/gamedata/tables/MonsterProtoType.h"
#include "client/gamedata/tables/RecordTable.h"
#include "common/base/SingleInstance.h"

/// The monster prototypes. A load replaces them and leaves none on failure; records are valid until then.
class CMonsterMgr : public CSingleInstance<CMonsterMgr>
{
public:
    bool Load(std::string_view path = "./Script/Game/MonsterProtoType.txt")
    {
        return m_monsters.Load(path, kMonsterTableRow);
    }

    /// The same from a file's unpacked contents.
    void SetMonsters(Bytes contents) { m_monsters.Assign(std::move(contents)); }

    /// Null for an unknown monster. A creature's prototype is the low 16 bits of its identifier.
    const MonsterProtoType* GetMonsterInfo(uint32_t id) const { return m_monsters.Find(id); }

private:
    CRecordTable<MonsterProtoType> m_monsters;
};
