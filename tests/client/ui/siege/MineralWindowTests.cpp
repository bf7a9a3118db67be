/*
 * Drives the castle mineral, camp mineral, camp right and mineral vein windows with presses,
 * message-box answers and a manual clock, and checks what they show and which bytes they send. A
 * test opens a window, feeds it a list or a reply, acts on it, lets a frame run so that a box
 * answer is taken up, and then compares the logged requests. Requests gather over the whole test,
 * so a press that must send nothing is proved by the final list holding no extra entry.
 */
#include "client/game/guild/OwnGuild.h"
#include "client/gamedata/tables/MineralVeinMap.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/siege/CampListDlg.h"
#include "client/ui/siege/CampRightDlg.h"
#include "client/ui/siege/CastleMineralDlg.h"
#include "client/ui/siege/MineralKitDlg.h"
#include "client/ui/siege/MineralVeinDlg.h"
#include "common/base/ManualClock.h"
#include "tests/client/ui/siege/CampWindowTest.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t kCamp = 0x21;
constexpr CreatureId kCampCreature = 0x70000021;
constexpr uint32_t kCastle = 3;
constexpr CreatureId kEmblem = 0x70000003;

using test::CampWindowTest;

/// Nine minerals: 7105, 7106, then 7104 seven times, with counts 1 to 9; and one the item table lacks.
std::vector<MineralRecord> NineMinerals()
{
    std::vector<MineralRecord> minerals{{7105, 1}, {7106, 2}, {999, 50}};
    for (uint16_t i = 3; i <= 9; ++i)
        minerals.push_back({7104, i});
    return minerals;
}

template <class Window>
std::string PageText(const Window& window)
{
    return window.template Get<CGUILabel>(Window::Control::Page).GetText();
}

// The eight line buttons have consecutive ids from firstButton, so a full page counts 8 and the
// second page of nine minerals counts 1.
template <class Window>
int EnabledLines(const Window& window, int firstButton)
{
    int enabled = 0;
    for (int line = 0; line < 8; ++line)
        enabled += window.template Get<CGUIButton>(firstButton + line).IsEnabled() ? 1 : 0;
    return enabled;
}

TEST_F(CampWindowTest, TheCastleMineralsPageByEightAndTakeOneSelectionAtATime)
{
    CCastle castle;
    castle.id = kCastle;
    castle.SetEmblem(kEmblem);
    ASSERT_TRUE(CCastleMgr::GetInstance().Add(std::move(castle)));
    CCastleMineralDlg window;
    window.SetMinerals(77, {});
    EXPECT_EQ(PageText(window), "  1 /   1");
    EXPECT_EQ(EnabledLines(window, 2), 0);

    window.SetCastle(kCastle);
    window.Show(true);
    // 9 listed, the unknown prototype skipped: 2 pages.
    window.SetMinerals(kCastle, NineMinerals());
    EXPECT_EQ(window.GetList().GetSize(), 9u);
    EXPECT_EQ(PageText(window), "  1 /   2");
    EXPECT_EQ(window.Get<CGUILabel>(20).GetText(), "Iron Ore");
    EXPECT_EQ(window.Get<CGUILabel>(30).GetText(), "  1");
    CaptureGUI("castle_minerals");
    // Button 1 turns the page forward. The second press finds no page 3 and stays on page 2, where
    // only the ninth mineral has an enabled button.
    window.Press(1);
    window.Press(1);
    EXPECT_EQ(PageText(window), "  2 /   2");
    EXPECT_EQ(EnabledLines(window, 2), 1);
    window.Press(3);
    EXPECT_EQ(window.GetSelection(), 0) << "an empty line";

    // A second line before the box answers does nothing; a cancel frees the selection.
    window.Press(2);
    EXPECT_EQ(window.GetSelection(), 7104);
    // Button 0 turns back to page 1, so button 3 now stands for 7106 and no longer for an empty
    // line. The selection stays 7104 because the box is still open.
    window.Press(0);
    window.Press(3);
    EXPECT_EQ(window.GetSelection(), 7104);
    Frame(0, 0);
    EXPECT_EQ(window.GetSelection(), 7104);
    Answer(false);
    Frame(0, 0);
    EXPECT_EQ(window.GetSelection(), 0);

    // Accepting 12 of line 1 of page 1 (7106) asks the castle's emblem for them.
    window.Press(3);
    Answer(true, 12);
    Frame(0, 0);
    EXPECT_EQ(window.GetSelection(), 0);
    // 0x1BC2 = 7106.
    EXPECT_EQ(Sent(Command::CharCastleCmd),
              (std::vector<std::string>{"07 00 00 00 03 00 00 00 03 00 00 70 00 00 00 00 00 00 00 00 00 0B",
                                        "07 00 00 00 03 00 00 00 03 00 00 70 C2 1B 00 00 0C 00 00 00 00 0C"}));
}

class CampListWindow : public CampWindowTest
{
protected:
    CampListWindow() : camp(AddCamp(kCamp, kCampCreature, 5758)) {}

    // A body is hex text with three characters a byte, so 27 characters cut off nine bytes: the
    // own id, the camp id and one more. Two four-byte values and the sub-command are left. A body
    // shorter than 27 characters would make substr throw.
    std::vector<std::string> CampCommands()
    {
        std::vector<std::string> tails;
        for (const std::string& body : Sent(Command::CharCampCmd))
            tails.push_back(body.substr(27));
        return tails;
    }

    TAVCreature& camp;
    CCampListDlg window;
};

TEST_F(CampListWindow, AsksForItsListAndMinesAndTakesMinerals)
{
    window.SetCamp(kCamp);
    window.Show(true);
    window.SetList(40, NineMinerals());
    CaptureGUI("camp_minerals");
    EXPECT_EQ(PageText(window), "  1 /   2");
    EXPECT_EQ(window.Get<CGUILabel>(CCampListDlg::Control::Status).GetText(), TableText(3422));
    EXPECT_TRUE(window.Get<CGUIButton>(CCampListDlg::Control::Start).IsEnabled());
    EXPECT_FALSE(window.Get<CGUIButton>(CCampListDlg::Control::Stop).IsEnabled());
    // Stop is disabled while nothing is mined, so this press must send nothing; the one stop in
    // the expected list comes from the later press.
    window.Press(static_cast<int>(CCampListDlg::Control::Stop));
    window.Press(static_cast<int>(CCampListDlg::Control::Start));
    window.OnMiningState(kCamp, 1);
    EXPECT_EQ(camp.siege.subStage, 1);
    EXPECT_EQ(window.Get<CGUILabel>(CCampListDlg::Control::Status).GetText(), FormatTableText(3421, 40));
    window.Press(static_cast<int>(CCampListDlg::Control::Stop));

    window.Press(static_cast<int>(CCampListDlg::Control::FirstTake) + 1);
    // Accepting an amount of 0 sends nothing, and the same line can be chosen again afterwards.
    Answer(true, 0);
    Frame(0, 0);
    window.Press(static_cast<int>(CCampListDlg::Control::FirstTake) + 1);
    Answer(true, 2);
    Frame(0, 0);
    // List (16), start (17, 1), stop (17, 0), take 2 of 7106 (18).
    EXPECT_EQ(CampCommands(), (std::vector<std::string>{"00 00 00 00 00 00 00 00 10", "01 00 00 00 00 00 00 00 11",
                                                        "00 00 00 00 00 00 00 00 11", "C2 1B 00 00 02 00 00 00 12"}));
}

TEST_F(CampListWindow, ReplyEighteenChangesOrRemovesTheLastLineOfAMineral)
{
    window.SetCamp(kCamp);
    window.SetList(0, NineMinerals());
    window.Press(static_cast<int>(CCampListDlg::Control::NextPage));
    window.Press(static_cast<int>(CCampListDlg::Control::NextPage));
    EXPECT_EQ(PageText(window), "  2 /   2");
    // Seven lines hold 7104, and the new count goes to the last of them, index 8, which held 9.
    window.OnMineralCount(7104, 33);
    EXPECT_EQ(window.GetList().GetCount(8), 33u);
    // A count of 0 removes that same line. Eight lines fill just one page, so the window must also
    // come back from page 2, which no longer exists.
    window.OnMineralCount(7104, 0);
    EXPECT_EQ(window.GetList().GetSize(), 8u);
    EXPECT_EQ(PageText(window), "  1 /   1");
    window.OnMineralCount(5000, 0);
    EXPECT_EQ(window.GetList().GetSize(), 8u);

    const std::vector<MineralRecord> one{{7105, 4}};
    window.SetList(0, one);
    window.OnMineralCount(7105, 0);
    EXPECT_EQ(PageText(window), "  0 /   0");
    EXPECT_EQ(EnabledLines(window, static_cast<int>(CCampListDlg::Control::FirstTake)), 0);
}

TEST_F(CampWindowTest, TheCampRightsShowRightZeroAndOnlyTheMasterSendsThem)
{
    AddCamp(kCamp, kCampCreature, 5379);
    CCampObject& camp = *CCampMgr::GetInstance().GetCamp(kCamp);
    CCampRightDlg window;
    const auto boxes = [&] {
        return std::pair(window.Get<CGUICheckBox>(CCampRightDlg::Control::Members).IsChecked(),
                         window.Get<CGUICheckBox>(CCampRightDlg::Control::Officers).IsChecked());
    };
    // Value 1 checks neither box, 2 only the officers and 3 both. The master's part below relies
    // on 3 coming last, since it starts with both boxes checked.
    for (const auto& [right, members, officers] :
         {std::tuple{1, false, false}, std::tuple{2, false, true}, std::tuple{3, true, true}})
    {
        camp.rights[0] = static_cast<uint8_t>(right);
        window.SetCamp(kCamp);
        EXPECT_EQ(boxes(), std::pair(members, officers)) << right;
    }

    // Members imply officers, from the next frame.
    GetOwnGuildStanding().rank = GuildRank::kMaster;
    window.Show(true);
    window.Get<CGUICheckBox>(CCampRightDlg::Control::Officers).SetChecked(false);
    Frame(0, 0);
    EXPECT_EQ(boxes(), std::pair(true, true));
    CaptureGUI("camp_rights");
    // Officers stay checked when members are cleared, so the first of the ten right bytes goes out
    // as 2; the other nine are 1.
    window.Get<CGUICheckBox>(CCampRightDlg::Control::Members).SetChecked(false);
    window.Confirm();
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(Sent(Command::CharCampRight),
              (std::vector<std::string>{"07 00 00 00 21 00 00 00 02 01 01 01 01 01 01 01 01 01"}));

    GetOwnGuildStanding().rank = GuildRank::kSecond;
    window.Show(true);
    EXPECT_FALSE(window.Get<CGUIButton>(CCampRightDlg::Control::Ok).IsVisible());
    window.Confirm();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(Sent(Command::CharCampRight).size(), 1u);
    GetOwnGuildStanding().rank = GuildRank::kMember;
}

class MineralKitWindow : public CampWindowTest
{
protected:
    MineralKitWindow()
    {
        // 7106 has amount 0 and 999 is unknown to the item table, so of these four the window
        // lists two: 7105 and then 7104.
        sample::CGameTableSet veins(R"(vein 1 "Deep Seam" 1418,1418,150 7105=30 7106=0 7104=5 999=3)");
        EXPECT_TRUE(CMineralVeinMap::GetInstance().Parse(veins.VeinContents()));
    }
    // The parsed veins live in a singleton and would otherwise reach later tests.
    ~MineralKitWindow() override { CMineralVeinMap::DestroyInstance(); }

    CManualClock clock;
    CMineralVeinDlg vein;
    CMineralKitDlg kit;
};

TEST_F(MineralKitWindow, SixtySecondsShowTwentyMarksUseTheKitOnceAndOpenTheVein)
{
    own->SetPosition({141800, 0, 141800});
    game.status.AddInventoryItem(Item(3400, ItemPos::Cell(ContainerKind::Inventory, 1, 0)), false);
    kit.SetKitItem(game.status.FindInventoryItemByPos(ItemPos::Cell(ContainerKind::Inventory, 1, 0)));
    kit.Show(true);
    // Twenty marks over 60 seconds make one mark every 3000 ms, and 59999 / 3000 gives 19 whole
    // marks.
    clock.Advance(59999);
    kit.Step();
    EXPECT_EQ(kit.Get<CGUILabel>(CMineralKitDlg::Control::Progress).GetText(), std::string(19, '>'));
    CaptureGUI("mineral_kit");
    clock.Advance(1);
    kit.Step();
    // A second step after the time has run out must not use the kit again, so one request is
    // expected.
    kit.Step();
    EXPECT_FALSE(kit.IsVisible());
    // The own identifier twice and the kit's place 0x0012.
    EXPECT_EQ(Sent(Command::CharUseItem), (std::vector<std::string>{"07 00 00 00 07 00 00 00 12 00 00"}));

    // The vein lists its minerals with an amount, skipping the unknown one.
    EXPECT_TRUE(vein.IsVisible());
    EXPECT_EQ(vein.GetList().GetSize(), 2u);
    EXPECT_EQ(vein.Get<CGUILabel>(CMineralVeinDlg::Control::VeinName).GetText(), "Deep Seam");
    EXPECT_EQ(vein.Get<CGUILabel>(static_cast<int>(CMineralVeinDlg::Control::FirstName) + 1).GetText(), "Camp Stone");
    CaptureGUI("mineral_vein");
}

// The kit is in the bag when the wait starts and gone when it ends. Running out the full 60
// seconds must then close the window without a request and without opening the vein.
TEST_F(MineralKitWindow, AKitThatWentAwayOrIsNotUsableIsNotUsed)
{
    game.status.AddInventoryItem(Item(3400, ItemPos::Cell(ContainerKind::Inventory, 1, 0)), false);
    kit.SetKitItem(game.status.FindInventoryItemByPos(ItemPos::Cell(ContainerKind::Inventory, 1, 0)));
    kit.Show(true);
    game.status.RemoveItemAtPos(ItemPos::Cell(ContainerKind::Inventory, 1, 0));
    clock.Advance(60000);
    kit.Step();
    EXPECT_FALSE(kit.IsVisible());
    EXPECT_TRUE(Sent(Command::CharUseItem).empty());
    EXPECT_FALSE(vein.IsVisible());
}

// The values fit 128 minus half the width, with the half rounded down: width 100 gives 78 and 225
// gives 128 - 112 = 16. Width 226 gives 15, the lower bound.
TEST(MineralVeinName, IsCentredButNotLeftOfFifteen)
{
    EXPECT_EQ(CMineralVeinDlg::NameX(226), 15);
    EXPECT_EQ(CMineralVeinDlg::NameX(225), 16);
    EXPECT_EQ(CMineralVeinDlg::NameX(100), 78);
}
} // namespace
