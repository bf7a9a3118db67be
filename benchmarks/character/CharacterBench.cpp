#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/core/AniPack.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

namespace
{
/// A character of the sample: its description, its clothes by slot, its weapon and shield, and its motion.
struct Look
{
    const char* description;
    std::array<std::pair<const char*, const char*>, 4> outfits;
    const char* weapon;
    const char* shield;
    const char* sheet;
    const char* motion;
};

// Armed players run, stand and strike; the wolves stand and run beside them.
constexpr Look kLooks[] = {
    {"PC_MAN.GCMDS",
     {{{"BODY", "ARMOUR01"}, {"HEAD", "HELM01"}, {"HAND", "HAND01"}, {"FOOT", "FOOT01"}}},
     "SWORD01",
     "SHIELD01",
     "WEAPON_ONE_HAND",
     "ATTACK"},
    {"PC_WOMAN.GCMDS",
     {{{"BODY", "TUNIC01"}, {"HEAD", "HELM02"}, {"HAND", "HAND02"}, {"FOOT", "FOOT02"}}},
     "STAFF01",
     nullptr,
     "NO_WEAPON",
     "RUN"},
    {"PC_MAN.GCMDS",
     {{{"BODY", "BODY02"}, {"HEAD", nullptr}, {"HAND", "HAND01"}, {"FOOT", "FOOT02"}}},
     "AXE01",
     nullptr,
     "NO_WEAPON",
     "WAIT"},
    {"MON_Wolf.GCMDS", {}, nullptr, nullptr, "NO_WEAPON", "RUN"},
    {"MON_Wolf.GCMDS", {}, nullptr, nullptr, "NO_WEAPON", "WAIT"},
};

CY3DGeneralChrModel* AddCharacter(CCharacterMgr& manager, const Look& look, int index)
{
    CY3DGeneralChrModel* model =
        manager.AddCharacter(look.description, "FACE01", "HAIR01", -1, nullptr, false, 0, 0, 0, 0);
    if (!model)
        return nullptr;
    for (const auto& [slot, set] : look.outfits)
        if (slot && set)
            model->AddOutfitLayer(slot, set, 0, 0);
    model->RebuildMeshes();
    model->SetAttachment("WEAPON", look.weapon, 0, 0, false);
    model->SetAttachment("SHIELD", look.shield, 0, 0, false);
    model->SetMotionSheet(look.sheet);
    model->SetMotion(look.motion);
    model->SetAnimationSpeed(0.5f + 0.1f * static_cast<float>(index % 7));
    model->SetPosition(
        {1000.0f + 60 * static_cast<float>(index % 20), 0, 1000.0f + 60 * static_cast<float>(index / 20)});
    return model;
}

/// The sample install's characters, as the world's frames find them.
class CSampleCharacters
{
public:
    CSampleCharacters() : m_saved(GetDataPaths()) { SetDataPaths(test::SampleInstall()); }

    ~CSampleCharacters()
    {
        CCharacterMgr::DestroyInstance();
        CY3DCharacterModel::ReleaseAll();
        GetDataPaths() = m_saved;
    }

    CSampleCharacters(const CSampleCharacters&) = delete;
    CSampleCharacters& operator=(const CSampleCharacters&) = delete;

private:
    test::CTestDevice m_device;
    DataPaths m_saved;
};

/// What any animation of that many characters does in a frame: sample every bone's track of each one's motion at its
/// frame, and make the bone's matrix from the one before.
class CBareBones
{
public:
    explicit CBareBones(size_t count) : m_frames(count)
    {
        for (const char* name :
             {"PC_MAN_ATTACK_H1.ani", "PC_WOMAN_RUN.ani", "PC_MAN_WAIT.ani", "MON_Wolf_RUN.ani", "MON_Wolf_WAIT.ani"})
            m_loaded &= m_packs.emplace_back().Read(test::SampleInstall(std::string("Character/Data/Ani/") + name));
    }

    bool Loaded() const { return m_loaded; }

    void Frame()
    {
        for (size_t character = 0; character < m_frames.size(); ++character)
        {
            const CY3DAniPack& pack = m_packs[character % m_packs.size()];
            float& frame = m_frames[character];
            frame = std::fmod(frame + 0.5f + 0.1f * static_cast<float>(character % 7),
                              static_cast<float>(std::max(pack.GetFrameCount(), 1)));
            m_bones.resize(static_cast<size_t>(pack.GetTrackCount()));
            CMatrix parent = MatrixIdentity();
            for (int track = 0; track < pack.GetTrackCount(); ++track)
            {
                CVector3 position;
                CQuaternion rotation;
                SampleBoneTrack(*pack.GetTrack(track), frame, position, rotation);
                parent = m_bones[static_cast<size_t>(track)] = MatrixFromQuaternion(rotation, position) * parent;
            }
            benchmark::DoNotOptimize(m_bones.data());
        }
    }

private:
    std::vector<CY3DAniPack> m_packs;
    std::vector<float> m_frames;
    std::vector<CMatrix> m_bones;
    bool m_loaded = true;
};

/// A frame of the scene's character work for that many characters, each on its own beat, in turn with sampling and
/// chaining their bones bare (see `TimeInTurn`).
void UpdateCharacters(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](auto&& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const CSampleCharacters sample;
    CCharacterMgr& manager = CCharacterMgr::GetInstance();
    manager.Init();
    const auto count = static_cast<int>(state.range(0));
    int made = 0;
    int armed = 0;
    for (int i = 0; i < count; ++i)
    {
        const CY3DGeneralChrModel* model = AddCharacter(manager, kLooks[static_cast<size_t>(i) % std::size(kLooks)], i);
        made += model != nullptr;
        armed += model && model->GetSlotAttachment("WEAPON") != nullptr;
    }
    CBareBones bare(static_cast<size_t>(count));
    if (!bare.Loaded())
    {
        state.SkipWithError("a sample pack did not load");
        return;
    }

    const auto frame = [&] {
        manager.ClearModelEvents();
        manager.UpdateEvents();
        manager.Update(-1);
    };
    for (int i = 0; i < 100; ++i)
        frame();
    bench::TimeInTurn(
        state, [&] { return seconds(frame); }, [&] { return seconds([&] { bare.Frame(); }); });
    state.counters["allocations"] = static_cast<double>(test::HeapUseOf(frame).allocations);
    state.counters["characters"] = made;
    state.counters["armed"] = armed;
}

BENCHMARK(UpdateCharacters)->Arg(20)->Arg(200)->Iterations(400)->UseManualTime();

const bench::Target kMade(
    "Characters short of the 200 measured",
    [](const bench::Figures& figures) { return 200 - figures.at("UpdateCharacters/200").at("characters"); }, 0);
// Three looks in five carry a weapon.
const bench::Target kArmed(
    "Armed characters short of the 120 measured",
    [](const bench::Figures& figures) { return 120 - figures.at("UpdateCharacters/200").at("armed"); }, 0);
// Timed apart, each by the best of its repetitions, the two came to 3.03 and 3.13 beside the tests at a load of 100, as
// the best runs of each met different loads. In turn they came to 2.34 and 1.94 at that load: an update twice as slow
// comes to 4.7 and 3.9.
const bench::Target kUpdate("Updating 200 armed and dressed characters against sampling and chaining their bones bare, "
                            "the middle of 400 rounds in turn",
                            bench::Counter("UpdateCharacters/200", "againstBare"), 3);
const bench::Target kFewUpdate("Updating 20 armed and dressed characters against sampling and chaining their bones "
                               "bare, the middle of 400 rounds in turn",
                               bench::Counter("UpdateCharacters/20", "againstBare"), 3);
const bench::Target kAllocations("Allocations in a frame of 200 characters",
                                 bench::Counter("UpdateCharacters/200", "allocations"), 0);
} // namespace
