/*
 * Drives the ability page of the inventory window on the sample tables and checks its paging, its
 * point counter, how it is drawn and the request that erases a skill. The fixture opens the window
 * on its second tab, and AddRows fills the page with rows of one and the same skill. The tests
 * call the page's methods instead of clicking, write the answer that a question would leave, let
 * Update act on it, and read through Sent what reached the test server.
 */
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/gamedata/GameTables.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/net/protocol/Command.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/skill/InvenTab2Panel.h"
#include "client/ui/slot/ItemIconCache.h"
#include "common/base/ManualClock.h"
#include "tests/client/game/items/ItemReplyTest.h"
#include "tests/support/graphics/Pixels.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint16_t kHorsemanship = 0x1004; // points 1 at grade 0, 2 from grade 1
constexpr uint16_t kEraseScroll = 9914;

class AbilityPage : public test::ItemReplyTest
{
protected:
    AbilityPage() : ItemReplyTest("")
    {
        LoadSampleTables();
        window = std::make_unique<CInvenSkillDlg>(0);
        window->ShowTab2();
        window->Show(true);
    }

    // The window goes first because its page was given references to the items in slots. The
    // message boxes and the icon cache are shared by the whole process, so they are emptied before
    // the next test.
    ~AbilityPage() override
    {
        window.reset();
        slots.clear();
        CMessageBoxMgr::GetInstance().Shutdown();
        CItemIconCache::GetInstance().Clear();
    }

    CInvenTab2Panel& Page() const { return window->GetTab2Panel(); }

    // Gives each row a skill item of its own, with the row's index as its place in the skill list.
    // The index is narrowed to a byte, so count must not pass 256. A failed ASSERT_TRUE leaves
    // only this helper, not the test that called it.
    void AddRows(int count, bool erasable = true)
    {
        for (int i = 0; i < count; ++i)
        {
            // This reference holds only until the next emplace_back, which may move the pointers;
            // the items they own stay where they are.
            SlotPtr& slot = slots.emplace_back(
                CSlotItem::CreateSkill(kHorsemanship, {0, 1}, ContainerKind::SkillList, static_cast<uint8_t>(i)));
            ASSERT_TRUE(slot);
            Page().AddSkillRow(*slot, kHorsemanship, 0, static_cast<uint8_t>(i), erasable);
            Page().AddSkillSlot(*slot);
        }
        Page().ShowPage();
    }

    std::vector<standin::Request> Sent(Command command)
    {
        test::FlushGameLink(server);
        return server.Requests(command);
    }

    CManualClock clock;
    std::unique_ptr<CInvenSkillDlg> window;
    std::vector<SlotPtr> slots;
};

TEST_F(AbilityPage, NineteenRowsMakeThreePagesAndTheCounterAddsEachGradesCost)
{
    AddRows(19);
    EXPECT_EQ(game.services.skillPagePoints, 19) << "grade 0 costs 1";
    EXPECT_TRUE(Page().GetLine(0).IsVisible());
    EXPECT_FALSE(Page().GetLine(9).IsVisible());
    // A page holds nine rows, so the pages start at rows 0, 9 and 18, and the third shows row 18
    // alone.
    Page().NextPage();
    EXPECT_EQ(Page().GetFirstLine(), 9);
    EXPECT_TRUE(Page().GetLine(9).IsVisible());
    Page().NextPage();
    EXPECT_EQ(Page().GetFirstLine(), 18);
    EXPECT_TRUE(Page().GetLine(18).IsVisible());
    Page().NextPage();
    EXPECT_EQ(Page().GetFirstLine(), 18) << "the last page stays";

    // A lock reply for the skill of row 12 raises that row and adds the next grade's cost.
    Page().SetCurrentRow(12);
    Page().AdjustSkillLevel(*slots[12], 0);
    EXPECT_EQ(Page().GetRowGrade(12), 1);
    // 19 rows at 1 point make 19; row 12 going to grade 1 adds 2, which gives 21.
    EXPECT_EQ(game.services.skillPagePoints, 21);
    EXPECT_FALSE(Page().FindSlotIndex(0x1005)) << "a skill the page does not list";
    // All 19 rows carry this skill, so index 0 means that the first match is returned.
    EXPECT_EQ(Page().FindSlotIndex(kHorsemanship), 0);
}

TEST_F(AbilityPage, TheRowsLieInADarkFramedListAndThePointsStandCentredInTheirBox)
{
    AddRows(1);
    Page().Update();
    const Image frame = RenderFrame([&] {
        SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}, {D3DRS_ZENABLE, FALSE}});
        // On a white ground a dark pixel can only come from the window itself.
        CGUIRectFiller::FillRect(0, 0, 1024, 768, 255, 0xFFFFFF);
        CGUIManager::GetInstance()->Render();
    });
    test::SavePng("ability-page-over-white", frame);
    const auto at = [&](int x, int y) {
        return frame.At(static_cast<uint32_t>(window->GetX() + x), static_cast<uint32_t>(window->GetY() + 36 + y));
    };
    const auto dark = [](uint32_t colour) { return test::ColorDifference(colour, 0) < 0x20; };
    EXPECT_TRUE(dark(at(120, 400))) << "inside the list";
    EXPECT_TRUE(test::IsColor(at(6, 200), 0xB99E6B, 4)) << "the list's frame";
    EXPECT_TRUE(test::IsColor(at(84, 14), 0x959595, 4)) << "the value box's frame";
    EXPECT_TRUE(dark(at(86, 7))) << "inside the value box";

    // The points' text ("1 / 0") is the only light thing inside the value box.
    int left = 1000;
    // The bounds start crossed, so with no light pixel in the box right stays below left and the
    // assertion below stops the test.
    int right = -1;
    for (int y = 6; y < 22; ++y)
        for (int x = 85; x < 151; ++x)
            if (!dark(at(x, y)))
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "no points shown";
    // The middle of the box is (84 + 151) / 2 = 117.5, so the middle of the text may lie from
    // 114.5 to 120.5.
    EXPECT_NEAR((left + right) / 2.0, (84 + 151) / 2.0, 3.0);
}

TEST_F(AbilityPage, TheEraseButtonAsksWithTheScrollAndSendsOnlyForYes)
{
    AddRows(2);
    Page().OnEraseButton(1, 1);
    EXPECT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 1u) << "text 1410: no scroll";
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    EXPECT_EQ(Page().EraseAnswer(), 0) << "no question was asked";

    // Now entry 1 holds the learned skill and the bag a scroll, which is what the button needs
    // before it asks.
    game.status.learnedSkills.entries[1] = {.skillId = kHorsemanship, .grade = 0, .level = 1};
    Put(kEraseScroll, Bag(0, 0));
    Page().OnEraseButton(1, 1);
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    // 0x10 answers no and 0x08 yes. The value is written after the box is gone, and the next
    // Update acts on it.
    Page().EraseAnswer() = 0x10;
    Page().Update();
    EXPECT_TRUE(Sent(Command::CharSkillErase).empty()) << "no sends nothing";

    Page().OnEraseButton(1, 1);
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    Page().EraseAnswer() = 0x08;
    Page().Update();
    const std::vector<standin::Request> erases = Sent(Command::CharSkillErase);
    ASSERT_EQ(erases.size(), 1u);
    CByteReader in = erases[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), kHorsemanship);
    EXPECT_EQ(in.U8(), 1);
    in.U8();
    EXPECT_EQ(in.U16(), Bag(0, 0).word);
    EXPECT_EQ(CClientSocket::GetInstance()->GetStatus(), ClientStatus::SkillErase);

    // The reply ends the wait that holds the world's input, a refusal too.
    ParseCharSkillErase(link, Packet(Command::CharSkillErase,
                                     CByteWriter().U32(kOwnId).U16(kHorsemanship).U8(1).U8(0).U16(Bag(0, 0).word), 2));
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    EXPECT_EQ(CClientSocket::GetInstance()->GetStatus(), ClientStatus::Idle);
}
} // namespace
