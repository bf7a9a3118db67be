#include "benchmarks/support/Target.h"
#include "client/game/guild/GuildTable.h"

#include <unordered_map>
#include <vector>

namespace
{
/// Looks up every guild of a table of that many, and its mark, in an order that jumps about the table.
void LookUpGuilds(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    CGuildTable table;
    std::vector<int32_t> ids;
    for (uint32_t i = 0; i < count; ++i)
    {
        FullGuildRecord record{};
        record.head.id = 1000 + i * 37;
        record.head.name.Assign("Guild");
        table.AddOrUpdateGuild(record);
        ids.push_back(static_cast<int32_t>(record.head.id));
    }
    size_t next = 0;
    for (auto _ : state)
    {
        const int32_t id = ids[next];
        next = (next + 7) % ids.size();
        benchmark::DoNotOptimize(table.FindGuild(id));
        benchmark::DoNotOptimize(table.GetGuildMark(id));
        benchmark::DoNotOptimize(table.IsHostileGuild(id));
    }
}

/// The least that the three questions about a guild ask: three probes of a hash table of the same ids.
void HashLookUps(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    std::unordered_map<int32_t, uint32_t> table;
    std::vector<int32_t> ids;
    for (uint32_t i = 0; i < count; ++i)
    {
        table.emplace(static_cast<int32_t>(1000 + i * 37), i);
        ids.push_back(static_cast<int32_t>(1000 + i * 37));
    }
    size_t next = 0;
    for (auto _ : state)
    {
        const int32_t id = ids[next];
        next = (next + 7) % ids.size();
        for (int question = 0; question < 3; ++question)
            benchmark::DoNotOptimize(table.find(id));
    }
}

BENCHMARK(LookUpGuilds)->Arg(1000);
BENCHMARK(HashLookUps)->Arg(1000);

const bench::Target kLookUp("Looking up a guild, its mark and its hostility among 1,000 guilds against three hash "
                            "look-ups of its id among theirs",
                            bench::Ratio("LookUpGuilds/1000", "HashLookUps/1000"), 2);
} // namespace
