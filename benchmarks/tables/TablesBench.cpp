#include "benchmarks/support/Target.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "common/base/Compression.h"
#include "common/base/File.h"
#include "common/base/Random.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <unordered_set>

namespace
{
constexpr int kItemCount = 10000;
constexpr size_t kContainerHeaderSize = 8;

std::string WriteItemTable(const test::CTempFolder& folder)
{
    CRandom15 random;
    sample::CGameTableSet tables;
    for (int id = 1; id <= kItemCount; ++id)
    {
        tables.Read(
            Format("item %d \"Item %d\" type=%s price=%d level=%d Armor=%d part=PART%d text=\"The %dth of its kind.\"",
                   id, id, kItemTypeNames[1 + random.Below(72)], random.Next(), random.Below(99), random.Below(50),
                   random.Below(500), random.Next()));
    }
    tables.LayOutIcons();
    return folder.Write("ItemScript.gsf", PackContainer(sample::TableContents(tables.items), kItemTableRow));
}

void LoadItems(benchmark::State& state)
{
    const test::CTempFolder folder;
    const std::string path = WriteItemTable(folder);
    for (auto _ : state)
    {
        CItemMgr items;
        if (!items.Load(path) || items.GetItems().size() != kItemCount)
            state.SkipWithError("the table did not load");
    }
}

void ReadAndDecompress(benchmark::State& state)
{
    const test::CTempFolder folder;
    const std::string path = WriteItemTable(folder);
    constexpr size_t kSize = kItemCount * sizeof(ItemInfo);
    for (auto _ : state)
    {
        const Bytes file = ReadWholeFile(path).value();
        const auto contents = std::make_unique_for_overwrite<uint8_t[]>(kSize);
        if (DecompressPacket(ByteView(file).subspan(kContainerHeaderSize), {contents.get(), kSize}) != kSize)
            state.SkipWithError("the table did not decompress");
    }
}

/// What nearly every call of the NPC script begins with.
void FindNPC(benchmark::State& state)
{
    constexpr CreatureId kFirstId = 0x40000000;
    const auto count = static_cast<CreatureId>(state.range(0));
    CNPCMgr npcs;
    for (CreatureId i = 0; i < count; ++i)
        npcs.Add(kFirstId + i);

    CreatureId next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(npcs.FindNPC(kFirstId + next++ % count));
}

/// The least that finding an NPC by id does: one probe of a hash table of the same ids.
void HashLookUp(benchmark::State& state)
{
    constexpr CreatureId kFirstId = 0x40000000;
    const auto count = static_cast<CreatureId>(state.range(0));
    std::unordered_set<CreatureId> ids;
    for (CreatureId i = 0; i < count; ++i)
        ids.insert(kFirstId + i);

    CreatureId next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ids.contains(kFirstId + next++ % count));
}

BENCHMARK(LoadItems);
BENCHMARK(ReadAndDecompress);
BENCHMARK(FindNPC)->Arg(1000);
BENCHMARK(HashLookUp)->Arg(1000);

const bench::Target kLoadItems("Loading 10,000 items against reading and decompressing their file",
                               bench::Ratio("LoadItems", "ReadAndDecompress"), 2);
const bench::Target kFindNPC("Finding one of 1,000 NPCs against a hash look-up of its id among theirs",
                             bench::Ratio("FindNPC/1000", "HashLookUp/1000"), 2.5);
} // namespace
