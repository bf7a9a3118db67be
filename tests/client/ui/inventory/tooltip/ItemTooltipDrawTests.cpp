/*
 * Renders item tooltips on a real device and checks them by box size, draw calls and the pixels of
 * the frame. A tooltip builds its box in its first frame and draws only from the next one, so the
 * tests render once before they look at anything. Placement follows the pointer that SampleInput
 * sets. Feature mask, scene manager and caches are reached through global accessors, so a test
 * that changes them puts them back at its end.
 */
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/ServerProfile.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/text/TextTable.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/inventory/ItemTooltip.h"
#include "client/ui/skill/SkillTooltipScript.h"
#include "client/ui/slot/ItemIconCache.h"
#include "client/ui/trade/ShopDlg.h"
#include "client/ui/trade/ShopRules.h"
#include "tests/client/game/items/ItemReplyTest.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/Pixels.h"

#include <algorithm>
#include <functional>

namespace
{

/// The in-game scene with its windows, whose shop window the price and short-form rules read.
class CGameSceneInView
{
public:
    // The manager is installed and given its scene before GetGameScene() is used, since Create()
    // is called through that accessor.
    CGameSceneInView()
    {
        SetSceneMgr(&m_scenes);
        m_scenes.AddScene(std::make_unique<CGameScene>());
        GetGameScene()->Create();
    }
    // Undoes the constructor in reverse: the scene is destroyed while the manager is still
    // installed, and the global pointer is cleared before the member m_scenes goes away, so it is
    // not left pointing at a dead manager.
    ~CGameSceneInView()
    {
        GetGameScene()->Destroy();
        SetSceneMgr(nullptr);
    }
    // The global pointer refers to this object's own m_scenes, and the destructor clears it; a
    // copy would clear it while the first object is still in use.
    CGameSceneInView(const CGameSceneInView&) = delete;
    CGameSceneInView& operator=(const CGameSceneInView&) = delete;

    CGameScene& Scene() { return *GetGameScene(); }

private:
    CSceneMgr m_scenes;
};

// Fixture whose small item table holds one item for each layout question: a plain sword, a long
// name, a wide durability, a rune and a stackable potion.
class ItemTooltipDrawing : public test::ItemReplyTest
{
protected:
    // The table is a raw string, so the backslash in the potion's text stays a backslash followed
    // by "a" and is not turned into a control character.
    ItemTooltipDrawing()
        : ItemReplyTest(R"(
item 102 "Sword" type=ONEHANDED_SWORD flags=equipment count=50,100 grade=AA kind="Blade" MinDamage=4 MaxDamage=9
item 110 "Potion" type=POTION flags=usable,stack count=1,10 kind="Drink" text="Heals\a little" price=100
item 111 "Greatsword of the Northern Watch" type=ONEHANDED_SWORD flags=equipment count=50,100 grade=AA
item 112 "Worn Axe" type=ONEHANDED_AXE flags=equipment count=120,200 grade=AA
item 113 "Rune of the Bear" type=RUNE flags=equipment MaxHP=100
)")
    {
    }

    // Renders one frame of the tooltip from fixed blend, fog and depth states, so that the picture
    // does not hang on what an earlier frame left in these three.
    Image Frame(CItemTooltip& tooltip)
    {
        return RenderFrame([&] {
            SetRenderStates(Device(),
                            {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}, {D3DRS_ZENABLE, FALSE}});
            tooltip.Render(Device());
        });
    }

    /// The tooltip is drawn the same after each of the states that other drawers of a frame leave behind them.
    void ExpectDrawnAlikeAfterOtherDrawers(CSlotItem& slot, std::string_view name)
    {
        // One tooltip serves all the frames below, so a difference between them comes from the
        // device states and not from a newly built box.
        CItemTooltip tooltip(&slot);
        SampleInput(100, 100);
        const auto frameAfter = [&](const std::function<void()>& before) {
            return RenderFrame([&] {
                SetRenderStates(Device(),
                                {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}, {D3DRS_ZENABLE, FALSE}});
                // Runs after the base states are set and right before the tooltip, so whatever it
                // leaves on the device is still in force when the tooltip draws.
                before();
                tooltip.Render(Device());
            });
        };
        // This frame only builds the box and is thrown away; the one after it is the reference
        // picture.
        frameAfter([] {});
        const Image clean = frameAfter([] {});
        // Guards the comparisons below: two blank frames would also be equal.
        ASSERT_GT(test::CountOtherPixels(clean, 0), 0u) << name << " draws nothing";
        // The tooltip lies well away from the corner pixel that the filler takes.
        const auto away = [](const Image& frame) {
            return test::Crop(frame, 50, 50, frame.width - 50, frame.height - 50);
        };
        const std::pair<const char*, std::function<void()>> kEarlier[] = {
            {"a filled rectangle", [] { CGUIRectFiller::FillRect(0, 0, 1, 1, 255, 0); }},
            {"a line of text",
             [&] {
                 // What the font library's lines leave: drawn opaque, with the vertices' alpha.
                 SetRenderStates(Device(), {{D3DRS_SRCBLEND, D3DBLEND_ONE}, {D3DRS_DESTBLEND, D3DBLEND_ZERO}});
                 SetStageStates(Device(), {{0, D3DTSS_COLOROP, D3DTOP_MODULATE},
                                           {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
                                           {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE}});
             }},
        };
        for (const auto& [earlier, draw] : kEarlier)
        {
            // Even one changed pixel in the compared area fails, so the tooltip has to set for
            // itself the blend and stage states that it relies on.
            const Image drawn = frameAfter(draw);
            EXPECT_EQ(test::CountChangedPixels(away(clean), away(drawn)), 0u) << name << " after " << earlier;
            test::SavePng(std::string("item_tooltip_") + std::string(name) + "_after_" + earlier, drawn);
        }
    }
};

TEST_F(ItemTooltipDrawing, TheFirstFrameBuildsTheBoxAndTheNextOnesDrawWithoutNewTextures)
{
    SlotPtr sword = CSlotItem::CreateFromProtoID(102, Bag(0, 0));
    CItemTooltip tooltip(sword.get());
    SampleInput(100, 100);
    const test::DeviceCounts first = test::DeviceUseOf([&] { Frame(tooltip); });
    EXPECT_EQ(first.drawCalls, 0) << "the frame that makes the box draws nothing";
    const GUIRect box = tooltip.GetBoxRect();
    // With the pointer at 100,100 the box starts 7 pixels to the right and 11 below: 100 + 7 = 107
    // and 100 + 11 = 111.
    EXPECT_EQ(box.left, 107);
    EXPECT_EQ(box.top, 111);

    Image drawn;
    const test::DeviceCounts second = test::DeviceUseOf([&] { drawn = Frame(tooltip); });
    EXPECT_GT(second.drawCalls, 0);
    test::SavePng("item_tooltip_sword", drawn);
    // The third frame is compared with the second, not the first, because the second is the
    // earliest one that draws.
    const test::DeviceCounts third = test::DeviceUseOf([&] { Frame(tooltip); });
    EXPECT_EQ(third.textures, 0) << "unchanged lines keep their textures";
    EXPECT_EQ(third.drawCalls, second.drawCalls);
}

TEST_F(ItemTooltipDrawing, TheBoxCountsTenPixelsBetweenASpecialPrefixAndTheName)
{
    SlotPtr sword = CSlotItem::CreateFromProtoID(111, Bag(0, 0));
    // Set before the tooltip is made, so the prefix is already part of the name when the box is
    // measured.
    sword->GetItem().AsEquipment()->SetGradeKind(GradeKind::Enhanced);
    CItemTooltip tooltip(sword.get());
    SampleInput(100, 100);
    Frame(tooltip);
    const std::string name = tooltip.GetLines().Texts().at(0);
    ASSERT_EQ(name, TableText(4301) + " Greatsword of the Northern Watch AA");
    const GUIRect box = tooltip.GetBoxRect();
    // The name is the widest line, as wide as the width table or, where it draws wider, the font makes it; the box
    // reaches 10 pixels past it.
    const int nameWidth = std::max(TextPixelWidthTable(name), GetTextWidth(name));
    // The measured name includes the space after the prefix, which is drawn as a fixed gap of 10
    // pixels instead. With a name of 200 pixels and a space of 4, the box is 200 - 4 + 10 + 10 =
    // 216 wide.
    EXPECT_EQ(box.right - box.left, nameWidth - TextPixelWidthTable(" ") + 10 + 10);
}

TEST_F(ItemTooltipDrawing, ALineThatTheFontDrawsWiderThanTheWidthTableKeepsItsSpacesAndStaysInItsBox)
{
    // 120 of 200 is drawn green, and nothing else of this tooltip is: the slash that follows it is white.
    SlotPtr axe = CSlotItem::CreateFromProtoID(112, Bag(0, 0));
    // 120 of 200 is 60 percent, which falls into the green range from half up to three quarters.
    CItemTooltip tooltip(axe.get());
    SampleInput(100, 100);
    Frame(tooltip);
    const Image frame = Frame(tooltip);
    test::SavePng("item_tooltip_durability", frame);

    constexpr uint32_t kGreen = 0x00FF00;
    constexpr uint32_t kWhite = 0xFFFFFF;
    // Starts below the last row while bottom starts at 0, so without a green pixel top stays
    // greater than bottom and the assertion after the loop fails.
    uint32_t top = frame.height;
    uint32_t bottom = 0;
    uint32_t greenEnd = 0;
    // Finds the rows that the green digits take and their rightmost column; the later scans stay
    // within these rows and so see this one text line.
    for (uint32_t y = 0; y < frame.height; ++y)
        for (uint32_t x = 0; x < frame.width; ++x)
            if (test::ColorDifference(frame.At(x, y), kGreen) <= 2)
            {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                greenEnd = std::max(greenEnd, x);
            }
    ASSERT_LE(top, bottom) << "the durability is drawn green";
    // The frame width stands for "not found". The outer loop ends at the first column that holds a
    // white pixel, which is the left edge of the slash.
    uint32_t slash = frame.width;
    for (uint32_t x = greenEnd + 1; x < frame.width && slash == frame.width; ++x)
        for (uint32_t y = top; y <= bottom; ++y)
            if (test::ColorDifference(frame.At(x, y), kWhite) <= 2)
                slash = x;
    ASSERT_LT(slash, frame.width) << "a white slash follows the durability";
    // Counts the empty columns between the two: green ending at column 130 and a slash starting at
    // 135 leave 135 - 130 - 1 = 4.
    EXPECT_GE(static_cast<int>(slash - greenEnd - 1), GetTextWidth(" ")) << "\"120 \" keeps its space before \"/ 200\"";

    // The durability is the widest line: its end keeps clear of the box's right frame.
    constexpr uint32_t kFrame = 0xA88A60;
    uint32_t lineEnd = 0;
    uint32_t frameX = frame.width;
    // White counts as text only to the left of the frame column known so far, so white pixels
    // beyond the box do not stretch the line. frameX keeps the leftmost frame pixel across the
    // rows.
    for (uint32_t y = top; y <= bottom; ++y)
        for (uint32_t x = greenEnd; x < frame.width; ++x)
        {
            if (test::ColorDifference(frame.At(x, y), kWhite) <= 2 && x < frameX)
                lineEnd = std::max(lineEnd, x);
            if (test::ColorDifference(frame.At(x, y), kFrame) <= 2)
                frameX = std::min(frameX, x);
        }
    ASSERT_LT(frameX, frame.width) << "the box's right frame crosses the line";
    EXPECT_GE(static_cast<int>(frameX - lineEnd - 1), 2) << "\"200\" keeps clear of the frame";
}

TEST_F(ItemTooltipDrawing, RuneAttributeLinesAreDrawnWholeWhereTheFontDrawsWiderThanTheWidthTable)
{
    // Rune attributes are drawn with the native font, whose digits are wider than the width table counts them: in the
    // rune's own tooltip, and below the sockets of equipment that carries the rune.
    game.account.nationChosen = true;
    game.CreateGameProcess(0);
    // The mask belongs to the shared server profile and not to the fixture, so its old value is
    // kept here and written back at the end.
    const uint32_t features = GetServerProfile().featureMask;
    GetServerProfile().featureMask = features | 0x100u;
    CNativeEdit::GetInstance().Create(Window(), Device());
    SlotPtr rune = CSlotItem::CreateFromProtoID(113, Bag(0, 0));
    SlotPtr sword = CSlotItem::CreateFromProtoID(102, Bag(1, 0));
    sword->GetItem().AsEquipment()->SetRune(0, 113);

    // The columns that bright pixels reach, in the lowest band of text rows.
    const auto lowestLineColumns = [](const Image& image) {
        const auto bright = [&](uint32_t x, uint32_t y) { return (image.At(x, y) & 0xFF) > 0xA0; };
        const auto rowHasInk = [&](uint32_t y) {
            for (uint32_t x = 0; x < image.width; ++x)
                if (bright(x, y))
                    return true;
            return false;
        };
        // Climbs from the last row to the first one with ink, then on to the top of that unbroken
        // band. In an image without ink both end at row 0 and the count is 0.
        uint32_t bottom = image.height - 1;
        while (bottom > 0 && !rowHasInk(bottom))
            --bottom;
        uint32_t top = bottom;
        while (top > 0 && rowHasInk(top - 1))
            --top;
        int columns = 0;
        for (uint32_t x = 0; x < image.width; ++x)
            for (uint32_t y = top; y <= bottom; ++y)
                if (bright(x, y))
                {
                    ++columns;
                    // A column counts once, however many of its pixels are bright.
                    break;
                }
        return columns;
    };
    // The rune's MaxHP of 100 is shown tenfold, hence 1000.
    const std::string attribute = TableText(54) + "1000";
    // The reference: the same text drawn by the same native font in a rectangle with room to
    // spare.
    const Image alone = RenderFrame([&] {
        CNativeEdit::GetInstance().DrawTexture(attribute, RECT{10, 10, 400, 40}, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
                                               0xFFFFFFFF);
    });
    // Without this check a text that was not drawn at all would match a tooltip that lacks it too.
    ASSERT_GT(lowestLineColumns(alone), 0);

    const std::pair<const char*, CSlotItem*> kCases[] = {{"rune", rune.get()}, {"sword_with_rune", sword.get()}};
    for (const auto& [name, slot] : kCases)
    {
        CItemTooltip tooltip(slot);
        SampleInput(100, 100);
        Frame(tooltip);
        const Image frame = Frame(tooltip);
        test::SavePng(std::string("item_tooltip_attribute_") + name, frame);
        EXPECT_EQ(lowestLineColumns(frame), lowestLineColumns(alone)) << name << ": \"" << attribute << "\" is whole";
    }
    CNativeEdit::GetInstance().Destroy();
    GetServerProfile().featureMask = features;
}

TEST_F(ItemTooltipDrawing, AShopsShortFormStillDrawsTheRuneSocketsThatItsBoxHasRoomFor)
{
    CGameSceneInView inView;
    CGameScene* scene = &inView.Scene();
    game.account.nationChosen = true;
    game.CreateGameProcess(0);
    constexpr uint16_t kSecondGoldPriceKind = 66;
    scene->GetShopDlg()->Open(0, 0, kSecondGoldPriceKind);
    scene->GetWindow<CShopDlg>()->Show(true);
    // Makes sure that the shop really is in the mode that shortens the tooltip; otherwise the
    // count below would be taken on the full form.
    ASSERT_TRUE(scene->GetShopDlg()->UsesSecondGoldPrice());
    const uint32_t features = GetServerProfile().featureMask;

    // A sword has one rune socket; the rune feature gives the box its row and the row its frame.
    SlotPtr goods = CSlotItem::CreateFromProtoID(102, ItemPos{});
    goods->markers[shop::kGoodsMarker] = shop::kShopGoods;
    CItemTooltip tooltip(goods.get());
    SampleInput(100, 100);
    // Draws one frame under the new mask before the counted one, so that the cost of building the
    // box anew does not enter the count.
    const auto drawCalls = [&](uint32_t mask) {
        GetServerProfile().featureMask = mask;
        Frame(tooltip);
        return test::DeviceUseOf([&] { Frame(tooltip); }).drawCalls;
    };
    const int without = drawCalls(features & ~0x100u);
    const int with = drawCalls(features | 0x100u);
    // The only difference between the two masks is the rune bit, so the one extra call is the
    // frame of the socket row.
    EXPECT_EQ(with, without + 1);
    test::SavePng("item_tooltip_shop_sword", Frame(tooltip));

    GetServerProfile().featureMask = features;
}

TEST_F(ItemTooltipDrawing, TheSocketsLookTheSameWhateverWasDrawnJustBefore)
{
    CGameSceneInView inView;
    game.account.nationChosen = true;
    game.CreateGameProcess(0);
    const uint32_t features = GetServerProfile().featureMask;
    GetServerProfile().featureMask = features | 0x100u; // a sword's rune socket, framed
    SlotPtr sword = CSlotItem::CreateFromProtoID(102, Bag(0, 0));
    ExpectDrawnAlikeAfterOtherDrawers(*sword, "sword");
    // An ASSERT that fails in the helper leaves only the helper, so this line still runs and the
    // mask is put back.
    GetServerProfile().featureMask = features;
}

TEST_F(ItemTooltipDrawing, ASkillsIconLooksTheSameWhateverWasDrawnJustBefore)
{
    LoadSampleTables();
    CGameSceneInView inView;
    CSkillTooltipScript script;
    // The script's skill id is the same 0x2001 as kHealing below, which ties the described skill
    // to the slot's item.
    ASSERT_TRUE(script.LoadScriptText(R"(
SkillTooltip.SkillBegin("0x2001")
SkillTooltip.SkillType("cast")
SkillTooltip.SkillGradeName("Healing")
SkillTooltip.SkillEnd()
)"));
    constexpr uint16_t kHealing = 0x2001;
    SlotPtr skill = CSlotItem::CreateSkill(kHealing, {0, 1}, ContainerKind::SkillList, 0);
    ASSERT_TRUE(skill);
    ExpectDrawnAlikeAfterOtherDrawers(*skill, "skill");
    // The icon cache is a singleton, so it is emptied to keep this test's icons from outlasting
    // it, and this is done before the tables are unloaded.
    CItemIconCache::GetInstance().Clear();
    UnloadGameTables();
}

TEST_F(ItemTooltipDrawing, NearTheRightAndBottomEdgesTheBoxMovesOntoTheScreen)
{
    SlotPtr potion = CSlotItem::CreateFromProtoID(110, Bag(0, 0));
    CItemTooltip tooltip(potion.get());
    // Only 10 pixels from the corner of an 800 by 600 screen. Unmoved, the box would start at 790
    // + 7 = 797, so a left edge under 790 shows that it was shifted.
    SampleInput(790, 590);
    Frame(tooltip);
    const GUIRect box = tooltip.GetBoxRect();
    EXPECT_LE(box.right, 800 + 10);
    EXPECT_LE(box.bottom, 600 + 20);
    EXPECT_LT(box.left, 790);
    SampleInput(0, 0);
    Frame(tooltip);
    EXPECT_EQ(tooltip.GetBoxRect().left, 7) << "the left edge moves nothing";
    test::SavePng("item_tooltip_potion", Frame(tooltip));
}

TEST_F(ItemTooltipDrawing, AShopsGoodsShowTheirBuyingPriceAndOtherItemsTheirSellingPriceWhileTheShopShows)
{
    CGameSceneInView inView;
    CGameScene* scene = &inView.Scene();
    game.services.tradeBonus = 10;
    SlotPtr goods = CSlotItem::CreateFromProtoID(110, ItemPos{});
    goods->markers[shop::kGoodsMarker] = shop::kShopGoods;
    SlotPtr own = CSlotItem::CreateFromProtoID(110, Bag(0, 0));
    // Builds a fresh tooltip and picks its price line by the part of the table text before the '%'
    // placeholder. One render without a device is enough to fill the lines. The result is empty if
    // there is no such line.
    const auto price = [](CSlotItem& slot) {
        CItemTooltip tooltip(&slot);
        tooltip.Render(nullptr);
        const std::vector<std::string> lines = tooltip.GetLines().Texts();
        const std::string label = TableText(35).substr(0, TableText(35).find('%'));
        for (const std::string& line : lines)
            if (line.rfind(label, 0) == 0)
                return line;
        return std::string();
    };
    EXPECT_EQ(price(*goods), "") << "no price while no shop shows";

    scene->GetWindow<CShopDlg>()->Show(true);
    // The goods marker selects the buying price, which the bonus lowers: 100 - 10 = 90. The
    // unmarked item of the same prototype is raised instead.
    EXPECT_EQ(price(*goods), FormatTableText(35, std::string("90"))) << "100 less a tenth";
    const uint32_t sale = own->GetItem().GetSellPrice();
    // Below 10 the raise could round down to nothing: for 8 it is 0.8 + 0.1, cut to 0, and the
    // raised price would equal the plain one.
    ASSERT_GE(sale, 10u);
    // The added 0.1 keeps single precision from losing a whole unit. Ten percent of 100 comes out
    // just under 10 and would be cut to 9; with 0.1 more it is cut to 10, which gives 110.
    const auto raised = static_cast<uint32_t>(sale + static_cast<uint32_t>(10 * 0.01f * sale + 0.1f));
    EXPECT_EQ(price(*own), FormatTableText(35, FormatThousands(raised)));
}

} // namespace
