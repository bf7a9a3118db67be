#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gamedata/item/Equipment.h"
#include "client/ui/inventory/ItemTooltip.h"
#include "tests/client/game/items/ItemReplyTest.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/Pixels.h"

namespace
{

class ItemTooltipDrawing : public test::ItemReplyTest
{
protected:
    ItemTooltipDrawing()
        : ItemReplyTest(R"(
item 102 "Sword" type=ONEHANDED_SWORD flags=equipment count=50,100 grade=AA kind="Blade" MinDamage=4 MaxDamage=9
item 110 "Potion" type=POTION flags=usable,stack count=1,10 kind="Drink" text="Heals\a little"
)")
    {
    }

    Image Frame(CItemTooltip& tooltip)
    {
        return RenderFrame([&] {
            SetRenderStates(Device(),
                            {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}, {D3DRS_ZENABLE, FALSE}});
            tooltip.Render(Device());
        });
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
    EXPECT_EQ(box.left, 107);
    EXPECT_EQ(box.top, 111);

    Image drawn;
    const test::DeviceCounts second = test::DeviceUseOf([&] { drawn = Frame(tooltip); });
    EXPECT_GT(second.drawCalls, 0);
    test::SavePng("item_tooltip_sword", drawn);
    const test::DeviceCounts third = test::DeviceUseOf([&] { Frame(tooltip); });
    EXPECT_EQ(third.textures, 0) << "unchanged lines keep their textures";
    EXPECT_EQ(third.drawCalls, second.drawCalls);
}

TEST_F(ItemTooltipDrawing, NearTheRightAndBottomEdgesTheBoxMovesOntoTheScreen)
{
    SlotPtr potion = CSlotItem::CreateFromProtoID(110, Bag(0, 0));
    CItemTooltip tooltip(potion.get());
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

} // namespace
