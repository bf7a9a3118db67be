#pragma once

#include "client/gamedata/tables/MineralVeinMap.h"
#include "common/base/ByteWriter.h"
#include "tools/sample/writers/tables/TableFields.h"

#include <map>

namespace sample
{
/// A vein and the circle that it covers, in metres.
struct VeinPatch
{
    MineralVein vein{};
    float x = 0;
    float z = 0;
    float radius = 0;
};

/// The records of every data table, gathered from text sources; tools/sample/content/tables/README.md has the format.
/// Tests can write their own: `CItemMgr::GetInstance().SetItems(TableContents(CGameTableSet("item 1 ...").items))`.
class CGameTableSet
{
public:
    CGameTableSet() = default;
    explicit CGameTableSet(std::string_view source) { Read(source); }

    /// Adds the entries of one source. Throws std::runtime_error, naming the line, for a mistake or a key used twice.
    void Read(std::string_view source);
    /// Gives each item and skill a place of its own on the icon sheets "itemsNN" and "skillsNN.dds".
    void LayOutIcons();

    // The unpacked contents of the files that are not plain tables.
    Bytes CompensationContents() const;
    Bytes WordContents() const;
    Bytes VeinContents() const;

    std::map<uint16_t, ItemInfo> items;
    std::map<uint32_t, ItemInfoEx> sets;
    std::map<uint16_t, SkillProtoType> skills;
    std::map<uint32_t, MonsterProtoType> monsters;
    std::vector<ChemicalInfo> combinations;
    std::array<std::vector<uint16_t>, kCompensationListCount> compensation;
    std::vector<std::string> words;
    std::vector<VeinPatch> veins;

private:
    void ReadEntry(const SourceEntry& entry);
    void ReadItem(const SourceEntry& entry);
    void ReadSet(const SourceEntry& entry);
    void ReadSkill(const SourceEntry& entry);
    void ReadGrade(const SourceEntry& entry);
    void ReadMonster(const SourceEntry& entry);
    void ReadCombination(const SourceEntry& entry);
    void ReadCompensation(const SourceEntry& entry);
    void ReadWords(const SourceEntry& entry);
    void ReadVein(const SourceEntry& entry);
};

/// The unpacked contents of a table's file: its records, sorted by key.
template <class Key, class Record>
Bytes TableContents(const std::map<Key, Record>& records)
{
    CByteWriter out;
    for (const auto& [key, record] : records)
        out.Value(record);
    return out.Take();
}

/// The skill table of one skill whose grades are all this one.
Bytes OneSkillTable(const SkillGradeInfo& grade);

template <class Record>
Bytes TableContents(const std::vector<Record>& records)
{
    return CByteWriter().Values(records).Take();
}
} // namespace sample
