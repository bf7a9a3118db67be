#include "benchmarks/support/InTurn.h"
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

/// Loading the table in turn with the least that any load of it does: reading the file and decompressing its rows.
void LoadItemsInTurn(benchmark::State& state)
{
    const test::CTempFolder folder;
    const std::string path = WriteItemTable(folder);
    constexpr size_t kSize = kItemCount * sizeof(ItemInfo);
    bool loaded = true;
    bench::TimeInTurn(
        state,
        [&] {
            return bench::Seconds([&] {
                CItemMgr items;
                loaded &= items.Load(path) && items.GetItems().size() == kItemCount;
            });
        },
        [&] {
            return bench::Seconds([&] {
                const Bytes file = ReadWholeFile(path).value();
                const auto contents = std::make_unique_for_overwrite<uint8_t[]>(kSize);
                loaded &=
                    DecompressPacket(ByteView(file).subspan(kContainerHeaderSize), {contents.get(), kSize}) == kSize;
            });
        });
    if (!loaded)
        state.SkipWithError("the table did not load");
}

constexpr CreatureId kFirstNPC = 0x40000000;
constexpr CreatureId kNPCCount = 1000;
/// Look-ups in a round: a few tens of microseconds, which one pause of the thread cannot hide in the middle round.
constexpr int kLookUpsPerRound = 20000;

/// What nearly every call of the NPC script begins with, in turn with the least that finding an NPC by id does: one
/// probe of a hash table of the same ids.
void FindNPCInTurn(benchmark::State& state)
{
    CNPCMgr npcs;
    std::unordered_set<CreatureId> ids;
    for (CreatureId i = 0; i < kNPCCount; ++i)
    {
        npcs.Add(kFirstNPC + i);
        ids.insert(kFirstNPC + i);
    }
    CreatureId next = 0;
    bench::TimeInTurn(
        state,
        [&] {
            return bench::Seconds([&] {
                for (int i = 0; i < kLookUpsPerRound; ++i)
                    benchmark::DoNotOptimize(npcs.FindNPC(kFirstNPC + next++ % kNPCCount));
            });
        },
        [&] {
            return bench::Seconds([&] {
                for (int i = 0; i < kLookUpsPerRound; ++i)
                    benchmark::DoNotOptimize(ids.contains(kFirstNPC + next++ % kNPCCount));
            });
        });
}

BENCHMARK(LoadItemsInTurn)->Iterations(40)->UseManualTime();
BENCHMARK(FindNPCInTurn)->Iterations(100)->UseManualTime();

// Timed apart, each by the best of its repetitions, the load came to 0.855 times its floor and the look-up to 1.21,
// as the best runs of each met different loads: a load or a look-up twice as slow would have met the limits of 2 and
// 2.5. In turn, at loads of about 80, the load came to 1.00 to 1.05 and the look-up to 2.09 in three runs.
const bench::Target kLoadItems("Loading 10,000 items against reading and decompressing their file, the middle of 40 "
                               "rounds in turn",
                               bench::Counter("LoadItemsInTurn", "againstBare"), 1.6);
const bench::Target kFindNPC("Finding one of 1,000 NPCs against a hash look-up of its id among theirs, the middle of "
                             "100 rounds of 20,000 in turn",
                             bench::Counter("FindNPCInTurn", "againstBare"), 2.5);
} // namespace
