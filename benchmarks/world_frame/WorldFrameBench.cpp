/*
 * Draws a populated village until its loading has settled, then counts the files opened and the
 * device objects created over 60 further frames. CWorldFrame joins a test world with a game state
 * and draws the characters' overlays inside the world's frame. The benchmark also opens a file of
 * its own, to prove that the file counter works, before its figures go to the targets.
 */
#include "benchmarks/support/Target.h"
#include "benchmarks/world_frame/FileOpenCounter.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "common/base/File.h"
#include "tests/client/game/process/OverlayGame.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/world/TestWorld.h"

#include <fstream>
#include <optional>

namespace
{
constexpr uint32_t kOwnId = 1;
constexpr int kOthers = 20;
constexpr int kSteadyFrames = 60;

/// The world and its device, which the game state's fonts need first.
struct WorldDevice
{
    // Held in a base class because bases are built in the order they are listed, ahead of the
    // members of the derived class. As a member of CWorldFrame it would come after COverlayGame.
    test::CTestWorld m_world{{}, {.width = 800, .height = 600}};
};

/// The sample village with the player and twenty others standing in it, drawn as the world pass draws it: the world,
/// then the overlays over every character.
class CWorldFrame : private WorldDevice, private test::COverlayGame
{
public:
    CWorldFrame() : COverlayGame(kOwnId)
    {
        m_world.EnterZone("Zone15");
        const CVector3 centre = test::kSampleVillage;
        // The camera stands 300 above and 900 before the centre. Its line of sight drops 250 over
        // those 900, so it passes 50 above the centre.
        m_world.MoveTo(centre + CVector3{0, 300, -900}, CVector3{0, -250, 900});
        Add(kOwnId, centre);
        // Four rows of five, 120 apart: i = 7 is column 2 of row 1, which gives x = 0 and z = 320
        // from the centre. The ids run from 100 to 119, clear of the player's own.
        for (int i = 0; i < kOthers; ++i)
            Add(static_cast<uint32_t>(100 + i),
                centre + CVector3{static_cast<float>(i % 5) * 120 - 240, 0, static_cast<float>(i / 5) * 120 + 200});
    }

    void Frame()
    {
        m_world.Step();
        m_world.RenderFrame([&] {
            m_world.Layer().RenderReflection();
            m_world.Layer().Render();
            // With the depth comparison set to always pass, the overlays are drawn over the scene
            // however near its surfaces are.
            SetRenderStates(m_world.Device(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_ZFUNC, D3DCMP_ALWAYS}});
            m_process->RenderCharacterOverlays(m_world.Device());
        });
    }

    void FinishLoading() { m_world.FinishLoading(); }

private:
    void Add(uint32_t id, const CVector3& position)
    {
        const auto added = m_creatures.AddPlayerCreature(id, "Walker", "PC_MAN.GCMDS", "FACE01", "HAIR01", {}, 0, 0,
                                                         position, 0, false);
        if (added.creature && added.creature->GetModel())
            added.creature->GetModel()->SetMotion("WAIT");
        // The creature and its record are separate objects under one id. The name and fame are
        // derived from the id, so they differ between characters: id 100 gets a fame of 300000.
        if (CharData* record = m_creatures.GetCharDataMgr().GetCharData(id))
        {
            record->name = "Walker " + std::to_string(id);
            record->vitals = {.level = 10, .hitPoints = 60, .maxHitPoints = 100};
            record->standing.fame = 3000 * id;
        }
    }
};

/// After the first frames have asked for everything, a steady frame should touch neither the disk nor the device's
/// store of textures and buffers.
void SteadyWorldFrame(benchmark::State& state)
{
    CWorldFrame world;
    // FinishLoading follows each frame, so that what the frame asked for is there for the next one
    // and does not arrive during the count.
    for (int i = 0; i < 10; ++i)
    {
        world.Frame();
        world.FinishLoading();
    }
    // Made after the warm-up, so that the files opened there are not counted.
    bench::CFileOpenCounter files;
    test::DeviceCounts created;
    for (auto _ : state)
        created = test::DeviceUseOf([&] {
            for (int frame = 0; frame < kSteadyFrames; ++frame)
                world.Frame();
        });
    // Read before the probe opens its file, which would otherwise add to the result.
    const int64_t opens = files.Count();
    // The counter must see the way the client reads its files, or a count of 0 would prove nothing.
    std::ifstream probe(test::SampleInstall("VersionInfo.dat"), std::ios::binary);
    // A probe file that cannot be opened also counts as unseen, so a missing sample cannot pass
    // for a working counter.
    const bool probeSeen = probe.is_open() && files.Count() > opens;
    state.counters["fileOpens"] = static_cast<double>(opens);
    state.counters["probeUnseen"] = probeSeen ? 0 : 1;
    state.counters["textures"] = static_cast<double>(created.textures);
    state.counters["buffers"] = static_cast<double>(created.buffers);
}

// One iteration is 60 frames. With more, the file count would cover them all, while `created`
// would keep just the last one's figures.
BENCHMARK(SteadyWorldFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

const bench::Target kNoFiles("Files opened in 60 steady frames of the world with 21 characters",
                             bench::Counter("SteadyWorldFrame", "fileOpens"), 0);
const bench::Target kProbe("Probe files opened by the standard library that the file counter missed",
                           bench::Counter("SteadyWorldFrame", "probeUnseen"), 0);
const bench::Target kNoTextures("Textures created in 60 steady frames of the world with 21 characters",
                                bench::Counter("SteadyWorldFrame", "textures"), 0);
const bench::Target kNoBuffers("Buffers created in 60 steady frames of the world with 21 characters",
                               bench::Counter("SteadyWorldFrame", "buffers"), 0);
} // namespace
