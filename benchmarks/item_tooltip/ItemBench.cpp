/*
 * Measures a frame that draws the tooltip of one item while the inventory is full, and counts the
 * textures and allocations that such a frame makes once nothing changes. The scene fills the item
 * table from a short text, puts an item in each cell and builds the tooltip on the one sword.
 * After three warming frames and the timed loop, one more frame is drawn under the counters, and
 * both targets expect zero from it.
 */
#include "benchmarks/support/Target.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/ui/inventory/ItemTooltip.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/gui/SampleTexts.h"
#include "tests/support/heap/HeapCounter.h"
#include "tools/sample/writers/tables/GameTableSet.h"

namespace
{
// These two ids must match the item lines in the text that `FullInventory` turns into its tables.
constexpr uint16_t kSword = 102;
constexpr uint16_t kPotion = 110;

/// A full inventory and the tooltip of a sword in it, drawn as the application draws it.
struct FullInventory
{
    FullInventory()
    {
        const sample::CGameTableSet tables(R"(
item 102 "Sword" type=ONEHANDED_SWORD flags=equipment count=50,100 grade=AA kind="Blade" MinDamage=4 MaxDamage=9 MaxHP=7
item 110 "Potion" type=POTION flags=usable,quick,stack count=5,99 kind="Drink"
)");
        CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
        // Four tabs of 6 by 6 make 144 cells. The sum x + y + tab is zero only in the first cell
        // of the first tab, so there is one sword and 143 potions.
        for (unsigned tab = 0; tab < 4; ++tab)
            for (unsigned y = 0; y < 6; ++y)
                for (unsigned x = 0; x < 6; ++x)
                {
                    const ItemPos pos = ItemPos::Cell(ContainerKind::Inventory, x, y, tab);
                    game.status.AddInventoryItem(CSlotItem::CreateFromProtoID(x + y + tab == 0 ? kSword : kPotion, pos),
                                                 false);
                }
        // A plain pointer to an item that the game status holds; the tooltip is built on it, so
        // the item has to stay until the tooltip is gone.
        sword = game.status.FindInventoryItem(0);
        tooltip = std::make_unique<CItemTooltip>(sword);
    }

    // Takes things down in the reverse of their use: the tooltip before the items it was built on,
    // the items before the tables and the factory that they were made from. The tables and the
    // factory are global, so without this they would carry over into the next scene.
    ~FullInventory()
    {
        tooltip.reset();
        game.status.Reset();
        UnloadGameTables();
        CItemFactory::DestroyInstance();
    }

    void Frame()
    {
        SetRenderStates(device.Device(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_ZENABLE, FALSE}});
        tooltip->Render(device.Device());
    }

    test::CTestDevice device;
    test::CSampleTexts texts;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "bench"};
    CCreatureManager creatures;
    CSlotItem* sword = nullptr;
    std::unique_ptr<CItemTooltip> tooltip;
};

// Google Benchmark may call this several times while it settles on a number of iterations, so each
// call builds a scene of its own and removes it at the end.
void ItemTooltipFrame(benchmark::State& state)
{
    FullInventory inventory;
    // What is made on first drawing is made in these frames, so that it falls neither into the
    // timed loop nor into the counts.
    for (int i = 0; i < 3; ++i)
    {
        inventory.device.BeginFrame();
        inventory.Frame();
        inventory.device.PresentFrame();
    }
    for (auto _ : state)
    {
        inventory.device.BeginFrame();
        inventory.Frame();
        inventory.device.PresentFrame();
    }
    inventory.device.BeginFrame();
    test::DeviceCounts calls;
    // The heap count encloses the device count here, so an allocation made by the device counting
    // itself would be included in the figure.
    const test::HeapCounts heap = test::HeapUseOf([&] { calls = test::DeviceUseOf([&] { inventory.Frame(); }); });
    inventory.device.PresentFrame();
    state.counters["textures"] = static_cast<double>(calls.textures);
    state.counters["allocations"] = static_cast<double>(heap.allocations);
}

BENCHMARK(ItemTooltipFrame);

const bench::Target kTooltipTextures("Textures created in a frame of an unchanged item tooltip over a full inventory",
                                     bench::Counter("ItemTooltipFrame", "textures"), 0);
const bench::Target kTooltipAllocations("Allocations in a frame of an unchanged item tooltip over a full inventory",
                                        bench::Counter("ItemTooltipFrame", "allocations"), 0);
} // namespace
