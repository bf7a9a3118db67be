/*
 * Plays the inventory window as a user would and checks which requests reach the test server and
 * what the game state holds afterwards. Frame feeds the mouse and keys to the windows and message
 * boxes, ClickAt builds clicks out of frames, Sent reads the requests, and Reply17 or a Parse call
 * hands a server reply back to the client. Where the window asks a question, a test closes the
 * box, writes 0x08 for yes into the panel's answer field and runs one more Frame, which acts on
 * it. Message boxes, war state and item tables are shared by the process, so what a test leaves in
 * them matters to the next.
 */
#include "client/engine/graphics/DataPaths.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/handlers/CharInfoHandlers.h"
#include "client/game/handlers/ItemHandlers.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/Command.h"
#include "client/ui/inventory/EquipPanels.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/skill/InvenTab2Panel.h"
#include "client/ui/skill/SkillPanels.h"
#include "client/ui/slot/ItemIconCache.h"
#include "client/ui/slot/SlotItemView.h"
#include "common/base/ManualClock.h"
#include "tests/client/game/items/ItemReplyTest.h"
#include "tests/support/worldwindow/WorldWindowTest.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <gtest/gtest.h>

namespace
{
using Kind = ContainerKind;

constexpr uint16_t kPotion = 3001; // stacks to 20
constexpr uint16_t kManaDraught = 3002;
constexpr uint16_t kShirt = 201; // 2 x 2
constexpr uint16_t kSword = 701; // 1 x 3
constexpr uint16_t kGreatsword = 1001;
constexpr uint16_t kShellHarness = 5101;
constexpr uint16_t kTownPortal = 3101;
constexpr uint16_t kRuby = 1901;
constexpr uint16_t kRune = 6301; // asks for level 5
constexpr uint16_t kLeatherCap = 401;
constexpr uint16_t kWardensHelm = 410;
constexpr uint16_t kCampKit = 7101;
constexpr uint16_t kHomingDraught = 9204;
constexpr uint16_t kBow = 1301;
constexpr uint16_t kArrows = 1801;
/// The four pieces of set 1, by their slots.
constexpr std::pair<uint16_t, size_t> kSetPieces[] = {
    {410, EquipSlot::kHead}, {310, EquipSlot::kBody}, {510, EquipSlot::kHands}, {610, EquipSlot::kFeet}};

class InventoryWindow : public test::ItemReplyTest
{
protected:
    InventoryWindow() : ItemReplyTest("")
    {
        LoadSampleTables();
        BecomeHumanWarrior();
        game.status.character.gold = 1234567;
        window = std::make_unique<CInvenSkillDlg>(0);
        // The window stands away from the origin, so the default mouse position of Frame, (0, 0),
        // lies outside it.
        window->SetPosition(500, 100);
        window->Show(true);
        Frame();
    }

    // The window is destroyed before the message boxes and the icon cache that it works with are
    // emptied.
    ~InventoryWindow() override
    {
        window.reset();
        CMessageBoxMgr::GetInstance().Shutdown();
        CItemIconCache::GetInstance().Clear();
    }

    // Runs one frame of input. The input is sampled before the windows look at it, and the message
    // boxes are updated last. Called without arguments it releases every key and moves the mouse
    // off the window, which is enough to let a waiting answer take effect.
    void Frame(int x = 0, int y = 0, std::initializer_list<int> keys = {})
    {
        SampleInput(x, y, keys);
        UpdateWindows();
        CMessageBoxMgr::GetInstance().Update();
    }

    /// A click at a point of the window: the button goes down in the second frame, with the extra keys held.
    void ClickAt(int x, int y, std::initializer_list<int> extra = {}, int button = VK_LBUTTON)
    {
        const int screenX = window->GetX() + x;
        const int screenY = window->GetY() + y;
        Frame(screenX, screenY, extra);
        // An initializer list cannot be joined with the button at run time, so the two cases are
        // written out. Only the first extra key is held together with the button; pass one at
        // most.
        if (extra.size() == 0)
            Frame(screenX, screenY, {button});
        else
            Frame(screenX, screenY, {*extra.begin(), button});
        // The button is up again in this third frame, which completes the click and leaves the
        // next one a fresh press.
        Frame(screenX, screenY, extra);
    }

    /// The middle of an inventory cell, window-relative.
    static POINT Cell(int column, int line) { return {38 + 26 * column + 13, 290 + 26 * line + 13}; }
    // Cell (3, 2) has its middle at 38 + 78 + 13 = 129 and 290 + 52 + 13 = 355 within the window;
    // with the window at (500, 100) the mouse goes to (629, 455).
    void ClickCell(int column, int line, std::initializer_list<int> extra = {}, int button = VK_LBUTTON)
    {
        const POINT at = Cell(column, line);
        ClickAt(at.x, at.y, extra, button);
    }

    // Flushes the link first, so that requests still under way are counted. The server keeps what
    // it received, so a later call in the same test returns the earlier requests too, and the
    // sizes checked are totals since the test began.
    std::vector<standin::Request> Sent(Command command)
    {
        test::FlushGameLink(server);
        return server.Requests(command);
    }

    // Sends the body of the take request back as its reply, which means that the server agrees to
    // the move exactly as it was asked for.
    void Reply17(const standin::Request& request)
    {
        // The link lets the next move go once the reply has come, as it does for a reply that arrives.
        CClientSocket::ReleaseCommand(Command::CharTakeItem);
        ParseCharTakeItem(link, Packet(Command::CharTakeItem, CByteWriter().Bytes(request.Body())));
    }

    /// The war notice: the player has joined the war of that kind (1 the castle war, 2 the siege).
    void JoinWar(uint8_t kind)
    {
        const Bytes notice = Packet(Command::CharCastleNotice, CByteWriter().U32(kOwnId).U8(kind).U8(1));
        ParseCharCastleNotice(link, notice);
    }

    static std::string BoxText() { return test::WorldWindowBoxes::BoxText(); }
    static std::string Squeezed(std::string_view text) { return test::Squeezed(text); }
    static void CloseBoxes() { CMessageBoxMgr::GetInstance().RemoveAll(true); }

    CManualClock clock;
    std::unique_ptr<CInvenSkillDlg> window;
};

TEST_F(InventoryWindow, ItemsLieInTheirCellsAndAClickPicksOneUpAndPutsItBackWithoutARequest)
{
    CSlotItem* potion = Put(kPotion, Bag(0, 0), 5);
    Put(kShirt, Bag(2, 0));
    Put(kSword, Bag(5, 1));
    Put(kSword, Bag(0, 0, 1));
    Frame();
    ASSERT_NE(window->GetEquipPanel(), nullptr);
    EXPECT_EQ(window->GetShownTab(), 0);
    // The spare width is 26 - 24 - 1 = 1, and half of it is 0 in whole numbers, so the icon starts
    // right at the cell's left edge, 38 pixels into the window.
    EXPECT_EQ(potion->x, window->GetX() + 38 + (26 - 24 - 1) / 2) << "centred in its cell";
    EXPECT_EQ(window->GetEquipPanel()->GetCurrentTab(), 0);
    CaptureGUI("inventory_items");

    // Picking up is a local matter: the item leaves the grid for the cursor, and the server hears
    // of it only when it is dropped somewhere else.
    ClickCell(0, 0);
    EXPECT_EQ(game.GetPickedItem(), potion) << "held, out of the grid";
    EXPECT_FALSE(game.status.IsInInventory(potion));
    ClickCell(0, 0);
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    EXPECT_TRUE(game.status.IsInInventory(potion));
    EXPECT_TRUE(Sent(Command::CharTakeItem).empty());
    EXPECT_TRUE(Sent(Command::CharSplitItem).empty());
}

TEST_F(InventoryWindow, ADropOnAFreeCellAsksTheServerAndItsReplyMovesTheItem)
{
    CSlotItem* shirt = Put(kShirt, Bag(0, 0));
    ClickCell(0, 0);
    ASSERT_EQ(game.GetPickedItem(), shirt);
    // The highlight of the held footprint is drawn over the grid.
    const POINT target = Cell(3, 2);
    // This frame only hovers, so the picture shows the item still held over the cell where the
    // next click drops it.
    Frame(window->GetX() + target.x, window->GetY() + target.y);
    CaptureGUI("inventory_held_item");
    ClickCell(3, 2);
    const std::vector<standin::Request> takes = Sent(Command::CharTakeItem);
    ASSERT_EQ(takes.size(), 1u);
    CByteReader in = takes[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), Bag(0, 0).word);
    EXPECT_EQ(in.U16(), Bag(3, 2).word);
    // Until this reply the move is only a wish; the checks below see the item in its new cell and
    // the cursor empty.
    Reply17(takes[0]);
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    EXPECT_EQ(game.status.FindInventoryItemByPos(Bag(3, 2)), shirt);
}

TEST_F(InventoryWindow, WhileARenameWaitsForItsReplyTheGridTakesNoClicks)
{
    CSlotItem* potion = Put(kPotion, Bag(0, 0), 5);
    CSlotItem* renameItem = Put(kShirt, Bag(2, 0));
    // Cursor slot 2 is the place of the held item, so Put makes the sword the picked item without
    // a click.
    CSlotItem* held = Put(kSword, ItemPos::Slot(Kind::Cursor, 2));
    game.pending.renameItem = CSlotRef(renameItem);
    ClickCell(5, 0);
    EXPECT_EQ(game.GetPickedItem(), held) << "not dropped";
    EXPECT_TRUE(Sent(Command::CharTakeItem).empty());
    // Empties the cursor, so that the next click tries a pick-up and not a drop: the pending
    // rename has to block both.
    game.SetPickedItem(nullptr, false);
    ClickCell(0, 0);
    EXPECT_EQ(game.GetPickedItem(), nullptr) << "not picked up";

    // The reply frees the grid, whatever the byte that it carries.
    ASSERT_TRUE(
        ParseCharChangeName(link, Packet(Command::CharChangeName, CByteWriter().FixedText("Me", 24).U8(1).U16(0))));
    ClickCell(0, 0);
    EXPECT_EQ(game.GetPickedItem(), potion);
}

TEST_F(InventoryWindow, ShiftSplitsAStackAndTheRestMergesBackOnItsOwnCell)
{
    CSlotItem* stack = Put(kPotion, Bag(1, 1), 10);
    ClickCell(1, 1, {VK_SHIFT});
    ASSERT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 1u) << "the split question";
    CInvenItemCtrl& panel = *window->GetEquipPanel();
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    // The count and the answer are written as the split question would leave them. The frame that
    // follows takes 3 of the 10 onto the cursor and leaves 7.
    panel.SplitCount() = 3;
    panel.SplitAnswer() = 0x08;
    Frame();
    ASSERT_NE(game.GetPickedItem(), nullptr);
    EXPECT_EQ(game.GetPickedItem()->GetCount(), 3);
    EXPECT_EQ(stack->GetCount(), 7) << "the source keeps the rest";

    // Back onto its own cell: merged, no request.
    ClickCell(1, 1);
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    EXPECT_EQ(stack->GetCount(), 10);
    EXPECT_TRUE(Sent(Command::CharSplitItem).empty());

    // A split onto a free cell sends request 63.
    ClickCell(1, 1, {VK_SHIFT});
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    // The stack is whole again at 10, so the same split can be made once more, this time for a
    // drop elsewhere.
    panel.SplitCount() = 3;
    panel.SplitAnswer() = 0x08;
    Frame();
    ClickCell(4, 4);
    const std::vector<standin::Request> splits = Sent(Command::CharSplitItem);
    ASSERT_EQ(splits.size(), 1u);
    CByteReader in = splits[0].Reader();
    in.U32();
    EXPECT_EQ(in.U16(), Bag(1, 1).word);
    // The request names the cell of the source stack, the target cell and the number split off;
    // the cursor does not appear in it.
    EXPECT_EQ(in.U16(), Bag(4, 4).word);
    EXPECT_EQ(in.U8(), 3);
}

TEST_F(InventoryWindow, AStackMergesOnlyWhenDroppedOnTheTargetsTopLeftCell)
{
    Put(kSword, Bag(5, 0));
    CSlotItem* target = Put(kPotion, Bag(0, 0), 10);
    // The two stacks hold 10 and 5, together 15 and below the limit of 20, so the whole held stack
    // fits.
    CSlotItem* held = Put(kPotion, ItemPos::Slot(Kind::Cursor, 2), 5);
    (void)held;
    ClickCell(0, 0);
    const std::vector<standin::Request> takes = Sent(Command::CharTakeItem);
    ASSERT_EQ(takes.size(), 1u) << "a merge is a take onto the stack";
    CByteReader in = takes[0].Reader();
    in.U32();
    in.U16();
    EXPECT_EQ(in.U16(), target->GetPos().word);
    // The count in the request is what is held, 5, and not the sum of the two stacks.
    EXPECT_EQ(in.U8(), 5);
}

TEST_F(InventoryWindow, AnItemGoesToAnotherTabUnderABlueFootprintAndARedOneRefuses)
{
    CSlotItem* shirt = Put(kShirt, Bag(0, 0));
    // The swords stand side by side in columns 2 and 3 of the second tab, so the 2 x 2 shirt
    // dropped at (2, 0) would cover both.
    Put(kSword, Bag(2, 0, 1));
    Put(kSword, Bag(3, 0, 1));
    ClickCell(0, 0);
    ASSERT_EQ(game.GetPickedItem(), shirt);
    // The tab boxes lie on the panel, 36 pixels below the window's top.
    gui.Click(window->GetX() + 193 + 5, window->GetY() + 36 + 290 + 5);
    Frame();
    ASSERT_EQ(window->GetEquipPanel()->GetCurrentTab(), 1);

    // Hovers over a cell and returns the red and blue parts of one pixel of the footprint. The
    // mouse is 13 pixels into the cell, so 20 more reach 7 pixels into the next cell to the right
    // and below.
    const auto shade = [&](int column, int line, const char* name) {
        const POINT at = Cell(column, line);
        Frame(window->GetX() + at.x, window->GetY() + at.y);
        const Image frame = CaptureGUI(name);
        // Inside the footprint's second cell, away from the held icon drawn at the cursor.
        const uint32_t pixel = frame.At(window->GetX() + at.x + 20, window->GetY() + at.y + 20);
        return std::pair(static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel & 0xFF));
    };
    const auto [redOverBoth, blueOverBoth] = shade(2, 0, "inventory_tab_refused");
    EXPECT_GT(redOverBoth, blueOverBoth + 40) << "two swords under the shirt";
    const auto [redFree, blueFree] = shade(0, 3, "inventory_tab_free");
    EXPECT_GT(blueFree, redFree + 40);

    ClickCell(0, 3);
    const std::vector<standin::Request> takes = Sent(Command::CharTakeItem);
    ASSERT_EQ(takes.size(), 1u);
    CByteReader in = takes[0].Reader();
    in.U32();
    EXPECT_EQ(in.U16(), Bag(0, 0).word);
    // The third argument of Bag is the tab, so the target is the second tab although the item came
    // from the first.
    EXPECT_EQ(in.U16(), Bag(0, 3, 1).word);
    Reply17(takes[0]);
    EXPECT_EQ(game.status.FindInventoryItemByPos(Bag(0, 3, 1)), shirt);
    EXPECT_EQ(game.status.FindInventoryItemByPos(Bag(0, 0)), nullptr);
}

TEST_F(InventoryWindow, EquippingSendsATakeAndTakingOffChangesNothingUntilTheRequestGoesOut)
{
    CSlotItem* shirt = Put(kShirt, Bag(0, 0));
    ClickCell(0, 0);
    ASSERT_EQ(game.GetPickedItem(), shirt);
    ClickAt(120, 170); // the body area
    std::vector<standin::Request> takes = Sent(Command::CharTakeItem);
    ASSERT_EQ(takes.size(), 1u);
    CByteReader in = takes[0].Reader();
    in.U32();
    in.U16();
    EXPECT_EQ(in.U16(), ItemPos::Slot(Kind::Equipment, EquipSlot::kShirt).word);
    Reply17(takes[0]);
    EXPECT_EQ(game.status.GetEquipItem(EquipSlot::kShirt), shirt);
    Frame();
    CaptureGUI("inventory_equipped");

    // While another move waits, taking it off is refused and the slot keeps the item.
    network.itemMoveMark = true;
    ClickAt(120, 170);
    EXPECT_EQ(game.status.GetEquipItem(EquipSlot::kShirt), shirt);
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    network.itemMoveMark = false;
    ClickAt(120, 170);
    // One request put the shirt on and one takes it off, so the refused click in between sent
    // nothing. The shirt is on the cursor as soon as the second request is out, without waiting
    // for a reply.
    EXPECT_EQ(Sent(Command::CharTakeItem).size(), 2u);
    EXPECT_EQ(game.GetPickedItem(), shirt);
    EXPECT_EQ(game.status.GetEquipItem(EquipSlot::kShirt), nullptr);
}

TEST_F(InventoryWindow, APortalAndAHomingDraughtGoOutWhenTheirFifteenSecondsAreOver)
{
    CSlotItem* portal = Put(kTownPortal, Bag(0, 0), 2);
    CSlotItem* draught = Put(kHomingDraught, Bag(1, 0), 3);
    CInvenItemCtrl& panel = *window->GetEquipPanel();
    // Tells whether the newest use request is for this item. The reads are joined by &&, which
    // works from left to right, so the reader meets the fields in packet order: the own id twice,
    // then the item's position.
    const auto used = [&](const CSlotItem& item) {
        const std::vector<standin::Request> uses = Sent(Command::CharUseItem);
        if (uses.empty())
            return false;
        CByteReader in = uses.back().Reader();
        return in.U32() == kOwnId && in.U32() == kOwnId && in.U16() == item.GetPos().word;
    };

    EXPECT_TRUE(panel.UseItem(*portal));
    EXPECT_EQ(game.countdowns.delayedUse, 15000);
    // 7499 steps of 2 ms make 14998 of the 15000, so the request must still be held back; the
    // single step after it uses up the last 2.
    game.UpdateCountdowns(7499); // two milliseconds each
    EXPECT_TRUE(Sent(Command::CharUseItem).empty());
    game.UpdateCountdowns(1);
    EXPECT_TRUE(used(*portal));
    EXPECT_EQ(socket.GetStatus(), ClientStatus::UseItem);

    // Ends the wait of the first use by hand, since no reply comes in this test; the draught then
    // starts from an idle client.
    CClientSocket::ReleaseCommand(Command::CharUseItem);
    socket.SetStatus(ClientStatus::Idle);
    EXPECT_TRUE(panel.UseItem(*draught));
    EXPECT_EQ(game.countdowns.delayedUse, 0);
    EXPECT_EQ(game.countdowns.delayedUseAlt, 15000) << "a homing draught runs on the second countdown";
    game.UpdateCountdowns(7500);
    EXPECT_TRUE(used(*draught));
    // The portal's request and the draught's, one each: a countdown that has run out does not send
    // again.
    EXPECT_EQ(Sent(Command::CharUseItem).size(), 2u);
}

TEST_F(InventoryWindow, AGemQuestionLooksItsTargetUpAgainWhenAnswered)
{
    CInvenItemCtrl& panel = *window->GetEquipPanel();
    CSlotItem* sword = Put(kSword, Bag(0, 0));
    Put(kRuby, Bag(3, 0));
    ClickCell(3, 0);
    ASSERT_NE(game.GetPickedItem(), nullptr);
    // The position is noted while the gem is on the cursor, because the request has to name it
    // there.
    const ItemPosWord gem = game.GetPickedItem()->GetPos().word;

    // The target is named by serial and cell, not by pointer, so the panel can find out later
    // whether it still exists.
    ASSERT_TRUE(panel.DropOnInventoryItem(sword->GetSerial(), Bag(0, 0)));
    EXPECT_EQ(BoxText(), Squeezed(TableText(636)));
    CloseBoxes();
    // A reply takes the sword away while the question is open: the answer sends nothing.
    game.status.RemoveInventoryItem(sword);
    panel.GemAnswer() = 0x08;
    Frame();
    // The answer is cleared even though its target is gone; otherwise it would be taken for the
    // answer to the next question.
    EXPECT_EQ(panel.GemAnswer(), 0);
    EXPECT_TRUE(Sent(Command::CharInstallGem).empty());

    // The ruby is still held, so a new sword in the same cell is enough to ask again. The old
    // pointer must not be used after the removal above.
    sword = Put(kSword, Bag(0, 0));
    ASSERT_TRUE(panel.DropOnInventoryItem(sword->GetSerial(), Bag(0, 0)));
    CloseBoxes();
    panel.GemAnswer() = 0x08;
    Frame();
    const std::vector<standin::Request> gems = Sent(Command::CharInstallGem);
    ASSERT_EQ(gems.size(), 1u);
    CByteReader in = gems[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), Bag(0, 0).word);
    EXPECT_EQ(in.U16(), gem);
}

TEST_F(InventoryWindow, ACombinationGoesOutAtMostOnceInFourSecondsAndTheHeldItemStaysHeld)
{
    // Two draughts of healing and one of mana make a homing draught.
    CInvenItemCtrl& panel = *window->GetEquipPanel();
    const CSlotItem* mana = Put(kManaDraught, Bag(0, 0), 1);
    // Held are two draughts of healing, and the one of mana lies in the bag: just what the recipe
    // asks for.
    const CSlotItem* held = Put(kPotion, ItemPos::Slot(Kind::Cursor, 2), 2);
    EXPECT_TRUE(panel.DropOnInventoryItem(mana->GetSerial(), Bag(0, 0)));
    EXPECT_EQ(socket.GetStatus(), ClientStatus::MoveItem);
    // The manual clock stands still unless it is advanced, so the limit can be tested to the
    // millisecond: refused after 3999, allowed at 4000.
    clock.Advance(3999);
    EXPECT_FALSE(panel.DropOnInventoryItem(mana->GetSerial(), Bag(0, 0)));
    EXPECT_EQ(game.GetPickedItem(), held);
    clock.Advance(1);
    EXPECT_TRUE(panel.DropOnInventoryItem(mana->GetSerial(), Bag(0, 0)));

    const std::vector<standin::Request> sent = Sent(Command::CharItemCompound);
    // Three tries and two requests: the refused one left nothing behind that goes out later.
    ASSERT_EQ(sent.size(), 2u);
    CByteReader in = sent[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), ItemPos::Slot(Kind::Cursor, 2).word);
    EXPECT_EQ(in.U16(), Bag(0, 0).word);
    EXPECT_EQ(in.U8(), 2);
}

TEST_F(InventoryWindow, ARuneOnAnEquippedItemIsRefusedBelowItsLevelAndOtherwiseAskedAndSent)
{
    CInvenItemCtrl& panel = *window->GetEquipPanel();
    Put(kSword, ItemPos::Slot(Kind::Equipment, EquipSlot::kMainHand));
    Put(kRune, Bag(4, 0));
    ClickCell(4, 0);
    ASSERT_NE(game.GetPickedItem(), nullptr);
    const ItemPosWord rune = game.GetPickedItem()->GetPos().word;

    game.status.character.profile.level = 3;
    EXPECT_TRUE(panel.EquipHeldItem(EquipSlot::kMainHand));
    EXPECT_EQ(BoxText(), Squeezed(FormatTableText(3559, TableText(3558), 5) + TableText(3560)));
    CloseBoxes();
    Frame();
    EXPECT_TRUE(Sent(Command::CharRuneSocket).empty()) << "a refusal asks nothing";

    // The rune is still held after the refusal, so raising the level is all it takes to get the
    // question.
    game.status.character.profile.level = 10;
    EXPECT_TRUE(panel.EquipHeldItem(EquipSlot::kMainHand));
    EXPECT_EQ(BoxText(), Squeezed(FormatTableText(3559, TableText(3558), 5)));
    CloseBoxes();
    panel.RuneInstallAnswer() = 0x08;
    Frame();
    const std::vector<standin::Request> runes = Sent(Command::CharRuneSocket);
    ASSERT_EQ(runes.size(), 1u);
    CByteReader in = runes[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), ItemPos::Slot(Kind::Equipment, EquipSlot::kMainHand).word);
    EXPECT_EQ(in.U16(), rune);
    EXPECT_EQ(in.U8(), 2) << "install";
}

TEST_F(InventoryWindow, ReplacingAWornSetPieceAsksFirstAndSwapsOnlyWhileAnItemIsHeld)
{
    game.status.character.stats.attributes = {40, 40, 40, 40, 40};
    game.status.UpdateStatus();
    CInvenItemCtrl& panel = *window->GetEquipPanel();
    CSlotItem* piece = Put(kWardensHelm, ItemPos::Slot(Kind::Equipment, EquipSlot::kHead));
    // The grade kind on the item itself makes it a set piece; it is set before the cap is offered,
    // because the question depends on it.
    piece->GetItem().AsEquipment()->SetGradeKind(GradeKind::SetPiece);
    Put(kLeatherCap, Bag(0, 0));
    ClickCell(0, 0);
    ASSERT_NE(game.GetPickedItem(), nullptr);

    EXPECT_TRUE(panel.EquipHeldItem(EquipSlot::kHead));
    EXPECT_EQ(BoxText(), Squeezed(TableText(641)));
    CloseBoxes();
    // The cap goes back to its cell before the answer: yes sends nothing.
    ClickCell(0, 0);
    ASSERT_EQ(game.GetPickedItem(), nullptr);
    panel.SetAnswer() = 0x08;
    Frame();
    EXPECT_TRUE(Sent(Command::CharSwapItem).empty());

    // Now the cap stays on the cursor from the question to the answer, and the same yes sends the
    // swap.
    ClickCell(0, 0);
    EXPECT_TRUE(panel.EquipHeldItem(EquipSlot::kHead));
    CloseBoxes();
    panel.SetAnswer() = 0x08;
    Frame();
    const std::vector<standin::Request> swaps = Sent(Command::CharSwapItem);
    ASSERT_EQ(swaps.size(), 1u);
    CByteReader in = swaps[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    in.U16();
    EXPECT_EQ(in.U16(), ItemPos::Slot(Kind::Equipment, EquipSlot::kHead).word);
}

TEST_F(InventoryWindow, ACampKitIsRefusedOutsideItsWarItsZoneItsRanksAndGoodGround)
{
    CInvenItemCtrl& panel = *window->GetEquipPanel();
    CSlotItem* kit = Put(kCampKit, Bag(0, 0));
    // Only the record of the castle war, index 0, is filled; the state is the one field that
    // changes between steps.
    const auto war = [](uint8_t state) {
        std::array<WarRecord, kWarKindCount> records{};
        records[0] = {true, state, 1, 600};
        CWarState::GetInstance().Update(1, records);
    };
    struct Step
    {
        uint8_t warState;
        int32_t zone;
        int text;
    };
    // Each line mends the refusal of the one before; the ground check comes last. Joining the siege is not joining
    // the castle war.
    JoinWar(2);
    // State 2 is refused first, then zone 7 with the state mended to 3, then the player who has
    // joined only the siege although state and zone are right.
    const Step kSteps[] = {{2, 8, 4062}, {3, 7, 3579}, {3, 8, 4057}};
    for (const Step& step : kSteps)
    {
        war(step.warState);
        network.zone.zone = step.zone;
        EXPECT_FALSE(panel.UseItem(*kit)) << step.text;
        EXPECT_EQ(BoxText(), Squeezed(TableText(step.text)));
        CloseBoxes();
    }
    JoinWar(1);
    EXPECT_FALSE(panel.UseItem(*kit)) << "no camp stands in the air or on nothing";
    // Which of the three ground texts appears depends on the spot where the character stands, so
    // any of them will do.
    const std::string ground = BoxText();
    EXPECT_TRUE(ground == Squeezed(TableText(3026)) || ground == Squeezed(TableText(3027)) ||
                ground == Squeezed(TableText(3028)))
        << ground;
    CloseBoxes();
    EXPECT_EQ(game.pending.useItem[0].Get(), nullptr) << "nothing waits for an answer";
    // The war state is a process-wide instance and would otherwise carry its records into the next
    // test.
    CWarState::DestroyInstance();
}

TEST_F(InventoryWindow, ASiegeItemServesDuringTheSiegeOnlyThoseWhoJoinedIt)
{
    // Its war mark 2 lets it serve outside the siege as well.
    const sample::CGameTableSet tables(
        R"(item 4502 "Siege Draught" type=POTION flags=usable,quick,stack count=1,20 skill=0x2001 war=2)");
    CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
    CSlotItem* draught = Put(4502, Bag(0, 0), 3);
    CInvenItemCtrl& panel = *window->GetEquipPanel();
    std::array<WarRecord, kWarKindCount> records{};
    // Index 1 is the siege. The assertion below makes sure that this record really counts as siege
    // time, without which the refusals would prove nothing.
    records[1] = {true, 5, 1, 600};
    CWarState::GetInstance().Update(1, records);
    ASSERT_TRUE(CWarState::GetInstance().IsSiegeTime());

    EXPECT_FALSE(panel.UseItem(*draught));
    EXPECT_EQ(Rows().back(), TableText(3872));
    // Kind 1 is the castle war, so the player has joined a war but not the one that is being
    // fought.
    JoinWar(1);
    EXPECT_FALSE(panel.UseItem(*draught)) << "the castle war is another war";
    EXPECT_EQ(Rows().back(), TableText(3872));
    EXPECT_TRUE(Sent(Command::CharUseItem).empty());
    JoinWar(2);
    EXPECT_TRUE(panel.UseItem(*draught));
    EXPECT_EQ(Sent(Command::CharUseItem).size(), 1u);
    CWarState::DestroyInstance();
}

TEST_F(InventoryWindow, TheTabsShowOnePageAtATime)
{
    // Each switch has to hide the page shown before as well as show the new one, so both sides are
    // checked.
    window->ShowTab(2);
    EXPECT_FALSE(window->GetEquipPanel()->IsVisible());
    EXPECT_TRUE(window->GetTab2Panel().IsVisible());
    window->ShowSkillTab();
    EXPECT_TRUE(window->GetSkillPanel().IsVisible());
    EXPECT_FALSE(window->GetTab2Panel().IsVisible());
    window->ShowItemTab();
    EXPECT_TRUE(window->GetEquipPanel()->IsVisible());
    EXPECT_EQ(window->GetShownTab(), 0);
    // Race 7 has no equipment panel, so code that works with any race must expect null from
    // GetEquipPanel.
    const CInvenSkillDlg other(7);
    EXPECT_EQ(other.GetEquipPanel(), nullptr) << "no panel for an unknown race";
}

TEST_F(InventoryWindow, ATwoHandedWeaponShowsItsRedGhostInTheOffHandAndTheOtherSetHidesIt)
{
    CSlotItem* greatsword = Put(kGreatsword, ItemPos::Slot(Kind::Equipment, EquipSlot::kMainHand));
    Frame();
    const Image frame = CaptureGUI("inventory_two_handed");
    // The off hand's box (186, 123, 50, 102) shows the icon again, shaded red.
    const POINT ghost = {window->GetX() + 186 + 25, window->GetY() + 123 + 60};
    const uint32_t pixel = frame.At(ghost.x, ghost.y);
    const uint32_t original = frame.At(window->GetX() + 20 + 25, window->GetY() + 123 + 60);
    // The channels are unsigned, so the margin of 40 is added to the smaller side; a subtraction
    // could wrap round below zero.
    EXPECT_GT((pixel >> 16 & 0xFF), (original >> 16 & 0xFF) + 40) << std::hex << pixel << " " << original;
    EXPECT_LT((pixel >> 8 & 0xFF) + 40, (original >> 8 & 0xFF)) << std::hex << pixel << " " << original;
    // The icon is drawn twice with one item, so its position must end at the main hand, centred in
    // a box 50 wide: an icon 48 wide would start 1 pixel in.
    EXPECT_EQ(greatsword->x,
              window->GetX() + 20 +
                  (50 - (greatsword->GetInfo().iconRect.right - greatsword->GetInfo().iconRect.left)) / 2)
        << "the icon goes back to the main hand's box";

    // With weapon set 1 the set-0 hands are neither drawn nor picked up.
    game.status.weaponSet = 1;
    ClickAt(45, 170);
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    EXPECT_TRUE(Sent(Command::CharTakeItem).empty());
}

TEST_F(InventoryWindow, TheWeaponSetBoxesSwitchTheSetAndTellTheServer)
{
    CSlotItem* sword = Put(kSword, ItemPos::Slot(Kind::Equipment, EquipSlot::kMainHand));
    Frame();
    // The boxes lie on the panel, 36 pixels below the window's top.
    const auto ClickBox = [&](int x, int y) {
        gui.Click(window->GetX() + x + 5, window->GetY() + 36 + y + 5);
        Frame();
    };
    ClickBox(45, 65);
    EXPECT_EQ(game.status.weaponSet, 1);
    std::vector<standin::Request> sent = Sent(Command::CharStatusFlag);
    ASSERT_EQ(sent.size(), 1u);
    // The set is the last byte of the body; the size check keeps the index from running off an
    // empty body, and -1 then fails the comparison.
    EXPECT_EQ(sent[0].Body().size() >= 2 ? sent[0].Body()[sent[0].Body().size() - 1] : -1, 1) << "the set byte";
    // The set-0 sword is no longer drawn nor taken by a click on the main hand.
    ClickAt(45, 170);
    EXPECT_EQ(game.GetPickedItem(), nullptr);

    // The right pair of boxes does the same; a box of the set already worn changes nothing.
    ClickBox(184, 65);
    EXPECT_EQ(game.status.weaponSet, 0);
    ClickBox(18, 65);
    // Three box clicks and two requests: the right box switched from set 1 to 0, and the left one
    // asked for set 0 again.
    EXPECT_EQ(Sent(Command::CharStatusFlag).size(), 2u);
    ClickAt(45, 170);
    EXPECT_EQ(game.GetPickedItem(), sword) << "set 0 again";
}

TEST_F(InventoryWindow, ABowShowsItsGhostOnlyWhileTheOffHandIsEmpty)
{
    Put(kBow, ItemPos::Slot(Kind::Equipment, EquipSlot::kMainHand));
    const auto ghostRed = [&](const char* name) {
        Frame();
        const Image frame = CaptureGUI(name);
        // Below the arrows' icon, where only the ghost's shade can lie.
        const uint32_t pixel = frame.At(window->GetX() + 186 + 25, window->GetY() + 123 + 95);
        const uint32_t bare = frame.At(window->GetX() + 186 + 25, window->GetY() + 250 - 10);
        return (pixel >> 16 & 0xFF) > (bare >> 16 & 0xFF) + 40;
    };
    EXPECT_TRUE(ghostRed("inventory_bow")) << "without arrows the bow takes both hands";
    // With arrows in the off hand the slot is taken, and the bow no longer casts its shade there.
    Put(kArrows, ItemPos::Slot(Kind::Equipment, EquipSlot::kOffHand), 50);
    EXPECT_FALSE(ghostRed("inventory_bow_arrows"));
}

TEST_F(InventoryWindow, AWholeSetThatGivesSkillPointsStaysOnUnlessTheyAreFreeAndAPieceGoesOnlyAfterAYes)
{
    // The set gives 5 skill points when worn whole.
    CItemMgr::GetInstance().SetExtensions(
        sample::TableContents(sample::CGameTableSet("set 1 Vow kinds=6 values=5\n").sets));
    std::vector<CSlotItem*> pieces;
    for (const auto& [prototype, slot] : kSetPieces)
    {
        pieces.push_back(Put(prototype, ItemPos::Slot(Kind::Equipment, static_cast<unsigned>(slot))));
        ASSERT_NE(pieces.back(), nullptr);
        // Each piece has to be marked before UpdateStatus below, which counts the worn set and
        // adds its points.
        pieces.back()->GetItem().AsEquipment()->SetGradeKind(GradeKind::SetPiece);
    }
    game.status.UpdateStatus();
    // Leaves 2 skill points free. Taking a piece off would cost the set's 5, so 5 - 2 = 3 are
    // missing, and that is the figure looked for in the box.
    game.status.learnedSkills.skillPoints = static_cast<uint16_t>(game.status.GetFinalStatus().skillPoint - 2);
    const auto boxText = [] {
        const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
        return box && !box->GetLines().empty() ? box->GetLines().front() : std::string();
    };

    ClickAt(115, 72); // the head
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    EXPECT_NE(boxText().find('3'), std::string::npos) << "text 642 with the shortfall: " << boxText();
    CMessageBoxMgr::GetInstance().RemoveAll(true);

    // With one piece gone the set is no longer whole: the question is asked, and nothing moves before the answer.
    SlotPtr feet = game.status.RemoveItemAtPos(ItemPos::Slot(Kind::Equipment, EquipSlot::kFeet));
    ASSERT_TRUE(feet);
    ClickAt(115, 72);
    EXPECT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 1u) << "text 641";
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    EXPECT_TRUE(Sent(Command::CharTakeItem).empty());
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    CInvenItemCtrl& panel = *window->GetEquipPanel();
    panel.SetAnswer() = 0x08;
    Frame();
    // The head is the first entry of kSetPieces, so pieces[0] is the helm that was clicked.
    EXPECT_EQ(game.GetPickedItem(), pieces[0]);
    EXPECT_EQ(Sent(Command::CharTakeItem).size(), 1u);
    // Clears the cursor, so that the next click is again an attempt to take something off.
    game.SetPickedItem(nullptr, false);

    // A piece that a reply took away while the question was open is not looked for again.
    ClickAt(45, 257); // the hands
    ASSERT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 1u);
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    // Destroys the gloves while the question about them is open. The pointer in pieces is dead
    // from here on, and the panel too must find the slot empty when the yes arrives.
    game.status.RemoveItemAtPos(ItemPos::Slot(Kind::Equipment, EquipSlot::kHands)).reset();
    panel.SetAnswer() = 0x08;
    Frame();
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    // Still the one request for the helm, so the late yes sent nothing.
    EXPECT_EQ(Sent(Command::CharTakeItem).size(), 1u);
}

TEST_F(InventoryWindow, TheSecondRaceHasItsOwnPanelWithoutWeaponSets)
{
    game.status.character.profile.race = 1;
    // The race given to the window selects its panel: for race 1 the human one is null and
    // GetEquipPanel returns the other.
    CInvenSkillDlg ormun(1);
    EXPECT_EQ(ormun.GetHumanPanel(), nullptr);
    ASSERT_NE(ormun.GetOrmunPanel(), nullptr);
    const CEquipPanel& panel = *ormun.GetEquipPanel();
    const DropRect* body = panel.DropAreaAt(ormun.GetX() + 120, ormun.GetY() + 150);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->area, DropArea::Body);
    SlotPtr harness = CSlotItem::CreateFromProtoID(kShellHarness, ItemPos::Slot(Kind::Cursor, 2));
    ASSERT_TRUE(harness);
    // The area under the mouse and the held item together decide the slot, so the harness is made
    // first, in the cursor's slot.
    EXPECT_EQ(panel.SlotOfArea(*body, *harness), EquipSlot::kBody) << "every body item goes to slot 3";
}
} // namespace
