// The tooltip of every item of the sample, as it is drawn beside the mouse in the inventory: what it draws lies inside
// its box, and the box on the screen.

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/ui/inventory/ItemTooltip.h"
#include "common/base/Format.h"
#include "tests/client/game/items/ItemReplyTest.h"
#include "tests/support/Environment.h"
#include "tests/support/gui/GUITest.h"

#include <string>
#include <vector>

namespace
{
constexpr GUIRect kScreen = {0, 0, 800, 600};
/// The box picture stands this far left of and above the box's rectangle.
constexpr GUIPoint kBoxOffset = {-10, -20};

class SampleItemTooltips : public test::ItemReplyTest
{
protected:
    SampleItemTooltips() : ItemReplyTest("")
    {
        LoadSampleTables();
        BecomeHumanWarrior();
    }

    Image Draw(CItemTooltip& tooltip)
    {
        return RenderFrame([&] {
            SetRenderStates(Device(),
                            {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}, {D3DRS_ZENABLE, FALSE}});
            tooltip.Render(Device());
        });
    }

    /// Each misfit of the item's tooltip with the mouse at (x, y).
    void Check(uint16_t id, int x, int y)
    {
        SlotPtr slot = CSlotItem::CreateFromProtoID(id, Bag(0, 0));
        if (!slot)
            return;
        CItemTooltip tooltip(slot.get());
        SampleInput(x, y);
        // The first frame makes the box, the second draws it.
        Draw(tooltip);
        const Image frame = Draw(tooltip);
        const GUIRect rect = tooltip.GetBoxRect();
        if (rect.right <= rect.left)
            return;
        ++m_drawn;
        const GUIRect box = {rect.left + kBoxOffset.x, rect.top + kBoxOffset.y, rect.right + kBoxOffset.x,
                             rect.bottom + kBoxOffset.y};
        const std::string name = Format("item %d with the mouse at (%d, %d)", id, x, y);
        if (box.left < kScreen.left || box.top < kScreen.top || box.right > kScreen.right ||
            box.bottom > kScreen.bottom)
            m_misfits.push_back(Format("%s: its box (%d, %d)-(%d, %d) leaves the screen", name, box.left, box.top,
                                       box.right, box.bottom));
        const GUIRect drawn = test::FindDrawn(frame, kScreen, frame.At(0, 0));
        if (drawn.left < box.left || drawn.top < box.top || drawn.right >= box.right || drawn.bottom >= box.bottom)
            m_misfits.push_back(Format("%s: what it draws, (%d, %d)-(%d, %d), leaves its box (%d, %d)-(%d, %d)", name,
                                       drawn.left, drawn.top, drawn.right + 1, drawn.bottom + 1, box.left, box.top,
                                       box.right, box.bottom));
    }

    int m_drawn = 0;
    std::vector<std::string> m_misfits;
};

TEST_F(SampleItemTooltips, EachDrawsInsideItsBoxOnTheScreen)
{
    for (const ItemInfo& item : CItemMgr::GetInstance().GetItems())
    {
        Check(item.id, 300, 200);
        // Near the right and bottom edges the box is moved back onto the screen.
        Check(item.id, 795, 595);
    }
    EXPECT_GT(m_drawn, 100);
    for (const std::string& misfit : m_misfits)
        ADD_FAILURE() << misfit;
}
} // namespace
