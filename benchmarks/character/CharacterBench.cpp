#include "benchmarks/support/Target.h"
#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "tests/support/character/StickFigure.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"

namespace
{
/// A frame of the scene's character work for that many figures, each running and striking on its own beat.
void UpdateCharacters(benchmark::State& state)
{
    const test::CStickFigureFolder figures;
    test::CTestDevice device;
    DataPaths& paths = GetDataPaths();
    const DataPaths saved = paths;
    paths.CharacterDataPath = figures.DataFolder();
    paths.SoundPath = figures.SoundFolder();
    CCharacterMgr& manager = CCharacterMgr::GetInstance();
    manager.Init();

    const auto count = static_cast<int>(state.range(0));
    std::vector<CY3DGeneralChrModel*> models;
    for (int i = 0; i < count; ++i)
    {
        CY3DGeneralChrModel* model =
            manager.AddCharacter("Stick.GCMDS", "FACE_A", "HAIR_A", -1, nullptr, false, 0, 0, 0, 0);
        model->SetPosition({1000.0f + 50 * i, 0, 1000});
        model->SetMotion(i % 2 ? "HIT" : "WAIT");
        model->SetAnimationSpeed(0.01f * (i % 7 + 1));
        models.push_back(model);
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

    CCharacterMgr::DestroyInstance();
    CY3DCharacterModel::ReleaseAll();
    paths = saved;
}

BENCHMARK(UpdateCharacters)->Arg(20)->Arg(200)->UseRealTime();

const bench::Target kScaling("Updating 200 characters against 20",
                             bench::Ratio("UpdateCharacters/200", "UpdateCharacters/20"), 11);
const bench::Target kAllocations("Allocations in a frame of 200 characters",
                                 bench::Counter("UpdateCharacters/200", "allocations"), 0);
} // namespace
