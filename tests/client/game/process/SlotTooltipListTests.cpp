#include "client/game/process/SlotTooltipList.h"

#include <gtest/gtest.h>

namespace
{
/// A slot's tooltip that counts its draws.
struct CCountedTooltip : CTooltip
{
    bool IsBound() const override { return true; }
    void ReleaseBox() override {}
    void Render(IDirect3DDevice8*) override { ++draws; }
    int draws = 0;
};

TEST(SlotTooltipListTest, DrawsTheHoveredTooltipOnlyWhileItIsShown)
{
    CCountedTooltip tooltip;
    HoveredSlotTooltip() = &tooltip;
    CSlotTooltipList list;
    EXPECT_EQ(HoveredSlotTooltip(), nullptr) << "a new list forgets the hovered tooltip";
    list.Draw(nullptr);
    EXPECT_EQ(tooltip.draws, 0);

    HoveredSlotTooltip() = &tooltip;
    list.Draw(nullptr);
    EXPECT_EQ(tooltip.draws, 1);
    tooltip.shown = 0;
    list.Draw(nullptr);
    EXPECT_EQ(tooltip.draws, 1);
    HoveredSlotTooltip() = nullptr;
}
} // namespace
