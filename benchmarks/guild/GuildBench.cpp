#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "client/game/guild/GuildTable.h"

#include <unordered_map>
#include <vector>

namespace
{
constexpr uint32_t kGuildCount = 1000;
/// Guilds asked about in a round: tens of microseconds, which one pause of the thread cannot hide in the middle round.
constexpr int kLookUpsPerRound = 20000;

/// Looks up guilds of a table of 1,000, and their marks and hostility, in an order that jumps about the table, in turn
/// with the least that the three questions ask: three probes of a hash table of the same ids.
void LookUpGuildsInTurn(benchmark::State& state)
{
    CGuildTable table;
    std::unordered_map<int32_t, uint32_t> hashed;
    std::vector<int32_t> ids;
    for (uint32_t i = 0; i < kGuildCount; ++i)
    {
        FullGuildRecord record{};
        record.head.id = 1000 + i * 37;
        record.head.name.Assign("Guild");
        table.AddOrUpdateGuild(record);
        hashed.emplace(static_cast<int32_t>(record.head.id), i);
        ids.push_back(static_cast<int32_t>(record.head.id));
    }
    size_t next = 0;
    bench::TimeInTurn(
        state,
        [&] {
            return bench::Seconds([&] {
                for (int i = 0; i < kLookUpsPerRound; ++i)
                {
                    const int32_t id = ids[next];
                    next = (next + 7) % ids.size();
                    benchmark::DoNotOptimize(table.FindGuild(id));
                    benchmark::DoNotOptimize(table.GetGuildMark(id));
                    benchmark::DoNotOptimize(table.IsHostileGuild(id));
                }
            });
        },
        [&] {
            return bench::Seconds([&] {
                for (int i = 0; i < kLookUpsPerRound; ++i)
                {
                    const int32_t id = ids[next];
                    next = (next + 7) % ids.size();
                    for (int question = 0; question < 3; ++question)
                        benchmark::DoNotOptimize(hashed.find(id));
                }
            });
        });
}

BENCHMARK(LookUpGuildsInTurn)->Iterations(100)->UseManualTime();

// Timed apart, each by the best of its repetitions, the look-ups came to 1.08 and 0.859 times the hash look-ups in two
// whole runs, as the best runs of each met different loads: look-ups twice as slow would have met the limit of 2. In
// turn they came to 1.09 and 1.10 beside other work (load about 130).
const bench::Target kLookUp("Looking up a guild, its mark and its hostility among 1,000 guilds against three hash "
                            "look-ups of its id among theirs, the middle of 100 rounds of 20,000 in turn",
                            bench::Counter("LookUpGuildsInTurn", "againstBare"), 1.7);
} // namespace
