// What every creature in view asks each frame: its character data record, and whether each of its attached effects
// is still playing. Both must cost the same with 200 creatures in view as with 20.

#include "benchmarks/support/Target.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/game/creature/CharDataManager.h"

#include <vector>

namespace
{
constexpr int kQueries = 1000;

void FindRecords(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    CCharDataManager records;
    for (uint32_t id = 0; id < count; ++id)
    {
        auto record = std::make_unique<CharData>();
        record->id = 0x80000000u | id;
        records.Add(std::move(record));
    }
    for (auto _ : state)
    {
        for (int query = 0; query < kQueries; ++query)
            benchmark::DoNotOptimize(records.GetCharData(0x80000000u | (static_cast<uint32_t>(query) * 7 % count)));
    }
}

/// Three attached effects per creature, as status auras, hits and weapon effects add up.
void AskAfterAttachedEffects(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0)) * 3;
    CEffectMgr effects;
    std::vector<const CEffectScript*> scripts;
    for (size_t i = 0; i < count; ++i)
        scripts.push_back(effects.AddWorldEffect(std::make_unique<CEffectScript>()));
    for (auto _ : state)
    {
        for (int query = 0; query < kQueries; ++query)
            benchmark::DoNotOptimize(effects.IsWorldEffectGone(scripts[static_cast<size_t>(query) * 7 % count]));
    }
}

BENCHMARK(FindRecords)->Arg(20)->Arg(200);
BENCHMARK(AskAfterAttachedEffects)->Arg(20)->Arg(200);

const bench::Target kRecords("A creature's record among 200 against among 20 creatures",
                             bench::Ratio("FindRecords/200", "FindRecords/20"), 1.5);
const bench::Target kEffects("An attached effect's check among 200 against among 20 creatures' effects",
                             bench::Ratio("AskAfterAttachedEffects/200", "AskAfterAttachedEffects/20"), 1.5);
} // namespace
