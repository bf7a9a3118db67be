#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/war/WarState.h"
#include "client/net/ClientSocket.h"
#include "client/ui/quickslot/QuickSlotDlg.h"
#include "client/ui/slot/ItemIconCache.h"
#include "common/base/ByteReader.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/InputFrames.h"
#include "tests/support/Hex.h"
#include "tests/support/link/QuietGameLink.h"
#include "tools/sample/writers/tables/GameTableSet.h"
#include "tools/standin/Server.h"

namespace
{
constexpr CreatureId kOwnId = 0x0102;
constexpr uint16_t kPotion = 3001;
constexpr uint16_t kLetter = 3601;
constexpr uint16_t kPowerStrike = 0x8102;
constexpr int kBarX = 200;
constexpr int kBarY = 500;

class QuickSlotBar : public test::HudTest
{
protected:
    // The members exist before this body runs, so the server is already there when the link opens.
    // The tables are loaded before any test makes an item from them, and the bar is shown last,
    // once character and link are in place.
    QuickSlotBar() : server(test::LoopbackAddress(), {})
    {
        const std::string install = test::SampleInstall();
        SetDataPaths(install);
        EXPECT_TRUE(LoadGameTables(install, "ENG"));
        network.ownCharacterId = kOwnId;
        creatures.AddCreatureData(kOwnId, {});
        // The lookup can only find a creature that was added, so this has to follow
        // AddCreatureData.
        creatures.SetControlledCreature(creatures.GetCreature(kOwnId));
        auto record = std::make_unique<CharData>();
        record->id = kOwnId;
        // The move leaves `record` empty, so the vitals are written through the reference that Add
        // returns.
        creatures.GetCharDataMgr().Add(std::move(record))->vitals = {
            .level = 20, .hitPoints = 100, .maxHitPoints = 100};
        SetCreatureMgr(&creatures);
        EXPECT_TRUE(test::OpenQuietGameLink(socket));
        bar.Show(true);
    }

    // Resets what outlives the fixture: a chant left on in the skill request state, the socket,
    // the icons and the tables would otherwise reach the next test. The body runs before the
    // members are destroyed, so the global creature manager pointer is cleared while `creatures`
    // still exists.
    ~QuickSlotBar() override
    {
        GetSkillRequestState() = {};
        CClientSocket::DestroyInstance();
        SetCreatureMgr(nullptr);
        CItemIconCache::GetInstance().Clear();
        UnloadGameTables();
        CItemFactory::DestroyInstance();
    }

    /// A left or right click at a point of the screen, as two frames of input.
    void Click(GUIPoint at, int button = VK_LBUTTON, std::initializer_list<int> held = {})
    {
        std::vector<int> keys(held);
        keys.push_back(button);
        SampleInput(at.x, at.y, {});
        UpdateWindows();
        test::UpdateInput({at.x, at.y}, keys);
        UpdateWindows();
        SampleInput(at.x, at.y, {});
        UpdateWindows();
    }

    // Works like Click, but with the pointer in the screen's corner, away from the bar at 200,
    // 500, so that only the key can cause a change.
    void Press(int key, std::initializer_list<int> held = {})
    {
        std::vector<int> keys(held);
        SampleInput(0, 0, {});
        UpdateWindows();
        keys.push_back(key);
        test::UpdateInput({0, 0}, keys);
        UpdateWindows();
        SampleInput(0, 0, {});
        UpdateWindows();
    }

    /// The middle of a cell of the bar.
    GUIPoint Cell(int cell) const
    {
        const GUIPoint origin = bar.GetCellOrigin(cell);
        return {origin.x + 10, origin.y + 10};
    }

    /// A reply of the command whose body is the first five bytes of a request's.
    static Bytes Reply(uint8_t command, ByteView request)
    {
        Bytes packet = test::Hex("FF 00 0000 00*8");
        packet[1] = command;
        packet.insert(packet.end(), request.begin(), request.begin() + std::min<size_t>(request.size(), 5));
        packet[2] = static_cast<uint8_t>(packet.size());
        packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
        return packet;
    }

    // Fills a quick slot directly, without a request, and gives the item the position that matches
    // its index. The reference is taken before the move empties `slot`; it holds only while the
    // item stays in that quick slot.
    CSlotItem& PutOnBar(size_t index, SlotPtr slot)
    {
        slot->SetItemPos(ItemPos::Slot(ContainerKind::QuickSlot, static_cast<unsigned>(index)));
        CSlotItem& placed = *slot;
        game.status.SetQuickSlot(index, std::move(slot));
        return placed;
    }

    // The flush lets requests still under way arrive before the record is read. The record grows
    // through the whole test and is not cleared here, so a later call returns the earlier requests
    // of that command too.
    std::vector<standin::Request> Sent(Command command)
    {
        test::FlushGameLink(server);
        return server.Requests(command);
    }

    // Members are built in this order and destroyed in reverse, so the server comes before the
    // socket that connects to it, and the bar goes before the game state and creatures it works
    // on.
    standin::CServer server;
    CClientSocket& socket = CClientSocket::CreateInstance();
    CNetworkData network{1, ServerType::Normal, "test"};
    CGameData game;
    CCreatureManager creatures;
    CQuickSlotDlg bar{kBarX, kBarY, false};
};

// Runs the same steps for both layouts, because cells lie elsewhere once the bar is turned, while
// the slot and key numbers must stay the same.
TEST_F(QuickSlotBar, ASkillDroppedOnThePageAsksToMoveItThereAndItsKeySelectsIt)
{
    for (const bool vertical : {false, true})
    {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        if (bar.IsVertical() != vertical)
            bar.Rotate();
        // Each pass starts with no move marked as awaiting its reply.
        game.requests.quickSlotMove = false;
        Press('X');
        // The page is kept as the number of its first quick slot, not as 0 or 1: cell 2 on this
        // page is quick slot 10 + 2 = 12.
        EXPECT_EQ(game.input.quickSlotPage, 10);

        SlotPtr skill = CSlotItem::CreateSkill(kPowerStrike, {0, 1}, ContainerKind::SkillList, 3);
        game.SetPickedItem(std::move(skill), false);
        Click(Cell(2));
        const std::vector<standin::Request> moves = Sent(Command::CharQuickSlotMove);
        ASSERT_FALSE(moves.empty());
        // The last request is read because the second pass still finds the first pass's move in
        // the record.
        CByteReader in = moves.back().Reader();
        EXPECT_EQ(in.U16(), ItemPos::Slot(ContainerKind::SkillList, 3).word);
        EXPECT_EQ(in.U16(), ItemPos::Slot(ContainerKind::QuickSlot, 12).word);
        EXPECT_EQ(in.U8(), 1) << "the swap flag";
        EXPECT_EQ(in.U16(), kPowerStrike);

        // The reply puts the skill into quick slot 12, where the bar draws it; key 3 of page 2 selects it.
        CGameEventHandler link;
        ASSERT_TRUE(ParseCharQuickSlotMove(link, Reply(65, moves.back().Body())));
        EXPECT_EQ(game.GetPickedItem(), nullptr);
        CSlotItem* placed = game.status.GetQuickSlot(12);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->GetProtoID(), kPowerStrike);
        DrawGUI();
        EXPECT_EQ(placed->x, bar.GetCellOrigin(2).x) << "drawn in cell 2 of the page";
        Press('3');
        EXPECT_EQ(game.status.GetSelectedItem(), placed);
        // Without clearing the selection, the check after the Shift press would fail on the skill
        // chosen just before.
        game.status.SetSelectedItem(nullptr);
        Press('3', {VK_SHIFT});
        EXPECT_EQ(game.status.GetSelectedItem(), nullptr) << "keys with Shift held do nothing";
        // Empties the slot for the second pass, which could otherwise find a skill there that its
        // own reply had not placed.
        game.status.SetQuickSlot(12, nullptr);
        Press('Z');
        EXPECT_EQ(game.input.quickSlotPage, 0);
    }
}

TEST_F(QuickSlotBar, TheBarTurnsWithItsControlsAndKeepsThePage)
{
    bar.ShowPage2();
    // Taken before the turn, to show afterwards that the cell really moved sideways.
    const GUIPoint before = bar.GetCellOrigin(9);
    CaptureGUI("quick_slot_bar_horizontal");
    bar.Rotate();
    EXPECT_EQ(bar.GetWidth(), 41);
    EXPECT_EQ(bar.GetHeight(), 329);
    EXPECT_EQ(bar.Find(CQuickSlotDlg::Control::Page1)->GetX(), 12);
    EXPECT_EQ(bar.Find(CQuickSlotDlg::Control::Page1)->GetY(), 43);
    // Turned upright, the bar rises as far as it must to stay on the screen.
    EXPECT_EQ(bar.GetRect().bottom, 600);
    // Upright, the cells follow each other downwards in steps of 27 pixels from 60 below the top,
    // so cell 9 starts at 60 + 243 = 303, within the height of 329.
    EXPECT_EQ(bar.GetCellOrigin(9).y, bar.GetY() + 60 + 27 * 9);
    EXPECT_NE(bar.GetCellOrigin(9).x, before.x);
    EXPECT_EQ(game.input.quickSlotPage, 10);
    CaptureGUI("quick_slot_bar_vertical");
}

TEST_F(QuickSlotBar, OnlyAClickOnItsButtonTurnsTheBar)
{
    // A press on the button soon after a click beside it comes as a double click; slid off the button before it is
    // let go, it is no click of the button.
    const int y = kBarY + 6;
    gui.Click(kBarX + 291, y);
    // Windows sends this message in place of WM_LBUTTONDOWN for the second press of a double
    // click. The points 291 and 294 lie on either side of the button's edge, so this press is on
    // the button and the release that follows is off it.
    gui.Mouse(WM_LBUTTONDBLCLK, kBarX + 294, y, MK_LBUTTON);
    gui.Release(kBarX + 291, y);
    EXPECT_FALSE(bar.IsVertical());
    gui.Click(kBarX + 294, y);
    EXPECT_TRUE(bar.IsVertical());
}

TEST_F(QuickSlotBar, ItemsGoBackWithoutARequestAndOnlyBarItemsAreTaken)
{
    // Taken off the bar, an item leaves its quick slot here only; put back on its cell, it returns without a request.
    PutOnBar(4, CSlotItem::CreateFromProtoID(kPotion, {}));
    Click(Cell(4));
    ASSERT_NE(game.GetPickedItem(), nullptr);
    EXPECT_EQ(game.status.GetQuickSlot(4), nullptr);
    Click(Cell(4));
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    EXPECT_NE(game.status.GetQuickSlot(4), nullptr);

    // An item that may not go on the bar is refused; one that may is asked for.
    game.SetPickedItem(CSlotItem::CreateFromProtoID(kLetter, ItemPos::Cell(ContainerKind::Inventory, 1, 1)), false);
    Click(Cell(6));
    // The record reaches back to the start of the test, so an empty list also proves that putting
    // the potion back on cell 4 sent nothing.
    EXPECT_TRUE(Sent(Command::CharQuickSlotMove).empty());
    SlotPtr stack = CSlotItem::CreateFromProtoID(kPotion, ItemPos::Cell(ContainerKind::Inventory, 1, 1));
    stack->SetCount(5);
    game.SetPickedItem(std::move(stack), false);
    Click(Cell(6));
    const std::vector<standin::Request> moves = Sent(Command::CharQuickSlotMove);
    // Exactly one: neither the put-back nor the refused letter has added a move.
    ASSERT_EQ(moves.size(), 1u);

    // The reply leaves the stack whole in the inventory; the bar shows its kind.
    CGameEventHandler link;
    ASSERT_TRUE(ParseCharQuickSlotMove(link, Reply(65, moves.back().Body())));
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    const CSlotItem* back = game.status.FindInventoryItemByPos(ItemPos::Cell(ContainerKind::Inventory, 1, 1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetCount(), 5);
    ASSERT_NE(game.status.GetQuickSlot(6), nullptr);
    EXPECT_EQ(game.status.GetQuickSlot(6)->GetProtoID(), kPotion);
}

// Slots 0 to 5 are filled, so the first free one is 6 until a skill is lifted off the bar.
TEST_F(QuickSlotBar, TheEndCapTakesASkillIntoTheFirstFreeQuickSlot)
{
    for (size_t index = 0; index < 6; ++index)
        PutOnBar(index,
                 CSlotItem::CreateSkill(kPowerStrike, {0, 1}, ContainerKind::QuickSlot, static_cast<uint8_t>(index)));
    // Computed from the bar's current position at each call; the assertion below makes sure the
    // point is on the end cap, as a miss would make the later checks meaningless.
    const auto endCap = [&] { return GUIPoint{bar.GetX() + 300, bar.GetY() + 24}; };
    ASSERT_TRUE(bar.IsOnEndCap(endCap().x, endCap().y));

    // Taken from quick slot 5, which is then the first free one, the skill goes back there and is selected.
    Click(Cell(5));
    ASSERT_NE(game.GetPickedItem(), nullptr);
    Click(endCap());
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    ASSERT_NE(game.status.GetQuickSlot(5), nullptr);
    EXPECT_EQ(game.status.GetSelectedItem(), game.status.GetQuickSlot(5));
    EXPECT_TRUE(Sent(Command::CharQuickSlotMove).empty());

    // From elsewhere it is asked for in the first free slot, without a swap.
    game.SetPickedItem(CSlotItem::CreateSkill(kPowerStrike, {0, 1}, ContainerKind::SkillList, 7), false);
    Click(endCap());
    const std::vector<standin::Request> moves = Sent(Command::CharQuickSlotMove);
    ASSERT_EQ(moves.size(), 1u);
    CByteReader in = moves[0].Reader();
    // Skips the 16-bit source position; the target and the swap flag follow.
    in.Skip(2);
    EXPECT_EQ(in.U16(), ItemPos::Slot(ContainerKind::QuickSlot, 6).word);
    EXPECT_EQ(in.U8(), 0);
}

// Tries the same potion three times, twice by right click and once by its key, and expects one
// request. Key 2 belongs to cell 1, as the keys count from one and the cells from zero.
TEST_F(QuickSlotBar, APotionOnCooldownIsNotUsedAgain)
{
    SlotPtr stack = CSlotItem::CreateFromProtoID(kPotion, ItemPos::Cell(ContainerKind::Inventory, 0, 0));
    stack->SetCount(5);
    ASSERT_EQ(game.status.AddInventoryItem(std::move(stack), false), nullptr);
    CSlotItem& onBar = PutOnBar(1, CSlotItem::CreateFromProtoID(kPotion, {}));
    onBar.SetCount(5);

    Click(Cell(1), VK_RBUTTON);
    Click(Cell(1), VK_RBUTTON);
    Press('2');
    EXPECT_EQ(Sent(Command::CharUseItem).size(), 1u);
    EXPECT_TRUE(onBar.cooldown.IsRunning());
    CaptureGUI("quick_slot_bar_cooldown");
}
} // namespace

namespace
{
TEST_F(QuickSlotBar, ASiegeItemServesDuringTheSiegeOnlyThoseWhoJoinedIt)
{
    // Its war mark 2 lets it serve outside the siege as well.
    const sample::CGameTableSet tables(
        R"(item 4502 "Siege Draught" type=POTION flags=usable,quick,stack count=1,20 skill=0x2001 war=2)");
    // Replaces the items loaded by the fixture, so it must come before 4502 is created.
    CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
    SlotPtr stack = CSlotItem::CreateFromProtoID(4502, ItemPos::Cell(ContainerKind::Inventory, 0, 0));
    stack->SetCount(5);
    ASSERT_EQ(game.status.AddInventoryItem(std::move(stack), false), nullptr);
    PutOnBar(1, CSlotItem::CreateFromProtoID(4502, {})).SetCount(5);
    std::array<WarRecord, kWarKindCount> records{};
    records[1] = {true, 5, 1, 600};
    CWarState::GetInstance().Update(1, records);

    // The war notices of the castle war (kind 1), then of the siege (kind 2), each with "joined".
    CGameEventHandler link;
    // The key is pressed before each notice is parsed: first with nothing joined, then with only
    // the castle war joined. Both must send nothing; only the press after the loop, with the siege
    // joined, may send the request.
    for (const char* notice : {"FF D1 12C0 00*8 02010000 01 01", "FF D1 12C0 00*8 02010000 02 01"})
    {
        Press('2');
        EXPECT_TRUE(Sent(Command::CharUseItem).empty()) << "before " << notice;
        ParseCharCastleNotice(link, test::Hex(notice));
    }
    Press('2');
    EXPECT_EQ(Sent(Command::CharUseItem).size(), 1u);
    // The fixture does not reset the war state, so the joined siege has to be dropped here.
    CWarState::DestroyInstance();
}
} // namespace

TEST_F(QuickSlotBar, ARightClickOnAChantSwitchesItOnAtTheFirstClickAndOffAtTheNext)
{
    constexpr uint16_t kFocus = 0x9E01;
    PutOnBar(0, CSlotItem::CreateSkill(kPowerStrike, {0, 1}, ContainerKind::QuickSlot, 0));
    CSlotItem& focus = PutOnBar(1, CSlotItem::CreateSkill(kFocus, {0, 1}, ContainerKind::QuickSlot, 1));
    // Another skill is selected before: the click must switch the chant under it, not look at that one.
    Press('1');
    ASSERT_EQ(game.status.GetSelectedItem(), game.status.GetQuickSlot(0));

    for (int click = 0; click < 2; ++click)
    {
        SCOPED_TRACE(click == 0 ? "on" : "off");
        Click(Cell(1), VK_RBUTTON);
        EXPECT_EQ(game.status.GetSelectedItem(), &focus);
        const std::vector<standin::Request> switches = Sent(Command::CharAttack);
        // The record keeps the first switch, so the second click must bring it to two. The key
        // press that selected the other skill has sent no attack request.
        ASSERT_EQ(switches.size(), static_cast<size_t>(click + 1));
        CByteReader in = switches.back().Reader();
        in.Skip(16);
        EXPECT_EQ(in.U32(), kOwnId);
        EXPECT_EQ(in.U16(), kFocus);
        EXPECT_EQ(in.U8(), 0x02) << "grade 0, level 1";
        in.Skip(13);
        EXPECT_EQ(in.U8(), 1);
        EXPECT_EQ(in.U32(), kOwnId) << "a chant is switched on oneself";
        // The request fields checked above are the same for on and off. The difference shows in
        // the client's own state, which holds the chant's id after the first click and 0 after the
        // second.
        EXPECT_EQ(GetSkillRequestState().itemSkill, click == 0 ? kFocus : 0);
    }
}
