#include "benchmarks/support/InTurn.h"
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

// The server announces each creature's move about four times a second: at 60 frames a second, a creature is told of
// its next step every fifteenth frame, the creatures in turn.
constexpr size_t kFramesPerMove = 15;

// Frames timed together in one round of each side: a bare frame of 20 creatures takes well under a microsecond.
constexpr int kFramesPerRound = 30;

/// Where the server tells creature `index` to go in frame `frameNumber`.
CVector3 ToldPlace(size_t index, size_t frameNumber, float& angle)
{
    angle = 0.0314f * static_cast<float>(index) + static_cast<float>(frameNumber) * 0.01f;
    return test::kSampleVillage + CVector3{std::cos(angle) * 1200, 0, std::sin(angle) * 1200};
}

/// The least that any frame of moving creatures does: take in the moves that the server told, turning each creature
/// told the way it goes, and step every creature towards the place that it was told.
class CBareWalkers
{
public:
    explicit CBareWalkers(size_t count) : m_walkers(count) {}

    void Frame()
    {
        ++m_frameNumber;
        for (size_t i = m_frameNumber % kFramesPerMove; i < m_walkers.size(); i += kFramesPerMove)
        {
            float angle = 0;
            Walker& walker = m_walkers[i];
            walker.goal = ToldPlace(i, m_frameNumber, angle);
            walker.direction = std::atan2(walker.goal.x - walker.position.x, walker.goal.z - walker.position.z);
        }
        for (Walker& walker : m_walkers)
        {
            const CVector3 way = walker.goal - walker.position;
            const float distance = way.Length();
            if (distance > 0)
                walker.position += way * (std::min(distance, 1.5f * 16) / distance);
        }
        benchmark::DoNotOptimize(m_walkers.data());
    }

private:
    struct Walker
    {
        CVector3 position;
        CVector3 goal;
        float direction = 0;
    };
    std::vector<Walker> m_walkers;
    size_t m_frameNumber = 0;
};

/// Frames of the world's creature work with that many wolves walking in view (the moves that the movement notices
/// hand on, then the character control's pass over every creature), timed in turn with as many frames of the bare
/// walkers above (see `TimeInTurn`), so that the load of the machine falls on both alike.
void UpdateCreaturesInTurn(benchmark::State& state)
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
            float angle = 0;
            const CVector3 place = ToldPlace(i, 0, angle);
            if (creatures.AddCreature(id, "Grey Wolf", "MON_Wolf.GCMDS", place, angle, false, 0))
                wolves.push_back(id);
        }
        size_t frameNumber = 0;
        const auto frame = [&] {
            ++frameNumber;
            for (size_t i = frameNumber % kFramesPerMove; i < wolves.size(); i += kFramesPerMove)
            {
                float angle = 0;
                const CVector3 place = ToldPlace(i, frameNumber, angle);
                creatures.UpdateCreatureMove(wolves[i], 8, 8, angle, place, 1.5f, 1, 150);
            }
            clock.Advance(16);
            control.UpdateAllCreatures(0);
        };
        for (int i = 0; i < 50; ++i)
            frame();

        CBareWalkers bare(count);
        bench::TimeInTurn(
            state,
            [&] {
                return bench::Seconds([&] {
                    for (int i = 0; i < kFramesPerRound; ++i)
                        frame();
                });
            },
            [&] {
                return bench::Seconds([&] {
                    for (int i = 0; i < kFramesPerRound; ++i)
                        bare.Frame();
                });
            });
        state.counters["creatures"] = static_cast<double>(creatures.GetCreatureCount());
    }
    SetCreatureMgr(nullptr);
    UnloadGameTables();
}

BENCHMARK(UpdateCreaturesInTurn)->Arg(20)->Arg(200)->Iterations(200)->UseManualTime();

// In turn with the bare steps, the update came to 5.86 and 5.83 times them with 200 creatures and 5.96 and 5.93 with
// 20, in two runs beside other work: at the limit of 12 that both had, an update twice as slow would have met it.
const bench::Target kStep("The world's creature update with 200 moving creatures against stepping them bare",
                          bench::Counter("UpdateCreaturesInTurn/200", "againstBare"), 9);
const bench::Target kFewStep("The world's creature update with 20 moving creatures against stepping them bare",
                             bench::Counter("UpdateCreaturesInTurn/20", "againstBare"), 9);
} // namespace
