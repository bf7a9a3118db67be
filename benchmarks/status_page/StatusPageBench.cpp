#include "benchmarks/support/Frames.h"
#include "benchmarks/support/Target.h"
#include "benchmarks/support/WindowFrame.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/ui/character/CharAttrDlg.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/character/QuestListPanel.h"
#include "client/ui/quest/QuestDetailDlg.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/gui/GUIDriver.h"
#include "tests/support/gui/SampleTexts.h"
#include "tests/support/heap/HeapCounter.h"

namespace
{
/// The character window open on its status page, for a character with effects on it, whose status does not change.
struct StatusPage
{
    StatusPage()
    {
        CharacterRecord& character = game.status.character;
        character.profile = {.name = "Rowan", .classId = 6, .fame = 12345, .mileage = 678, .level = 30};
        character.stats = {.unspentPoints = 4, .attributes = {80, 60, 70, 20, 20}};
        character.hitPoints = 900;
        character.mana = 300;
        character.experience = 1'234'567;
        game.account.nation = 1;
        game.status.effectLevels[2] = 3;
        game.status.effectLevels[22] = 1;
        game.status.UpdateStatus();
        window.Show(true);
        window.ShowStatusTab();
    }

    test::CTestDevice device{{.width = 800, .height = 600}};
    test::CGUIDriver gui;
    test::CSampleTexts texts;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "bench"};
    CCharInfoDlg window;
};

void UnchangedStatusPage(benchmark::State& state)
{
    StatusPage page;
    const auto frame = [] { bench::UpdateAndDrawWindows(); };
    bench::RunFrames(state, page.device, frame);
    test::DeviceCounts calls;
    const test::HeapCounts heap = bench::InFrame(page.device, frame, [&](const auto& draw) {
        return test::HeapUseOf([&] { calls = test::DeviceUseOf(draw); });
    });
    state.counters["textures"] = static_cast<double>(calls.textures);
    state.counters["allocations"] = static_cast<double>(heap.allocations);
}

/// The running-quest page with a page of quests, the detail window and the attribute window beside it.
void UnchangedQuestWindows(benchmark::State& state)
{
    StatusPage page;
    for (uint16_t id = 1; id <= 8; ++id)
    {
        CQuestData quest{.id = id, .phaseCount = 2, .title = "Errand " + std::to_string(id)};
        quest.levelText = "Level 1-20";
        quest.shortDescription = "Something to do in the village.";
        quest.awardText = "Gold";
        quest.phases.push_back({.zone = 8, .number = 1, .text = "First this.\\Then that."});
        CQuestMgr::GetInstance().Add(std::move(quest));
        QuestEntry& running = page.game.status.AddQuest(id);
        CQuestLog::SetQuestPhase(running, 1);
        page.window.GetQuestPanel().AddEntry(running);
    }
    page.window.ShowQuestTab();
    CQuestDetailDlg detail;
    detail.SetQuest(page.game.status.GetRunningQuests().front());
    detail.Show(true);
    CCharAttrDlg attributes;
    attributes.SetMode(CCharAttrDlg::Free);
    attributes.Show(true);
    const auto frame = [] { bench::UpdateAndDrawWindows(); };
    bench::RunFrames(state, page.device, frame);
    const test::DeviceCounts calls =
        bench::InFrame(page.device, frame, [](const auto& draw) { return test::DeviceUseOf(draw); });
    state.counters["textures"] = static_cast<double>(calls.textures);
    CQuestMgr::DestroyInstance();
}

BENCHMARK(UnchangedStatusPage);
BENCHMARK(UnchangedQuestWindows);

const bench::Target kTextures("Textures created in a frame of the unchanged status page",
                              bench::Counter("UnchangedStatusPage", "textures"), 0);
const bench::Target kAllocations("Allocations in a frame of the unchanged status page",
                                 bench::Counter("UnchangedStatusPage", "allocations"), 0);
const bench::Target kQuestTextures("Textures created in a frame of the unchanged quest page, detail and attribute "
                                   "windows",
                                   bench::Counter("UnchangedQuestWindows", "textures"), 0);
} // namespace
