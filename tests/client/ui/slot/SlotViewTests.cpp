/*
 * Draws item and skill slots on a small test device and compares pixels of the resulting frames,
 * so icons, stack counts and cooldown shading are judged by what is shown. Item builds a slot at a
 * fixed position and Middle reads one pixel of its icon. The hover test instead feeds cursor
 * samples to the input state and looks at which tooltip the rendered view offers. Tooltip maker,
 * hovered tooltip, icon cache, game tables and item factory are shared by the whole process, so
 * the fixture's destructor resets them between tests.
 */
#include "client/core/GameData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gui/tooltip/Tooltip.h"
#include "client/ui/inventory/ItemTooltip.h"
#include "client/ui/slot/ItemIconCache.h"
#include "client/ui/slot/SlotItemView.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint16_t kPotion = 3001;
constexpr uint16_t kMana = 3002;
constexpr uint16_t kHealing = 0x2001;

// Reports itself bound and draws nothing, so the hover test depends on which tooltip is offered
// and not on how one looks.
struct CountedTooltip : CTooltip
{
    bool IsBound() const override { return true; }
    void ReleaseBox() override {}
    void Render(IDirect3DDevice8*) override {}
};

class SlotView : public test::GraphicsTest
{
protected:
    SlotView() : GraphicsTest({.width = 200, .height = 80})
    {
        const std::string install = test::SampleInstall();
        SetDataPaths(install);
        EXPECT_TRUE(LoadGameTables(install, "ENG"));
    }

    // This body runs before the GraphicsTest base is destroyed, so the cached icons are let go
    // while the device still exists.
    ~SlotView() override
    {
        // The hover test installs its own maker; the usual one has to be back for the next test.
        SetSlotTooltipMaker(MakeItemTooltip);
        HoveredSlotTooltip() = nullptr;
        CItemIconCache::GetInstance().Clear();
        UnloadGameTables();
        CItemFactory::DestroyInstance();
    }

    static SlotPtr Item(uint16_t id, ContainerKind kind, int16_t x, int16_t y)
    {
        SlotPtr slot = CSlotItem::CreateFromProtoID(id, ItemPos::Slot(kind, 0));
        slot->x = x;
        slot->y = y;
        return slot;
    }

    /// The colour in the middle of the icon at (x, y).
    static uint32_t Middle(const Image& frame, const CSlotItem& slot)
    {
        const IconRect& rect = slot.GetInfo().iconRect;
        // Samples four pixels above the centre: a 24 by 24 icon at (10, 10) is read at (22, 18).
        // The mask drops the top byte, leaving the three colour bytes.
        return frame.At(slot.x + (rect.right - rect.left) / 2, slot.y + (rect.bottom - rect.top) / 2 - 4) & 0xFFFFFF;
    }

    CGameData game;
};

TEST_F(SlotView, IconsLoadOncePerPathAndAnUnusableSkillIsGrey)
{
    SlotPtr first = Item(kPotion, ContainerKind::Inventory, 10, 10);
    SlotPtr second = Item(kPotion, ContainerKind::Inventory, 50, 10);
    SlotPtr other = Item(kMana, ContainerKind::Inventory, 90, 10);
    SlotPtr skill = CSlotItem::CreateSkill(kHealing, {0, 1}, ContainerKind::SkillList, 0);
    ASSERT_TRUE(first && second && other && skill);
    skill->x = 130;
    skill->y = 10;

    CItemIconCache& cache = CItemIconCache::GetInstance();
    const Image usable = RenderFrame([&] {
        for (CSlotItem* slot : {first.get(), second.get(), other.get(), skill.get()})
            RenderSlot(*slot, Device());
    });
    test::SavePng("slot_icons", usable);
    EXPECT_EQ(cache.GetItemIconCount(), 1u) << "both potions and the mana draught lie on one sheet";
    EXPECT_EQ(cache.GetSkillIconCount(), 2u) << "a skill's grey icon is fetched with the normal one";
    EXPECT_EQ(Middle(usable, *first), Middle(usable, *second));
    EXPECT_NE(Middle(usable, *first), 0u);
    EXPECT_NE(Middle(usable, *first), Middle(usable, *other));

    // The frame drawn while the skill was usable stays as the reference for this one.
    skill->usable = false;
    const Image grey = RenderFrame([&] { RenderSlot(*skill, Device()); });
    const uint32_t shown = Middle(grey, *skill);
    EXPECT_NE(shown, Middle(usable, *skill));
    // The shift binds tighter than the mask, so this compares the two outer colour bytes, which
    // are equal in a grey pixel.
    EXPECT_EQ(shown >> 16 & 0xFF, shown & 0xFF) << "the grey icon";
    // The grey icon came in with the first frame, so showing it loads nothing more.
    EXPECT_EQ(cache.GetSkillIconCount(), 2u);
}

TEST_F(SlotView, TheBarShowsTheStackCountAndTheWipeOfItsCooldown)
{
    SlotPtr onBar = Item(kPotion, ContainerKind::QuickSlot, 20, 20);
    SlotPtr inBag = Item(kPotion, ContainerKind::Inventory, 120, 20);
    const auto draw = [&](uint8_t count) {
        for (CSlotItem* slot : {onBar.get(), inBag.get()})
        {
            // Count and cooldown are set afresh for both slots, so the two frames differ in the
            // count alone.
            slot->SetCount(count);
            slot->cooldown = {.total = 8000, .remaining = 4000};
        }
        return RenderFrame([&] {
            RenderSlot(*onBar, Device());
            RenderSlot(*inBag, Device());
        });
    };
    const Image single = draw(1);
    const Image stack = draw(5);
    test::SavePng("slot_wipe", stack);

    // Half the time is left: the left half of the bar's square is shaded, its right half and the bag's icon are not.
    const auto tinted = [&](int x, int y) {
        // The bag's icon in the same frame is the unshaded reference for the same offset.
        // Differences up to 8 are taken as equal.
        return test::ColorDifference(stack.At(onBar->x + x, onBar->y + y), stack.At(inBag->x + x, inBag->y + y)) > 8;
    };
    EXPECT_TRUE(tinted(4, 8));
    EXPECT_TRUE(tinted(4, 20));
    EXPECT_FALSE(tinted(21, 8));
    EXPECT_FALSE(tinted(21, 20));

    // A count of 1 is not shown. The count of 5 lies to the right of and below the icon's centre, by 11 and 16 pixels
    // for each cell on the bar and 13 elsewhere.
    const auto changed = [&](int left, int top, int right, int bottom) {
        // Left and top are inside the rectangle, right and bottom are not.
        size_t count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += test::ColorDifference(single.At(x, y), stack.At(x, y)) > 8 ? 1 : 0;
        return count;
    };
    // The box is 10 wide around cx and 11 high from cy. On the bar that is x 29 to 38 and y 36 to
    // 46, in the bag x 131 to 140 and y 33 to 43.
    const auto countBox = [&](int cx, int cy) { return changed(cx - 5, cy, cx + 5, cy + 11); };
    const size_t bar = countBox(20 + 12 - 9 + 11, 20 + 12 - 12 + 16);
    const size_t bag = countBox(120 + 12 - 9 + 13, 20 + 12 - 12 + 13);
    EXPECT_GT(bar, 0u);
    EXPECT_GT(bag, 0u);
    // The two boxes do not overlap, so equal totals mean that no changed pixel lies outside them.
    EXPECT_EQ(changed(0, 0, 200, 80), bar + bag) << "nothing else changes";
}

TEST_F(SlotView, TheSlotUnderTheMouseOffersItsTooltip)
{
    SetSlotTooltipMaker([](CSlotItem&) -> std::unique_ptr<CTooltip> { return std::make_unique<CountedTooltip>(); });
    SlotPtr slot = Item(kPotion, ContainerKind::Inventory, 40, 30);
    CSlotItemView& view = CSlotItemView::Of(*slot);
    ASSERT_NE(view.GetTooltip(), nullptr);
    // Asking again gives the same view, so the tooltip pointer compared below stays the slot's
    // own.
    EXPECT_EQ(&CSlotItemView::Of(*slot), &view);

    InputSample sample;
    // The cursor sits exactly at position plus size, the far corner, which still counts as inside.
    sample.clientCursor = {40 + view.GetIconWidth(), 30 + view.GetIconHeight()};
    CInputState::GetInstance().Update(sample);
    RenderFrame([&] { view.Render(Device()); });
    EXPECT_EQ(HoveredSlotTooltip(), view.GetTooltip()) << "the edges belong to the icon";

    // Cleared by hand so that the next frame alone decides the result; x 39 is one pixel left of
    // the icon.
    HoveredSlotTooltip() = nullptr;
    sample.clientCursor = {39, 30};
    CInputState::GetInstance().Update(sample);
    RenderFrame([&] { view.Render(Device()); });
    EXPECT_EQ(HoveredSlotTooltip(), nullptr);

    // Put in the hover by hand, because the last frame left it empty. Without the clearing on
    // destruction the hover would keep a dangling pointer.
    HoveredSlotTooltip() = view.GetTooltip();
    slot.reset();
    EXPECT_EQ(HoveredSlotTooltip(), nullptr) << "a slot that goes takes its tooltip out of the hover";
}
} // namespace
