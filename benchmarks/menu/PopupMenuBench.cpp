/*
 * Measures the cost of drawing a popup menu that stays open, and counts the textures and draw
 * calls of one such frame. A fixture builds two creatures and opens the menu of one of them; the
 * benchmark then draws a first frame untimed, times repeated frames, and counts a last one.
 */
#include "benchmarks/support/Target.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/gui/GUIDriver.h"
#include "tests/support/gui/SampleTexts.h"

#include <memory>

namespace
{
constexpr CreatureId kOwnId = 0x42;
constexpr CreatureId kFriend = 0x100;

/// The player and a friend in front of the camera, with the friend's menu open.
struct OpenMenu
{
    OpenMenu()
    {
        SetDataPaths(test::SampleInstall());
        SetCreatureMgr(&creatures);
        network.ownCharacterId = kOwnId;
        for (const CreatureId id : {kOwnId, kFriend})
        {
            creatures.AddCreatureData(id, {0, 0, 1000});
            auto record = std::make_unique<CharData>();
            record->id = id;
            record->name = id == kOwnId ? "Tester" : "Friend";
            record->identity.nation = 1;
            creatures.GetCharDataMgr().Add(std::move(record));
        }
        // Needs the creature that the loop added under kOwnId, so it cannot come before the loop.
        creatures.SetControlledCreature(creatures.GetCreature(kOwnId));
        process = std::make_unique<CGameProcess>();
        process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 0);
        // Set by hand, as no mouse event is sent here.
        process->popup.hovered = 1;
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while
    // creatures still exists.
    ~OpenMenu() { SetCreatureMgr(nullptr); }

    void Frame()
    {
        process->PlacePopupMenu();
        process->RenderPopupMenu(device.Device());
    }

    test::CTestDevice device{{.width = 800, .height = 600}};
    test::CGUIDriver gui;
    test::CSampleTexts texts;
    CNetworkData network{1, ServerType::Normal, "bench"};
    CGameData game;
    CCreatureManager creatures;
    // Declared last and so destroyed first, while the creatures, game data and device still stand.
    std::unique_ptr<CGameProcess> process;
};

void OpenMenuFrame(benchmark::State& state)
{
    OpenMenu menu;
    if (menu.process->popup.open == 0)
        state.SkipWithError("the menu did not open");
    // Whatever the menu creates on its first drawing falls here, outside both the timing and the
    // count.
    menu.device.BeginFrame();
    menu.Frame();
    menu.device.PresentFrame();
    for (auto _ : state)
    {
        menu.device.BeginFrame();
        menu.Frame();
        menu.device.PresentFrame();
    }
    // One frame is counted apart from the loop, so the figures do not grow with the number of
    // iterations. Beginning and presenting it stay outside the count.
    menu.device.BeginFrame();
    const test::DeviceCounts calls = test::DeviceUseOf([&] { menu.Frame(); });
    menu.device.PresentFrame();
    state.counters["textures"] = static_cast<double>(calls.textures);
    state.counters["draws"] = static_cast<double>(calls.drawCalls);
}

BENCHMARK(OpenMenuFrame);

const bench::Target kMenuTextures("Textures created in a frame of an open popup menu",
                                  bench::Counter("OpenMenuFrame", "textures"), 0);
} // namespace
