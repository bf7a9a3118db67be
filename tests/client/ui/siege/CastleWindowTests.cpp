#include "client/game/creature/CharDataManager.h"
#include "client/game/guild/OwnGuild.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/castle/CastleInfoDlg.h"
#include "client/ui/castle/CastleJewelDlg.h"
#include "client/ui/castle/CastleManageDlg.h"
#include "client/ui/castle/CastleManageIds.h"
#include "client/ui/castle/CastleRightDlg.h"
#include "client/ui/castle/CastleTaxPanel.h"
#include "client/ui/castle/CastleTreasuryPanel.h"
#include "common/base/Format.h"
#include "tests/client/ui/siege/SiegeWindowTest.h"
#include "tests/support/graphics/Pixels.h"
#include "tools/sample/writers/tables/GameTableSet.h"

namespace
{
constexpr uint32_t kCastleId = 7;
constexpr CreatureId kEmblem = 0x10000001;
constexpr CreatureId kTower = 0x10000002;

constexpr const char* kGems = R"(item 1900 "Stone" type=GEM flags=stack count=1,50 price=100
item 1901 "Ruby" like=1900
item 1905 "Opal" like=1900
item 1906 "Sapphire" like=1900
item 1907 "Peridot" like=1900
item 1908 "Jade" like=1900
item 10 "Draught" type=POTION flags=usable,stack count=1,20 price=100
)";

/// A castle of grade counter 3 at upgrade level 2, its emblem and a tower of it, and the player its guild's master.
class CastleWindows : public test::SiegeWindowTest
{
protected:
    CastleWindows()
    {
        CItemMgr::GetInstance().SetItems(sample::TableContents(sample::CGameTableSet(kGems).items));
        CharCastleInfoReply info{.castleId = kCastleId, .nation = 1, .castleIndex = 0, .level = 2, .gradeValue = 3};
        info.position = {100, 0, 200};
        info.rights = {1, 1, 1, 1, 1, 9, 9, 9, 9, 9};
        for (size_t entry = 0; entry < kCastleTaxCount; ++entry)
            info.taxes[entry] = {static_cast<uint8_t>(entry), static_cast<uint8_t>(10 + entry),
                                 static_cast<uint32_t>(1000 * entry), entry != 2};
        CCastle castle(info);
        castle.SetEmblem(kEmblem);
        CCastleMgr::GetInstance().Add(std::move(castle));
        emblem = creatures.AddCreatureData(kEmblem, {}).creature;
        emblem->siege.homeId = kCastleId;
        emblem->siege.upgradeStep = 2;
        tower = creatures.AddCreatureData(kTower, {}).creature;
        tower->siege.homeId = kCastleId;
        tower->siege.kind = 2;
        GetOwnGuildStanding().rank = GuildRank::kMaster;
    }
    ~CastleWindows() override
    {
        game.SetPickedItem(nullptr, false);
        CCastleMgr::GetInstance().Clear();
        CItemFactory::DestroyInstance();
    }

    static CCastle& Castle() { return *CCastleMgr::GetInstance().GetCastle(kCastleId); }
    template <class Window>
    static void Click(Window& window, int id)
    {
        auto& button = window.template Get<CGUIButton>(id);
        button.OnClick(&button, 0, 0);
    }
    void Frame()
    {
        SampleInput(0, 0);
        UpdateWindows();
    }
    /// The castle commands sent: value 1, value 2 and the sub-command of each.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> sent;
        for (const auto& request : requests.Of(170))
            sent.push_back(test::ToHex(request.body));
        return sent;
    }
    static std::string Command(CreatureId object, uint32_t first, uint32_t second, int sub)
    {
        return test::ToHex(
            test::Hex(Format("42000000 07000000 %02X%02X%02X%02X %02X000000 %02X%02X%02X%02X 00 %02X", object & 0xFF,
                             object >> 8 & 0xFF, object >> 16 & 0xFF, object >> 24, first, second & 0xFF,
                             second >> 8 & 0xFF, second >> 16 & 0xFF, second >> 24, sub)));
    }
    void Hold(uint16_t prototype, uint8_t count)
    {
        SlotPtr item = CSlotItem::CreateFromProtoID(prototype, ItemPos::Cell(ContainerKind::Inventory, 1, 2));
        ASSERT_NE(item, nullptr);
        item->SetCount(count);
        game.SetPickedItem(std::move(item), false);
    }

    TAVCreature* emblem = nullptr;
    TAVCreature* tower = nullptr;
};

TEST_F(CastleWindows, TheStatusTabShowsTheGradeOfTheCounterAndTheLevel)
{
    CCastleManageDlg window;
    window.SetCastle(kCastleId);
    window.Show(true);
    Castle().gold = 1234567;
    Frame();
    using namespace CastleManage;
    EXPECT_EQ(window.Get<CGUILabel>(CastleLine).GetText(), Format("%s%s성 (+2)", TableText(3804), TableText(3810)));
    EXPECT_EQ(window.Get<CGUILabel>(Radius).GetText(), "480.0");
    EXPECT_EQ(window.Get<CGUILabel>(Percentage).GetText(), "30");
    EXPECT_EQ(window.Get<CGUILabel>(GradeLine).GetText(), FormatTableText(4011, 3));
    EXPECT_EQ(window.Get<CGUILabel>(Gold).GetText(), "1,234,567");
    CaptureGUI("castle_manage");
}

TEST_F(CastleWindows, OnlyTheGuildMasterReachesTheTaxAndTreasuryTabs)
{
    CCastleManageDlg window;
    window.SetCastle(kCastleId);
    window.Show(true);
    auto& tabs = window.Get<CGUITabControl>(CastleManage::TabStrip);
    for (const uint8_t rank : {GuildRank::kSecond, GuildRank::kApplicant})
    {
        GetOwnGuildStanding().rank = rank;
        tabs.Select(1);
        tabs.OnClick(&tabs, 0, 0);
        EXPECT_EQ(window.GetSelectedTab(), 0) << int{rank};
        EXPECT_EQ(BoxText(), Squeezed(TableText(3540)));
        RemoveBoxes();
    }
    GetOwnGuildStanding().rank = GuildRank::kMaster;
    tabs.Select(2);
    tabs.OnClick(&tabs, 0, 0);
    EXPECT_EQ(window.GetSelectedTab(), 2);
    EXPECT_TRUE(window.Find(CastleManage::TreasuryPanel)->IsVisible());
    EXPECT_FALSE(window.Find(CastleManage::StatusPanel)->IsVisible());
    window.Show(false);
    window.Show(true);
    EXPECT_EQ(window.GetSelectedTab(), 0) << "showing again starts at the state";
}

TEST_F(CastleWindows, TaxRatesUpToFiftyAreSentAndTheRestRefused)
{
    CCastleManageDlg window;
    window.SetCastle(kCastleId);
    window.Show(true);
    auto& tabs = window.Get<CGUITabControl>(CastleManage::TabStrip);
    tabs.Select(1);
    tabs.OnClick(&tabs, 0, 0);
    Frame();
    EXPECT_EQ(window.Get<CGUILabel>(CastleManage::TaxValue + 1).GetText(), " 11");
    EXPECT_FALSE(window.Get<CGUIButton>(CastleManage::TaxButton + 2).IsEnabled()) << "entry 2 may not change";
    EXPECT_TRUE(window.Get<CGUIButton>(CastleManage::TaxButton + 3).IsEnabled());

    Click(window, CastleManage::TaxButton + 3);
    Answer(kAnswerAccepted, 51);
    Frame();
    EXPECT_EQ(BoxText(), Squeezed(TableText(4032)));
    RemoveBoxes();
    Click(window, CastleManage::TaxButton + 3);
    Answer(kAnswerCancelled, 20);
    Frame();
    EXPECT_EQ(window.GetTaxPanel().GetPendingLine(), 0);
    EXPECT_TRUE(Commands().empty());

    Click(window, CastleManage::TaxButton + 3);
    Answer(kAnswerAccepted, 50);
    Frame();
    EXPECT_EQ(Commands(), (std::vector<std::string>{Command(kEmblem, 3, 50, 1)}));

    // Without the main object the answer is used up and nothing goes out.
    creatures.DeleteCreature(kEmblem, true);
    Click(window, CastleManage::TaxButton + 0);
    Answer(kAnswerAccepted, 5);
    Frame();
    EXPECT_EQ(Commands().size(), 1u);
}

TEST_F(CastleWindows, TheTreasuryGivesOutAtMostWhatWasCollected)
{
    CCastleManageDlg window;
    window.SetCastle(kCastleId);
    window.Show(true);
    auto& tabs = window.Get<CGUITabControl>(CastleManage::TabStrip);
    tabs.Select(2);
    tabs.OnClick(&tabs, 0, 0);
    Frame();
    EXPECT_FALSE(window.Get<CGUIButton>(CastleManage::TreasuryButton + 0).IsEnabled()) << "nothing collected";
    EXPECT_TRUE(window.Get<CGUIButton>(CastleManage::TreasuryButton + 2).IsEnabled());
    EXPECT_TRUE(window.Get<CGUIButton>(CastleManage::TreasuryButton + 4).IsEnabled());
    EXPECT_EQ(window.Get<CGUILabel>(CastleManage::TreasuryValue + 3).GetText(), "3,000");
    CaptureGUI("castle_treasury");

    Click(window, CastleManage::TreasuryButton + 2);
    EXPECT_EQ(BoxText(), Squeezed(TableText(4022)));
    Answer(kAnswerAccepted, 2001);
    Frame();
    EXPECT_EQ(BoxText(), Squeezed(TableText(4024)));
    RemoveBoxes();
    Click(window, CastleManage::TreasuryButton + 2);
    Answer(kAnswerAccepted, 2000);
    Frame();
    EXPECT_EQ(Commands(), (std::vector<std::string>{Command(kEmblem, 2, 2000, 9)}));

    Click(window, CastleManage::TreasuryButton + 4);
    EXPECT_FALSE(window.IsVisible()) << "the fifth line hands over to the minerals";
}

TEST_F(CastleWindows, RightsBoxesFollowTheCastleAndRankThreeImpliesRankTwo)
{
    CCastleRightDlg window;
    window.SetCastle(kCastleId);
    EXPECT_FALSE(window.Get<CGUICheckBox>(CCastleRightDlg::FirstBox).IsChecked());
    EXPECT_FALSE(window.Get<CGUICheckBox>(CCastleRightDlg::SecondBox).IsChecked());
    Castle().rights = {3, 2, 1, 3, 3, 9, 9, 9, 9, 9};
    window.SetCastle(kCastleId);
    EXPECT_TRUE(window.Get<CGUICheckBox>(CCastleRightDlg::FirstBox).IsChecked());
    EXPECT_TRUE(window.Get<CGUICheckBox>(CCastleRightDlg::SecondBox).IsChecked());
    EXPECT_FALSE(window.Get<CGUICheckBox>(CCastleRightDlg::FirstBox + 1).IsChecked());
    EXPECT_TRUE(window.Get<CGUICheckBox>(CCastleRightDlg::SecondBox + 1).IsChecked());

    window.Show(true);
    window.Get<CGUICheckBox>(CCastleRightDlg::FirstBox + 2).SetChecked(true);
    window.Get<CGUICheckBox>(CCastleRightDlg::SecondBox + 0).SetChecked(false);
    Frame();
    EXPECT_TRUE(window.Get<CGUICheckBox>(CCastleRightDlg::SecondBox + 2).IsChecked());
    EXPECT_TRUE(window.Get<CGUICheckBox>(CCastleRightDlg::SecondBox + 0).IsChecked());
    CaptureGUI("castle_rights");

    GetOwnGuildStanding().rank = GuildRank::kSecond;
    Click(window, CCastleRightDlg::Ok);
    EXPECT_EQ(LastChat(), TableText(2565));
    EXPECT_TRUE(window.IsVisible());
    EXPECT_TRUE(requests.sent.empty());

    GetOwnGuildStanding().rank = GuildRank::kMaster;
    window.Get<CGUICheckBox>(CCastleRightDlg::FirstBox + 4).SetChecked(false);
    window.Get<CGUICheckBox>(CCastleRightDlg::SecondBox + 4).SetChecked(false);
    Click(window, CCastleRightDlg::Ok);
    EXPECT_EQ(requests.Only(173), test::ToHex(test::Hex("42000000 07000000 03 02 03 03 01 09 09 09 09 09")));
    EXPECT_FALSE(window.IsVisible());
}

// The text that a use refused for the level shows is also a refused change of a castle's or a camp's rights.
TEST_F(CastleWindows, ARefusedRightsChangeSpeaksOfTheLevelWithoutAnItem)
{
    CGameEventHandler link;
    const std::string body = "00000000 07000000 01010101010101010101";
    ParseCharCastleRight(link, Packet(173, body, 5));
    EXPECT_EQ(BoxText(), Squeezed("Your level is too low for that."));
    RemoveBoxes();
    ParseCharCampRight(link, Packet(174, body, 7));
    EXPECT_EQ(BoxText(), Squeezed("Your level is too low for that."));
    RemoveBoxes();
}

TEST_F(CastleWindows, GemsMustSuitTheObjectsLevelAndTheGrid)
{
    CCastleJewelDlg window;
    window.SetCastle(kCastleId);
    window.SetObject(kTower);
    window.Show(true);
    const struct
    {
        uint8_t level;
        uint16_t gem;
        int refusal; // 0: accepted
    } cases[] = {
        {1, 1907, 0}, {1, 1906, 4000}, {1, 1908, 4000}, {0, 1906, 4002}, {0, 1900, 0}, {0, 1905, 0},
    };
    for (const auto& one : cases)
    {
        tower->siege.upgradeStep = one.level;
        requests.sent.clear();
        Hold(one.gem, 4);
        window.ClickCell(5);
        if (one.refusal == 0)
        {
            EXPECT_EQ(requests.Only(207), test::ToHex(test::Hex(Format("42000000 07000000 01 %02X%02X 05 04 1202",
                                                                       one.gem & 0xFF, one.gem >> 8))))
                << one.gem;
            EXPECT_EQ(BoxText(), "");
        }
        else
        {
            EXPECT_TRUE(requests.sent.empty()) << one.gem;
            EXPECT_EQ(BoxText(), Squeezed(TableText(one.refusal))) << one.gem;
        }
        RemoveBoxes();
    }

    // A grid that holds a gem takes only that gem.
    tower->siege.upgradeStep = 0;
    Castle().AddJewel(1901, 0, 3);
    requests.sent.clear();
    Hold(1900, 4);
    window.ClickCell(5);
    EXPECT_EQ(BoxText(), Squeezed(TableText(4001)));
    EXPECT_TRUE(requests.sent.empty());

    // With nothing held a filled cell is taken back to the cursor.
    game.SetPickedItem(nullptr, false);
    window.ClickCell(0);
    EXPECT_EQ(requests.Only(207), test::ToHex(test::Hex("42000000 07000000 02 6D07 00 03 2600")));
}

TEST_F(CastleWindows, TheGridIsMarkedWhileAnItemIsHeldOverIt)
{
    CCastleJewelDlg window;
    window.SetCastle(kCastleId);
    window.SetObject(kTower);
    window.Show(true);
    const int gridX = window.GetX() + CCastleJewelDlg::kGridLeft;
    const int gridY = window.GetY() + CCastleJewelDlg::kGridTop;
    const auto grid = [&](const Image& frame) {
        return test::Crop(frame, static_cast<uint32_t>(gridX), static_cast<uint32_t>(gridY), 78, 78);
    };
    SampleInput(gridX + 40, gridY + 40);
    const Image plain = grid(DrawGUI());

    Hold(1900, 4);
    EXPECT_GT(test::CountChangedPixels(plain, grid(DrawGUI())), 78u * 78u / 2) << "held over the grid";
    SampleInput(window.GetX() + 200, window.GetY() + 60);
    EXPECT_EQ(test::CountChangedPixels(plain, grid(DrawGUI())), 0u) << "held beside the grid";
}

TEST_F(CastleWindows, TheUpgradeNeedsNineCellsOfTenEqualGems)
{
    CCastleJewelDlg window;
    window.SetCastle(kCastleId);
    window.SetObject(kTower);
    window.Show(true);
    tower->siege.upgradeStep = 1;
    CaptureGUI("castle_jewels");
    std::array<uint8_t, kCastleJewelSlotCount> counts;
    counts.fill(10);
    counts[4] = 9;
    Castle().SetJewels(1907, counts);
    Click(window, CCastleJewelDlg::Ok);
    EXPECT_EQ(LastChat(), TableText(2549));
    // A grid short of gems is refused as such even when an earlier cell holds another gem.
    Castle().RemoveJewel(1907, 1, 10);
    Castle().AddJewel(1906, 1, 10);
    Click(window, CCastleJewelDlg::Ok);
    EXPECT_EQ(LastChat(), TableText(2549));

    counts[4] = 10;
    Castle().SetJewels(1907, counts);
    Castle().RemoveJewel(1907, 8, 10);
    Castle().AddJewel(1906, 8, 10);
    Click(window, CCastleJewelDlg::Ok);
    EXPECT_EQ(LastChat(), TableText(2550));
    EXPECT_TRUE(window.IsVisible());
    EXPECT_TRUE(Commands().empty());

    Castle().SetJewels(1907, counts);
    GetOwnGuildStanding().rank = GuildRank::kSecond;
    Click(window, CCastleJewelDlg::Ok);
    EXPECT_EQ(LastChat(), TableText(2547)) << "right 0 lets only the master upgrade";

    GetOwnGuildStanding().rank = GuildRank::kMaster;
    Click(window, CCastleJewelDlg::Ok);
    EXPECT_EQ(Commands(), (std::vector<std::string>{Command(kTower, 0, 0, 3)}));
    EXPECT_FALSE(window.IsVisible());
}

TEST_F(CastleWindows, TheInformationWindowFindsTheCastleAroundTheCamp)
{
    CCastleInfoDlg window;
    window.Show(true);
    window.SetCampTaxMode({99000, 0, 1000}, CCastleInfoDlg::kNone);
    Frame();
    EXPECT_EQ(window.Get<CGUILabel>(CCastleInfoDlg::Control::CastleLine).GetText(), "---------------------");
    EXPECT_EQ(window.Get<CGUILabel>(CCastleInfoDlg::Control::TaxValue).GetText(), "---");

    // 1000 metres off: outside a territory of 480.
    window.SetCampTaxMode({110000, 0, 120000}, CCastleInfoDlg::kShopTax);
    Frame();
    EXPECT_EQ(window.Get<CGUILabel>(CCastleInfoDlg::Control::CastleLine).GetText(), "---------------------");

    window.SetCampTaxMode({20000, 0, 50000}, CCastleInfoDlg::kMineTax);
    Frame();
    EXPECT_EQ(window.Get<CGUILabel>(CCastleInfoDlg::Control::CastleLine).GetText(),
              Format("%s %s성 +2", TableText(3804), TableText(3810)));
    EXPECT_EQ(window.Get<CGUILabel>(CCastleInfoDlg::Control::GradeValue).GetText(), "30%");
    EXPECT_EQ(window.Get<CGUILabel>(CCastleInfoDlg::Control::TaxValue).GetText(), "14%");
    EXPECT_EQ(window.Get<CGUILabel>(CCastleInfoDlg::Control::TaxCaption).GetText(), TableText(3999));
    CaptureGUI("castle_info");
    window.Show(false);
    EXPECT_EQ(window.GetMode(), CCastleInfoDlg::kNone);
    EXPECT_EQ(window.Get<CGUILabel>(CCastleInfoDlg::Control::GradeValue).GetText(), "---");
}
} // namespace
