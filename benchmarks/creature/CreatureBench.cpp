// What every creature in view asks each frame: its character data record, and whether each of its attached effects
// is still playing. With 200 creatures in view, both must cost no more than a hash look-up.

#include "benchmarks/support/Target.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/game/creature/CharDataManager.h"

#include <memory>
#include <unordered_set>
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

/// The least that any look-up by key does: one probe of a hash table of the same keys, in the same order of queries.
template <class Key, class MakeKey>
void HashLookUp(benchmark::State& state, size_t count, MakeKey makeKey)
{
    std::unordered_set<Key> keys;
    for (size_t i = 0; i < count; ++i)
        keys.insert(makeKey(i));
    for (auto _ : state)
    {
        for (int query = 0; query < kQueries; ++query)
            benchmark::DoNotOptimize(keys.contains(makeKey(static_cast<size_t>(query) * 7 % count)));
    }
}

void HashLookUpOfRecords(benchmark::State& state)
{
    HashLookUp<uint32_t>(state, static_cast<size_t>(state.range(0)),
                         [](size_t i) { return 0x80000000u | static_cast<uint32_t>(i); });
}

void HashLookUpOfEffects(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0)) * 3;
    std::vector<std::unique_ptr<int>> effects(count);
    for (auto& effect : effects)
        effect = std::make_unique<int>();
    HashLookUp<const int*>(state, count, [&](size_t i) { return effects[i].get(); });
}

BENCHMARK(FindRecords)->Arg(200);
BENCHMARK(AskAfterAttachedEffects)->Arg(200);
BENCHMARK(HashLookUpOfRecords)->Arg(200);
BENCHMARK(HashLookUpOfEffects)->Arg(200);

const bench::Target kRecords("A creature's record among 200 creatures against a hash look-up of its id among theirs",
                             bench::Ratio("FindRecords/200", "HashLookUpOfRecords/200"), 1.5);
const bench::Target kEffects("An attached effect's check among 200 creatures' effects against a hash look-up of it "
                             "among them",
                             bench::Ratio("AskAfterAttachedEffects/200", "HashLookUpOfEffects/200"), 1.5);
} // namespace
