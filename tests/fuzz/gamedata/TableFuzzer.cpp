// The input is a file if it unpacks, and otherwise unpacked contents. Every table reads it.

#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/MineralVeinMap.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/tables/WordFilter.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"

namespace
{
// Gives the same bytes to every item table, so that entries can refer to each other by chance,
// then looks up what the loaded items name. The tables must be set first, since the lookups go
// through them.
void UseAsItemTables(const Bytes& contents)
{
    CItemMgr& items = CItemMgr::GetInstance();
    items.SetItems(contents);
    items.SetExtensions(contents);
    items.SetChemicals(contents);
    items.SetCompensation(contents);
    CSkillMgr::GetInstance().SetSkills(contents);
    CSkillMgr::GetInstance().GetClassSkills(5);
    for (const ItemInfo& info : items.GetItems())
    {
        CItemFactory::CreateItem(info)->GetSellPrice();
        items.GetItemInfoByName(GetItemIconName(info));
        items.GetItemInfoEx(info.setId);
        // INT16_MAX is the highest value a signed 16-bit limit can have.
        items.GetBestItemOfCategory(static_cast<uint8_t>(info.type), INT16_MAX);
    }
    auto combination = CByteReader(contents).Value<ChemicalInfo>();
    items.FindChemical(combination);
}

// Does the same for monsters, filter words and mineral veins.
void UseAsOtherTables(const Bytes& contents)
{
    CMonsterMgr::GetInstance().SetMonsters(contents);
    CMonsterMgr::GetInstance().GetMonsterInfo(1);

    // The words come from the whole input, but only its first 300 bytes are masked, which keeps
    // the cost of a run down.
    std::string text(AsText(contents).substr(0, 300));
    CWordFilter::GetInstance().AddWords(contents);
    CWordFilter::GetInstance().Mask(text);

    // No input is as large as the grid, so one is put between the count and the veins.
    CByteReader in(contents);
    CByteWriter veins;
    // A single byte supplies the count, so it stays at or below 255.
    veins.U32(in.U8()).Zeros(kVeinGridSize * kVeinGridSize * sizeof(uint32_t));
    // Must be read before in.Rest() below, which takes what is left as the veins: the two floats
    // use 8 bytes.
    const auto position = in.Array<float, 2>();
    CMineralVeinMap::GetInstance().Parse(veins.Bytes(in.Rest()).Data());
    CMineralVeinMap::GetInstance().GetVeinAt(position[0], position[1]);
}
} // namespace

// Tries to unpack the input first, so one corpus can hold both real files and plain contents; when
// that fails the bytes are used as they are.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Bytes contents = UnpackContainer({data, size}, kItemTableRow).value_or(Bytes(data, data + size));
    UseAsItemTables(contents);
    UseAsOtherTables(contents);
    // The tables are singletons that last as long as the process, so they are unloaded before the
    // next input.
    UnloadGameTables();
    return 0;
}
