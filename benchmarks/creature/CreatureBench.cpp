// What every creature in view asks each frame: its character data record, and whether each of its attached effects
// is still playing. With 200 creatures in view, both must cost no more than a hash look-up.

#include "benchmarks/support/InTurn.h"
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

/// `kQueries` look-ups in turn with as many probes of a hash table of the same keys, the least that any look-up by key
/// does, in the same order of queries.
template <class Key, class LookUp, class MakeKey>
void InTurnWithHashLookUps(benchmark::State& state, size_t count, LookUp lookUp, MakeKey makeKey)
{
    std::unordered_set<Key> keys;
    for (size_t i = 0; i < count; ++i)
        keys.insert(makeKey(i));
    bench::TimeInTurn(
        state,
        [&] {
            return bench::Seconds([&] {
                for (int query = 0; query < kQueries; ++query)
                    benchmark::DoNotOptimize(lookUp(static_cast<size_t>(query) * 7 % count));
            });
        },
        [&] {
            return bench::Seconds([&] {
                for (int query = 0; query < kQueries; ++query)
                    benchmark::DoNotOptimize(keys.contains(makeKey(static_cast<size_t>(query) * 7 % count)));
            });
        });
}

void FindRecordsInTurn(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    CCharDataManager records;
    for (uint32_t id = 0; id < count; ++id)
    {
        auto record = std::make_unique<CharData>();
        record->id = 0x80000000u | id;
        records.Add(std::move(record));
    }
    const auto idOf = [](size_t i) { return 0x80000000u | static_cast<uint32_t>(i); };
    InTurnWithHashLookUps<uint32_t>(
        state, count, [&](size_t i) { return records.GetCharData(idOf(i)); }, idOf);
}

/// Three attached effects per creature, as status auras, hits and weapon effects add up.
void AskAfterAttachedEffectsInTurn(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0)) * 3;
    CEffectMgr effects;
    std::vector<const CEffectScript*> scripts;
    for (size_t i = 0; i < count; ++i)
        scripts.push_back(effects.AddWorldEffect(std::make_unique<CEffectScript>()));
    InTurnWithHashLookUps<const CEffectScript*>(
        state, count, [&](size_t i) { return effects.IsWorldEffectGone(scripts[i]); },
        [&](size_t i) { return scripts[i]; });
}

BENCHMARK(FindRecordsInTurn)->Arg(200)->Iterations(200)->UseManualTime();
BENCHMARK(AskAfterAttachedEffectsInTurn)->Arg(200)->Iterations(200)->UseManualTime();

// Timed apart, each by the best of its repetitions, the record came to 0.952 times the hash look-up and the effect's
// check to 0.805 and 0.726 in whole runs, as the best runs of each met different loads: a check twice as slow would
// have met the limit of 1.5. In turn, at a load of about 130, the record came to 1.06 and the check to 0.692 and 0.718:
// the check is held to 1.2.
const bench::Target kRecords("A creature's record among 200 creatures against a hash look-up of its id among theirs, "
                             "the middle of 200 rounds of 1,000 in turn",
                             bench::Counter("FindRecordsInTurn/200", "againstBare"), 1.5);
const bench::Target kEffects("An attached effect's check among 200 creatures' effects against a hash look-up of it "
                             "among them, the middle of 200 rounds of 1,000 in turn",
                             bench::Counter("AskAfterAttachedEffectsInTurn/200", "againstBare"), 1.2);
} // namespace
