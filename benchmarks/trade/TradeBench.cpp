/*
 * Fills a four-tab NPC shop to its last cell and measures whole frames of it. FullShop loads the
 * item table, gives the NPC its goods and opens the dialog, in that order; the benchmark then
 * sends warm-up, timed and counted frames through its Frame method. The figures left in the
 * state's counters feed the two targets at the end.
 */
#include "benchmarks/support/Target.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gui/core/GUIManager.h"
#include "client/ui/trade/ShopDlg.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/gui/GUIDriver.h"
#include "tests/support/gui/SampleTexts.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <memory>
#include <string>

namespace
{
constexpr uint32_t kNpcId = 0x40000200;
constexpr int kGoodsPerPage = 96;

/// Goods of one cell each, enough to fill every page of a four-tab shop.
std::string GoodsTable()
{
    std::string source = "item 1000 \"Goods\" type=ETC flags=stack count=1,20 price=100\n";
    // Id 1000 is written out in full above, so the loop adds 1001 to 1383: 384 goods in all, 96
    // for each of the four tabs.
    for (int id = 1001; id < 1000 + 4 * kGoodsPerPage; ++id)
        source += "item " + std::to_string(id) + " \"Goods\" like=1000\n";
    return source;
}

/// An NPC shop whose four tabs are full, open on the screen.
struct FullShop
{
    FullShop()
    {
        const sample::CGameTableSet tables(GoodsTable());
        CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
        CNPCInfo* npc = CNPCMgr::GetInstance().Add(kNpcId);
        // The ids match those of GoodsTable. Integer division picks the tab: i = 95 gives 0, i =
        // 96 gives 1 and i = 383 gives 3.
        for (int i = 0; i < 4 * kGoodsPerPage; ++i)
            npc->AddItem(static_cast<uint16_t>(1000 + i), 0, static_cast<size_t>(i / kGoodsPerPage), 0);
        game.status.character.gold = 100000;
        shop = std::make_unique<CShopDlg>();
        shop->Show(true);
        shop->Open(kNpcId, 0, 12);
    }

    ~FullShop()
    {
        // The dialog has to go before the NPC and the items it shows. Left to the member's own
        // destruction, it would go after this body, when both are already cleared.
        shop.reset();
        CNPCMgr::GetInstance().Clear();
        CItemFactory::DestroyInstance();
    }

    void Frame()
    {
        bool handled = false;
        bool over = false;
        CGUIManager::GetInstance()->UpdateForms(handled, over);
        SetRenderStates(BaseGraphicsLayer::GetDevice(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_ZENABLE, FALSE}});
        CGUIManager::GetInstance()->Render();
    }

    // Members are built in this order, so the device and the GUI exist before the game data, and
    // the constructor's body makes the dialog last.
    test::CTestDevice device{{.width = 800, .height = 600}};
    test::CGUIDriver gui;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "bench"};
    test::CSampleTexts texts;
    std::unique_ptr<CShopDlg> shop;
};

void FullShopFrame(benchmark::State& state)
{
    FullShop shop;
    // Three untimed frames let work done on first use finish before the timing starts.
    for (int i = 0; i < 3; ++i)
    {
        shop.device.BeginFrame();
        shop.Frame();
        shop.device.PresentFrame();
    }
    for (auto _ : state)
    {
        shop.device.BeginFrame();
        shop.Frame();
        shop.device.PresentFrame();
    }
    shop.device.BeginFrame();
    // Counted after the timed loop, so the counting costs the timings nothing. Beginning and
    // presenting the frame stay outside the count.
    const test::DeviceCounts calls = test::DeviceUseOf([&] { shop.Frame(); });
    shop.device.PresentFrame();
    state.counters["textures"] = static_cast<double>(calls.textures);
    state.counters["goods"] = static_cast<double>(shop.shop->GetSlots().size());
}

BENCHMARK(FullShopFrame);

// Without every page full the first figure would prove nothing.
const bench::Target kShopFull(
    "Goods short of four full tabs in the measured shop",
    [](const bench::Figures& figures) { return 4 * kGoodsPerPage - figures.at("FullShopFrame").at("goods"); }, 0);
const bench::Target kShopTextures("Textures created in a frame of a full NPC shop",
                                  bench::Counter("FullShopFrame", "textures"), 0);
} // namespace
