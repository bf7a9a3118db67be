#include "benchmarks/support/Target.h"
#include "client/core/GameData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/ui/skill/SkillTooltipScript.h"
#include "client/ui/skill/SkillTooltipWindow.h"
#include "client/ui/slot/ItemIconCache.h"
#include "client/ui/slot/SlotItemView.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/gui/GUIDriver.h"
#include "tests/support/gui/SampleTexts.h"
#include "tests/support/heap/HeapCounter.h"

#include <memory>

namespace
{
constexpr int kSlotCount = 60;
constexpr uint16_t kPotion = 3001;

/// The sample tables and a grid of stacked potions, a third of them on the quick-slot bar with a cool-down running.
struct Slots
{
    Slots()
    {
        const std::string install = test::SampleInstall();
        SetDataPaths(install);
        LoadGameTables(install, "ENG");
        for (int i = 0; i < kSlotCount; ++i)
        {
            const ContainerKind kind = i % 3 == 0 ? ContainerKind::QuickSlot : ContainerKind::Inventory;
            SlotPtr slot = CSlotItem::CreateFromProtoID(kPotion, ItemPos::Slot(kind, 0));
            slot->x = static_cast<int16_t>(i % 10 * 30);
            slot->y = static_cast<int16_t>(i / 10 * 30);
            slot->SetCount(static_cast<uint8_t>(i % 20 + 1));
            slot->cooldown = {.total = 14000, .remaining = 1000 * (i % 14)};
            slots.push_back(std::move(slot));
        }
    }

    ~Slots()
    {
        slots.clear();
        CItemIconCache::GetInstance().Clear();
        UnloadGameTables();
        CItemFactory::DestroyInstance();
    }

    void Draw(IDirect3DDevice8* device)
    {
        for (const SlotPtr& slot : slots)
            RenderSlot(*slot, device);
    }

    test::CTestDevice device{{.width = 320, .height = 200}};
    CGameData game;
    std::vector<SlotPtr> slots;
};

void RenderSlots(benchmark::State& state)
{
    Slots scene;
    scene.device.RenderFrame([&] { scene.Draw(scene.device.Device()); });
    for (auto _ : state)
    {
        scene.device.BeginFrame();
        scene.Draw(scene.device.Device());
        scene.device.PresentFrame();
    }

    test::HeapCounts heap;
    scene.device.BeginFrame();
    const test::DeviceCounts calls =
        test::DeviceUseOf([&] { heap = test::HeapUseOf([&] { scene.Draw(scene.device.Device()); }); });
    scene.device.PresentFrame();
    // Drawing nothing, or the slots without their icon, would meet the targets below.
    const size_t icons = CItemIconCache::GetInstance().GetItemIconCount();
    if (calls.drawCalls == 0 || icons == 0)
        state.SkipWithError("the slots drew nothing, or held no icon");
    state.counters["allocations"] = static_cast<double>(heap.allocations);
    state.counters["textures"] = static_cast<double>(calls.textures);
    state.counters["icons"] = static_cast<double>(icons);
}

/// A skill tooltip window on the sample script, hovered frame after frame.
struct Tooltip
{
    Tooltip()
    {
        const std::string install = test::SampleInstall();
        script.LoadScript(JoinPath(install, "Language\\ENG\\SkillScriptEx.gsf"));
    }

    test::CTestDevice device{{.width = 320, .height = 200}};
    test::CSampleTexts texts;
    CGameData game;
    CSkillTooltipScript script;
    CSkillTooltipExDlg window;
};

void HoverTheSameSkill(benchmark::State& state)
{
    Tooltip scene;
    scene.window.Show(0x8105, 1, 3, 0);
    const int fills = scene.window.GetFillCount();
    for (auto _ : state)
    {
        bool shown = scene.window.Show(0x8105, 1, 3, 0);
        benchmark::DoNotOptimize(shown);
    }
    state.counters["fills"] = static_cast<double>(scene.window.GetFillCount() - fills);
}

/// The four numbers that choose a skill's tooltip.
struct ShownSkill
{
    uint16_t skill;
    uint8_t grade;
    uint8_t level;
    uint8_t weaponKind;
    bool operator==(const ShownSkill&) const = default;
};

struct ShownTooltip
{
    ShownSkill shown;
    bool filled;
};

/// The least that a hover of the skill already shown does: a call that compares the four numbers with those that the
/// tooltip shows.
[[gnu::noipa]] bool IsShown(const ShownTooltip& tooltip, uint16_t skill, uint8_t grade, uint8_t level,
                            uint8_t weaponKind)
{
    return tooltip.filled && ShownSkill{skill, grade, level, weaponKind} == tooltip.shown;
}

void CompareTheState(benchmark::State& state)
{
    ShownTooltip tooltip{{0x8105, 1, 3, 0}, true};
    benchmark::DoNotOptimize(tooltip);
    for (auto _ : state)
    {
        bool shown = IsShown(tooltip, 0x8105, 1, 3, 0);
        benchmark::DoNotOptimize(shown);
    }
}

BENCHMARK(RenderSlots);
BENCHMARK(HoverTheSameSkill);
BENCHMARK(CompareTheState);

const bench::Target kSlotAllocations("Allocations in drawing 60 slots that are already drawn",
                                     bench::Counter("RenderSlots", "allocations"), 0);
const bench::Target kSlotTextures("Textures created in drawing 60 slots that are already drawn",
                                  bench::Counter("RenderSlots", "textures"), 0);
const bench::Target kIconLoads("Icon textures held for 60 slots of one icon", bench::Counter("RenderSlots", "icons"),
                               1);
const bench::Target kSameSkill("Fills of a skill tooltip hovered again with the same state",
                               bench::Counter("HoverTheSameSkill", "fills"), 0);
// Against a floor that stored the numbers and their comparison anew each time, which cost more than the hover, the
// hover came to 0.297 and 0.48 of it: a hover twice as slow would have met the limit of 0.75. Against the call it
// came to 1.19 to 1.48 beside other work.
const bench::Target kHoverCost("Hovering the same skill against a call that compares the numbers that choose its "
                               "tooltip with those shown",
                               bench::Ratio("HoverTheSameSkill", "CompareTheState"), 2.2);
} // namespace
