#include "client/game/handlers/ItemHandlers.h"
#include "client/game/process/PickRules.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/ServerProfile.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/Command.h"
#include "tests/client/game/items/ItemReplyTest.h"

namespace
{
using Kind = ContainerKind;

constexpr uint16_t kPotion = 101;
constexpr uint16_t kSword = 102;
constexpr uint16_t kShield = 103;
constexpr uint16_t kGem = 104;
constexpr uint16_t kFineHelm = 105;
constexpr uint16_t kLetter = 106;

// Brings its own small item table, so that the tests do not depend on real game data. The numbers
// in the text must agree with the constants above; the flags, the grade and the tradable mark are
// what the tests rely on.
class ItemMoves : public test::ItemReplyTest
{
protected:
    ItemMoves()
        : ItemReplyTest(R"(
item 101 "Potion" type=POTION flags=usable,quick,stack count=5,99
item 102 "Sword" type=ONEHANDED_SWORD flags=equipment count=50,60
item 103 "Shield" type=SHIELD flags=equipment count=50,60
item 104 "Gem" type=GEM
item 105 "Fine Helm" type=CON_HELM flags=equipment count=50,60 grade=B
item 106 "Letter" type=QUEST_ITEM tradable=0
)")
    {
    }

    void Take(ItemPos source, ItemPos target, uint8_t count, CreatureId who = kOwnId, uint16_t error = 0)
    {
        // Set as if a move were under way, so that a test can see the reply clear it. It is set
        // anew on each call.
        network.itemMoveMark = true;
        ParseCharTakeItem(link, Packet(Command::CharTakeItem,
                                       CByteWriter().U32(who).U16(source.word).U16(target.word).U8(count), error));
    }
};

TEST_F(ItemMoves, AHeldStackMovesAllOrPartOntoAStack)
{
    struct Case
    {
        uint8_t moved;
        uint8_t onTarget;
        int stillHeld; ///< -1 for an empty cursor.
    };
    // With 10 on the target and 5 held, moving 3 gives 13 and leaves 2 on the cursor; moving 5
    // gives 15 and empties it. The packet names Bag(1, 0) as the source, but what moves is the
    // stack on the cursor.
    for (const Case& c : {Case{3, 13, 2}, Case{5, 15, -1}})
    {
        game.status.RemoveItemAtPos(Bag(0, 0));
        Put(kPotion, Bag(0, 0), 10);
        Put(kPotion, ItemPos::Slot(Kind::Cursor, 0), 5);
        Take(Bag(1, 0), Bag(0, 0), c.moved);
        EXPECT_FALSE(network.itemMoveMark);
        ASSERT_TRUE(game.status.FindInventoryItem(Bag(0, 0).Index()));
        // The plus turns the byte into an int, as the stream would print it as a character
        // otherwise.
        EXPECT_EQ(game.status.FindInventoryItem(Bag(0, 0).Index())->GetCount(), c.onTarget) << +c.moved;
        const CSlotItem* held = game.GetPickedItem();
        EXPECT_EQ(held ? held->GetCount() : -1, c.stillHeld) << +c.moved;
        EXPECT_EQ(game.status.GetInventory().GetItems().size(), 1u);
    }
}

TEST_F(ItemMoves, ARefusedTakeNamesTheAccountOnlyWhereTheServerHasTheFeature)
{
    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    boxes.RemoveAll(false);
    Put(kSword, Bag(0, 0));
    Take(Bag(0, 0), Bag(1, 1), 1, kOwnId, 3);
    EXPECT_EQ(boxes.GetCount(), 1u) << "the standard features name the account";
    boxes.RemoveAll(false);

    // Bit 0x8000 of the mask decides whether a refusal with error 3 opens the box. The profile is
    // shared beyond this test, so the old mask is kept and put back at the end.
    const uint32_t standard = GetServerProfile().featureMask;
    GetServerProfile().featureMask = standard & ~0x8000u;
    Take(Bag(0, 0), Bag(1, 1), 1, kOwnId, 3);
    EXPECT_EQ(boxes.GetCount(), 0u);
    GetServerProfile().featureMask = standard;
}

TEST_F(ItemMoves, AMoveIntoStorageFromElsewhereChargesTheFee)
{
    struct Case
    {
        ItemPos source;
        uint32_t goldLeft;
    };
    const ItemPos stored = ItemPos::Cell(Kind::Storage, 2, 2);
    // The fee is 200: from the bag 1000 becomes 800, while a move within the storage costs
    // nothing. The first case comes again at the end to show that the free move did not switch the
    // fee off.
    for (const Case& c : {Case{Bag(3, 3), 800}, Case{ItemPos::Cell(Kind::Storage, 0, 0), 1000}, Case{Bag(3, 3), 800}})
    {
        game.status.character.gold = 1000;
        // The target still holds the sword of the round before, and it has to be empty for the
        // next take.
        if (SlotPtr old = game.status.RemoveItemAtPos(stored))
            old.reset();
        Put(kSword, c.source);
        Take(c.source, stored, 1);
        EXPECT_EQ(game.status.character.gold, c.goldLeft);
        EXPECT_TRUE(game.status.FindStorageItem(stored.Index()));
        EXPECT_FALSE(game.status.GetItemAtPos(c.source));
    }
    // With 100 in the purse the fee of 200 would wrap an unsigned number; the purse must end at 0,
    // and the move still counts.
    game.status.character.gold = 100;
    Put(kShield, Bag(4, 4));
    Take(Bag(4, 4), ItemPos::Cell(Kind::Storage, 5, 5), 1);
    EXPECT_EQ(game.status.character.gold, 0u) << "the fee takes what there is and no more";
}

TEST_F(ItemMoves, ATakeChangesNothingForAnotherCharacterAnErrorOrASlotPastTheLast)
{
    CSlotItem* sword = Put(kSword, Bag(0, 0));
    // Three takes that must fail, each for one reason: another character's id, an error word, and
    // slot 16, where the equipment ends at 15.
    Take(Bag(0, 0), ItemPos::Slot(Kind::Equipment, 3), 1, kOtherId);
    Take(Bag(0, 0), ItemPos::Slot(Kind::Equipment, 3), 1, kOwnId, 2);
    Take(Bag(0, 0), ItemPos::Slot(Kind::Equipment, 16), 1);
    // Take sets the mark each time, so this speaks for the last of the three: even a take to a
    // slot that does not exist ends the wait.
    EXPECT_FALSE(network.itemMoveMark);
    EXPECT_EQ(game.status.FindInventoryItem(Bag(0, 0).Index()), sword);
    EXPECT_FALSE(game.GetPickedItem());
    // The same take without any of the three faults goes through, which shows that nothing else
    // had held the others back.
    Take(Bag(0, 0), ItemPos::Slot(Kind::Equipment, 3), 1);
    EXPECT_EQ(game.status.GetEquipItem(3), sword);
    EXPECT_FALSE(game.status.FindInventoryItem(Bag(0, 0).Index()));
}

TEST_F(ItemMoves, ATakeFromTheWaitingListMovesItsFirstItemIntoTheBag)
{
    // The temporary inventory's click sends the take and leaves the item waiting; the reply moves it.
    const ItemPos waiting = ItemPos::Slot(Kind::Pending, 0);
    for (const uint16_t id : {kPotion, kSword})
    {
        // Both items are given slot 0. Their order in the list, and not their position, tells
        // which is first.
        SlotPtr item = CSlotItem::CreateFromProtoID(id, waiting);
        if (id == kPotion)
            item->SetCount(10);
        game.status.PushPendingItem(std::move(item));
    }
    // The list owns the item; this pointer stays good because the take hands the same object on to
    // the bag.
    const CSlotItem* potion = game.status.GetFirstTempItem();
    socket.SetStatus(ClientStatus::MoveItem);
    Take(waiting, Bag(0, 0), 10);
    EXPECT_EQ(game.status.FindInventoryItem(Bag(0, 0).Index()), potion);
    EXPECT_EQ(potion->GetCount(), 10);
    ASSERT_EQ(game.status.GetPendingItems().size(), 1u) << "only the first item leaves the list";
    EXPECT_EQ(game.status.GetFirstTempItem()->GetProtoID(), kSword);
    EXPECT_EQ(socket.GetStatus(), ClientStatus::Idle) << "world input is free again";

    socket.SetStatus(ClientStatus::MoveItem);
    // Slot 0 is named again, and this time it means the sword, which moved up when the potion
    // left.
    Take(waiting, Bag(2, 0), 1);
    ASSERT_TRUE(game.status.FindInventoryItem(Bag(2, 0).Index()));
    EXPECT_EQ(game.status.FindInventoryItem(Bag(2, 0).Index())->GetProtoID(), kSword);
    EXPECT_TRUE(game.status.GetPendingItems().empty());
    EXPECT_EQ(socket.GetStatus(), ClientStatus::Idle);
    EXPECT_FALSE(game.GetPickedItem());
}

TEST_F(ItemMoves, ASwapThatDisplacesAStallItemWithdrawsItFirst)
{
    CSlotItem* onSale = Put(kSword, Bag(2, 0));
    // The stall gets a copy and the sword itself stays in the bag, so the swap can push out an
    // item that is still on sale.
    game.status.AddStallItem(CSlotItem::CreateCopy(*onSale, ItemPos::Cell(Kind::Stall, 0, 0)), false);
    CSlotItem* held = Put(kShield, ItemPos::Slot(Kind::Cursor, 0));
    const ItemPos cursor = ItemPos::Slot(Kind::Cursor, 0);
    // One packet carries two moves, each as source, target and count: the held shield goes to
    // Bag(2, 0), and the sword lying there goes to the cursor. The shield's source is given as
    // Bag(5, 5), though it is taken from the cursor.
    ParseCharSwapItem(link, Packet(Command::CharSwapItem, CByteWriter()
                                                              .U32(kOwnId)
                                                              .U16(Bag(5, 5).word)
                                                              .U16(Bag(2, 0).word)
                                                              .U8(1)
                                                              .U16(Bag(2, 0).word)
                                                              .U16(cursor.word)
                                                              .U8(1)));
    // The withdrawal names the stall place first and the bag place second. The price is 0 and the
    // last command is 1.
    const standin::Request withdrawal = server.WaitForRequest(Command::CharStallRegisterItem);
    CByteReader in = withdrawal.Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), ItemPos::Slot(Kind::Stall, 0).word);
    EXPECT_EQ(in.U16(), Bag(2, 0).word);
    EXPECT_EQ(in.U8(), 1);
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_EQ(in.U8(), 1) << "the command that withdraws";
    EXPECT_EQ(game.requests.stallRegister, 1);
    EXPECT_EQ(game.status.FindInventoryItem(Bag(2, 0).Index()), held);
    EXPECT_EQ(game.GetPickedItem(), onSale);
}

TEST_F(ItemMoves, PickedUpGoldStopsAtThePurseLimitAndNoticesIt)
{
    struct Case
    {
        uint32_t before;
        uint32_t amount;
        uint32_t after;
    };
    // 3999999000 + 1000 fits and gives 4000000000, which already brings the notice. 0xFFFFFF00 +
    // 0x200 would wrap round to 0x100 and is held at 0xFFFFFFFF.
    for (const Case& c : {Case{3999999000u, 1000, 4000000000u}, Case{0xFFFFFF00u, 0x200, 0xFFFFFFFFu}})
    {
        game.status.character.gold = c.before;
        const size_t rowsBefore = Rows().size();
        ParseCharPickUp(link,
                        Packet(Command::CharPickUp, CByteWriter().U64(7).U32(kOwnId).U32(c.amount).U16(0).U8(1).U8(0)));
        EXPECT_EQ(game.status.character.gold, c.after);
        const std::vector<std::string> rows = Rows();
        ASSERT_EQ(rows.size(), rowsBefore + 2) << "one line of the amount, then one of the limit";
        // The line tells the amount the server sent, 512 in the second case, though only 255 still
        // fitted into the purse.
        EXPECT_EQ(rows[rows.size() - 2], FormatTableText(274, c.amount));
        EXPECT_EQ(rows.back(), FormatTableText(216, std::string("4,294,967,295")));
    }
}

TEST_F(ItemMoves, APickedUpItemJoinsTheInventoryUnlessItsRecordIsDamaged)
{
    const Bytes record = Record(kSword, Bag(1, 1));
    ParseCharPickUp(link, Packet(Command::CharPickUp, CByteWriter()
                                                          .U64(7)
                                                          .U32(kOwnId)
                                                          .U32(static_cast<uint32_t>(record.size()))
                                                          .U16(Bag(1, 1).word)
                                                          .U8(0)
                                                          .U8(1)
                                                          .Bytes(record)));
    ASSERT_TRUE(game.status.FindInventoryItem(Bag(1, 1).Index()));
    EXPECT_EQ(LastRow(), FormatTableText(273, std::string("Sword F")));

    SlotPtr enhanced = CSlotItem::CreateFromProtoID(kSword, Bag(4, 4));
    // The grade kind travels in the record, so the client learns from the packet alone that the
    // name needs the prefix of text 246.
    enhanced->GetItem().AsEquipment()->SetGradeKind(GradeKind::Enhanced);
    const Bytes enhancedRecord = enhanced->GetItem().ToRecord();
    ParseCharPickUp(link, Packet(Command::CharPickUp, CByteWriter()
                                                          .U64(9)
                                                          .U32(kOwnId)
                                                          .U32(static_cast<uint32_t>(enhancedRecord.size()))
                                                          .U16(Bag(4, 4).word)
                                                          .U8(0)
                                                          .U8(1)
                                                          .Bytes(enhancedRecord)));
    EXPECT_EQ(LastRow(), FormatTableText(273, TableText(246) + " Sword F"));

    // A record cut short does not make an item.
    Bytes damaged = Record(kSword, Bag(3, 3));
    // The size announced below is that of the shortened bytes, so the length field is in order and
    // it is the record itself that cannot be read.
    damaged.resize(damaged.size() / 2);
    ParseCharPickUp(link, Packet(Command::CharPickUp, CByteWriter()
                                                          .U64(8)
                                                          .U32(kOwnId)
                                                          .U32(static_cast<uint32_t>(damaged.size()))
                                                          .U16(Bag(3, 3).word)
                                                          .U8(0)
                                                          .U8(1)
                                                          .Bytes(damaged)));
    // The two swords from above and nothing at Bag(3, 3).
    EXPECT_EQ(game.status.GetInventory().GetItems().size(), 2u);
}

TEST_F(ItemMoves, TheVanishingNoticeLetsTheCursorGoOfAHeldInventoryItem)
{
    CSlotItem* held = Put(kPotion, ItemPos::Slot(Kind::Cursor, 0), 4);
    // The item lies on the cursor but remembers a place in the bag. That is where it goes when the
    // cursor lets go of it.
    held->SetItemPos(Bag(0, 0));
    Put(kPotion, Bag(2, 2), 3);
    ParseCharDisappearItem(link,
                           Packet(Command::CharDisappearItem, CByteWriter().Zeros(4).U16(Bag(2, 2).word).U8(0).U8(1)));
    // The notice is about the other stack, at Bag(2, 2), yet the held one is put back as well.
    EXPECT_FALSE(game.GetPickedItem());
    EXPECT_EQ(game.status.FindInventoryItem(Bag(0, 0).Index()), held);
    EXPECT_FALSE(game.status.FindInventoryItem(Bag(2, 2).Index()));
    EXPECT_EQ(LastRow(), FormatTableText(67, std::string("Potion")));
}

TEST_F(ItemMoves, AClickOnTheGroundAsksBeforeDroppingFineEquipmentAndRefusesWhatMayNotChangeHands)
{
    struct Case
    {
        uint16_t prototype;
        GradeKind kind;
        DropAction action;
    };
    // Asking comes from either of two things: a kind of Enhanced or SetPiece, or the item's own
    // grade, as the Fine Helm asks even when plain. A Rolled sword drops without a question, and
    // the letter, a quest item marked tradable=0, is refused.
    const Case kCases[] = {
        {kSword, GradeKind::Plain, DropAction::Drop},
        {kSword, GradeKind::Rolled, DropAction::Drop},
        {kSword, GradeKind::Enhanced, DropAction::AskFirst},
        {kSword, GradeKind::SetPiece, DropAction::AskFirst},
        {kFineHelm, GradeKind::Plain, DropAction::AskFirst},
        {kPotion, GradeKind::Plain, DropAction::Drop},
        {kLetter, GradeKind::Plain, DropAction::RefuseUndroppable},
    };
    for (const Case& c : kCases)
    {
        SlotPtr item = CSlotItem::CreateFromProtoID(c.prototype, ItemPos::Slot(Kind::Cursor, 0));
        ASSERT_TRUE(item);
        // The potion and the letter are not equipment and have no kind to set, so the kind in
        // their rows has no effect.
        if (CEquipment* equipment = item->GetItem().AsEquipment())
            equipment->SetGradeKind(c.kind);
        item->SetItemPos(Bag(1, 1));
        EXPECT_EQ(DecideDrop(DescribeHeldItem(*item)), c.action)
            << c.prototype << " kind " << +static_cast<int>(c.kind);
    }
}

TEST_F(ItemMoves, APickUpRefusedAsUnknownSendsTheInventoryToTheServer)
{
    CSlotItem* potion = Put(kPotion, Bag(1, 0, 2), 7);
    // It is error 4 that makes the client send its inventory, as a run of chat messages.
    ParseCharPickUp(link, Packet(Command::CharPickUp, CByteWriter().U64(0).U32(kOwnId).U32(0).U16(0).U8(1).U8(0), 4));
    EXPECT_EQ(LastRow(), TableText(318));
    // Each tab: its heading and six lines of cells; then one line for each item.
    std::vector<std::pair<std::string, bool>> sent;
    // Four tabs of seven lines and one item make 29 messages. WaitForRequest hands them over one
    // by one, so their order is checked along with their text.
    for (int i = 0; i < 4 * 7 + 1; ++i)
    {
        const standin::Request chat = server.WaitForRequest(Command::CharChat);
        CByteReader in = chat.Reader();
        // Six bytes are passed over, then comes the chat type, 5, one more byte, and the text to
        // the end of the packet.
        in.Skip(6);
        EXPECT_EQ(in.U8(), 5);
        in.Skip(1);
        const ByteView text = in.Rest();
        sent.emplace_back(std::string(text.begin(), text.end()), !text.empty() && text.back() == 0);
    }
    // The heading numbers the tabs from 1, while the positions in Bag count them from 0.
    EXPECT_EQ(sent[0].first, FormatTableText(2774, 1) + std::string(1, '\0'));
    const std::string empty = "0xFEFFFFFFFFFFFFFF ";
    EXPECT_EQ(sent[1].first, empty + empty + empty + empty + empty + empty + std::string(1, '\0'));
    // Two full tabs take 14 messages and the third tab's heading is number 14, so 15 is its first
    // row of cells. The potion is at column 1, so its serial stands in the second of the six
    // cells.
    EXPECT_EQ(sent[2 * 7 + 1].first,
              empty + Format("0x%016llX ", potion->GetSerial()) + empty + empty + empty + empty + std::string(1, '\0'));
    // The item line ends with the count, 7, padded to three places.
    EXPECT_EQ(sent.back().first, Format("ItemUID:0x%016llX / PrototypeID:%6d / ItemPos(2:0x%03X) / NumOrDurability:  7",
                                        potion->GetSerial(), kPotion, Bag(1, 0, 2).Index()));
    EXPECT_FALSE(sent.back().second) << "an item line goes without its closing zero";
}

} // namespace
