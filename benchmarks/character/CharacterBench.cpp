#include "benchmarks/support/Target.h"
#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/core/AniPack.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"

#include <array>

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

/// A frame of the scene's character work for that many characters, each on its own beat.
void UpdateCharacters(benchmark::State& state)
{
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

    const auto frame = [&] {
        manager.ClearModelEvents();
        manager.UpdateEvents();
        manager.Update(-1);
    };
    for (int i = 0; i < 100; ++i)
        frame();
    for (auto _ : state)
        frame();
    state.counters["allocations"] = static_cast<double>(test::HeapUseOf(frame).allocations);
    state.counters["characters"] = made;
    state.counters["armed"] = armed;
}

/// What any animation of those characters does in a frame: sample every bone's track of each one's motion at its
/// frame, and make the bone's matrix from the one before.
void SampleBonesBare(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<CY3DAniPack> packs;
    for (const char* name :
         {"PC_MAN_ATTACK_H1.ani", "PC_WOMAN_RUN.ani", "PC_MAN_WAIT.ani", "MON_Wolf_RUN.ani", "MON_Wolf_WAIT.ani"})
    {
        if (!packs.emplace_back().Read(test::SampleInstall(std::string("Character/Data/Ani/") + name)))
            state.SkipWithError("a sample pack did not load");
    }
    std::vector<float> frames(count);
    std::vector<CMatrix> bones;
    for (auto _ : state)
    {
        for (size_t character = 0; character < count; ++character)
        {
            const CY3DAniPack& pack = packs[character % packs.size()];
            float& frame = frames[character];
            frame = std::fmod(frame + 0.5f + 0.1f * static_cast<float>(character % 7),
                              static_cast<float>(std::max(pack.GetFrameCount(), 1)));
            bones.resize(static_cast<size_t>(pack.GetTrackCount()));
            CMatrix parent = MatrixIdentity();
            for (int track = 0; track < pack.GetTrackCount(); ++track)
            {
                CVector3 position;
                CQuaternion rotation;
                SampleBoneTrack(*pack.GetTrack(track), frame, position, rotation);
                parent = bones[static_cast<size_t>(track)] = MatrixFromQuaternion(rotation, position) * parent;
            }
            benchmark::DoNotOptimize(bones.data());
        }
    }
}

BENCHMARK(UpdateCharacters)->Arg(20)->Arg(200)->UseRealTime();
BENCHMARK(SampleBonesBare)->Arg(20)->Arg(200);

const bench::Target kMade(
    "Characters short of the 200 measured",
    [](const bench::Figures& figures) { return 200 - figures.at("UpdateCharacters/200").at("characters"); }, 0);
// Three looks in five carry a weapon.
const bench::Target kArmed(
    "Armed characters short of the 120 measured",
    [](const bench::Figures& figures) { return 120 - figures.at("UpdateCharacters/200").at("armed"); }, 0);
const bench::Target kUpdate("Updating 200 armed and dressed characters against sampling and chaining their bones bare",
                            bench::Ratio("UpdateCharacters/200", "SampleBonesBare/200"), 3);
const bench::Target kFewUpdate(
    "Updating 20 armed and dressed characters against sampling and chaining their bones bare",
    bench::Ratio("UpdateCharacters/20", "SampleBonesBare/20"), 3);
const bench::Target kAllocations("Allocations in a frame of 200 characters",
                                 bench::Counter("UpdateCharacters/200", "allocations"), 0);
} // namespace
