#include "benchmarks/support/Target.h"
#include "client/gamedata/status/CharStatus.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "tests/support/heap/HeapCounter.h"
#include "tools/sample/writers/tables/GameTableSet.h"

namespace
{
/// With every slot filled by a set piece, every skill entry used and every status effect active.
void RecomputeStatus(benchmark::State& state)
{
    const sample::CGameTableSet tables("set 1 \"Set\" kinds=8 values=5\n"
                                       "item 1 \"Sword\" type=ONEHANDED_SWORD set=1 MinDamage=5\n"
                                       "skill 33026 \"Swordplay\" type=passive");
    CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
    CItemMgr::GetInstance().SetExtensions(sample::TableContents(tables.sets));
    CSkillMgr::GetInstance().SetSkills(sample::TableContents(tables.skills));

    CCharStatus status;
    status.character = {.profile = {.classId = 5, .level = 60}, .stats = {.attributes = {90, 40, 80, 20, 20}}};
    status.learnedSkills.learnedCount = kLearnedSkillCount;
    status.learnedSkills.entries.fill({33026, 2, 3});
    status.effectLevels.fill(5);
    for (size_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    {
        status.SetEquipItem(slot, CSlotItem::CreateFromProtoID(1, {}), false);
        status.GetEquipItem(slot)->GetItem().AsEquipment()->SetGradeKind(GradeKind::SetPiece);
    }

    state.counters["allocations"] = static_cast<double>(test::HeapUseOf([&] { status.UpdateStatus(); }).allocations);
    for (auto _ : state)
        status.UpdateStatus();
}

BENCHMARK(RecomputeStatus);

const bench::Target kRecompute("Allocations of a full status recomputation",
                               bench::Counter("RecomputeStatus", "allocations"), 0);
} // namespace
