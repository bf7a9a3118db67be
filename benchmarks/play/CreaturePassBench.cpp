#include "benchmarks/support/Target.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/GameTables.h"
#include "common/base/ManualClock.h"
#include "tests/support/Environment.h"
#include "tests/support/world/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr uint32_t kOwnId = 0x42;

/// A frame of the world's creature work with that many wolves walking in view: the moves that the movement notices
/// hand on, then the character control's pass over every creature.
void UpdateCreatures(benchmark::State& state)
{
    CManualClock clock;
    test::CTestWorld world;
    LoadGameTables(test::SampleInstall(), "ENG");
    CGameData game;
    CNetworkData network{1, ServerType::Normal, "bench"};
    network.ownCharacterId = kOwnId;
    CCreatureManager creatures;
    SetCreatureMgr(&creatures);
    world.MoveTo(test::kSampleVillage + CVector3{0, 300, -600});
    {
        CCharacterControl control;
        const auto own = creatures.AddPlayerCreature(kOwnId, "Own", "PC_MAN.GCMDS", "FACE01", "HAIR01", {}, 0, 0,
                                                     test::kSampleVillage, 0.0f, false);
        creatures.SetControlledCreature(own.creature);

        const auto count = static_cast<uint32_t>(state.range(0));
        std::vector<uint32_t> wolves;
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t id = 0x80000001 | (i + 1) << 16;
            const float angle = 0.0314f * static_cast<float>(i);
            const CVector3 place = test::kSampleVillage + CVector3{std::cos(angle) * 1200, 0, std::sin(angle) * 1200};
            if (creatures.AddCreature(id, "Grey Wolf", "MON_Wolf.GCMDS", place, angle, false, 0))
                wolves.push_back(id);
        }
        // The server announces each creature's move about four times a second: at 60 frames a second, a wolf is told
        // of its next step every fifteenth frame, the wolves in turn.
        constexpr size_t kFramesPerMove = 15;
        size_t frameNumber = 0;
        const auto frame = [&] {
            ++frameNumber;
            const float step = static_cast<float>(frameNumber);
            for (size_t i = frameNumber % kFramesPerMove; i < wolves.size(); i += kFramesPerMove)
            {
                const float angle = 0.0314f * static_cast<float>(i) + step * 0.01f;
                const CVector3 place =
                    test::kSampleVillage + CVector3{std::cos(angle) * 1200, 0, std::sin(angle) * 1200};
                creatures.UpdateCreatureMove(wolves[i], 8, 8, angle, place, 1.5f, 1, 150);
            }
            clock.Advance(16);
            control.UpdateAllCreatures(0);
        };
        for (int i = 0; i < 50; ++i)
            frame();
        for (auto _ : state)
            frame();
        state.counters["creatures"] = static_cast<double>(creatures.GetCreatureCount());
    }
    SetCreatureMgr(nullptr);
    UnloadGameTables();
}

/// The least that any frame of moving creatures does: take in the moves that the server told, turning each creature
/// told the way it goes, and step every creature towards the place that it was told.
void StepCreaturesBare(benchmark::State& state)
{
    struct Walker
    {
        CVector3 position;
        CVector3 goal;
        float direction = 0;
    };
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<Walker> walkers(count);
    constexpr size_t kFramesPerMove = 15;
    size_t frameNumber = 0;
    for (auto _ : state)
    {
        ++frameNumber;
        const float step = static_cast<float>(frameNumber);
        for (size_t i = frameNumber % kFramesPerMove; i < count; i += kFramesPerMove)
        {
            const float angle = 0.0314f * static_cast<float>(i) + step * 0.01f;
            Walker& walker = walkers[i];
            walker.goal = test::kSampleVillage + CVector3{std::cos(angle) * 1200, 0, std::sin(angle) * 1200};
            walker.direction = std::atan2(walker.goal.x - walker.position.x, walker.goal.z - walker.position.z);
        }
        for (Walker& walker : walkers)
        {
            const CVector3 way = walker.goal - walker.position;
            const float distance = way.Length();
            if (distance > 0)
                walker.position += way * (std::min(distance, 1.5f * 16) / distance);
        }
        benchmark::DoNotOptimize(walkers.data());
    }
}

BENCHMARK(UpdateCreatures)->Arg(20)->Arg(200)->UseRealTime();
BENCHMARK(StepCreaturesBare)->Arg(20)->Arg(200);

const bench::Target kStep("The world's creature update with 200 moving creatures against stepping them bare",
                          bench::Ratio("UpdateCreatures/200", "StepCreaturesBare/200"), 12);
const bench::Target kFewStep("The world's creature update with 20 moving creatures against stepping them bare",
                             bench::Ratio("UpdateCreatures/20", "StepCreaturesBare/20"), 12);
} // namespace
