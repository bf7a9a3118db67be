/*
 * Hands hand-built server replies for item services straight to the client's Parse functions and
 * checks what they leave in the game state. A test first places items with Put, then serialises
 * the item the server would send with Record, wraps the fields in Packet and passes the bytes on.
 * No request is sent beforehand, so marks and states that a request would have left are set by the
 * tests themselves. The expected counts, maxima and days rest on the item table text that the
 * fixture's constructor passes to its base.
 */
#include "client/game/handlers/ItemHandlers.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/Command.h"
#include "tests/client/game/items/ItemReplyTest.h"

namespace
{
using Kind = ContainerKind;

// These numbers must match the item lines in the constructor's table text, since Put and Record
// look prototypes up by them.
constexpr uint16_t kPotion = 101;
constexpr uint16_t kSword = 102;
constexpr uint16_t kGem = 104;
constexpr uint16_t kOre = 105;
constexpr uint16_t kDurabilityStone = 2007;
constexpr uint16_t kGradeStone = 2008;
constexpr uint16_t kTimeDeed = 9201;

class ItemServices : public test::ItemReplyTest
{
protected:
    // The second number of `count` is the maximum: the sword's 60 is what a repair restores and
    // what an untouched maximum reads. The deed's `days=3` is worth 3 * 1440 minutes per use.
    // Changing either number changes the results expected below.
    ItemServices()
        : ItemReplyTest(R"(
item 101 "Potion" type=POTION flags=usable,quick,stack count=5,99
item 102 "Sword" type=ONEHANDED_SWORD flags=equipment count=55,60
item 104 "Gem" type=GEM flags=stack count=1,10
item 105 "Ore" type=ORE flags=stack count=1,10
item 2007 "Durability stone" type=ORE flags=stack count=3,10
item 2008 "Grade stone" type=ORE flags=stack count=3,10
item 9201 "Deed of time" type=CASH_ITEM flags=stack count=1,10 days=3
)")
    {
    }

    static ItemPos Special(SpecialSlot slot) { return CItemContainers::PosOf(slot); }

    // Plays an upgrade reply against whatever lies in the two working slots. The record's length
    // travels in one byte, so a record must stay below 256 bytes.
    void Upgrade(const Bytes& record, uint8_t stonesLeft, uint8_t durability, uint32_t gold = 500)
    {
        // Set before each reply, so that a cleared mark afterwards is the parser's doing and not
        // the initial state.
        game.status.itemServices.upgradePending = true;
        ParseCharUpgradeItem(link, Packet(Command::CharUpgradeItem, CByteWriter()
                                                                        .U32(kOwnId)
                                                                        .U32(gold)
                                                                        .U8(stonesLeft)
                                                                        .U8(durability)
                                                                        .U8(static_cast<uint8_t>(record.size()))
                                                                        .Bytes(record)));
    }

    // Looks the item up afresh at each call, so the checks hold whether a reply changes the item
    // or replaces it. The target slot must hold a piece of equipment when this is called.
    CEquipment& Upgraded() { return *game.status.GetSpecialItem(SpecialSlot::UpgradeTarget)->GetItem().AsEquipment(); }
};

TEST_F(ItemServices, ADurabilityStoneSetsTheNewMaximumAndKeepsTheLowerDurability)
{
    Put(kSword, Special(SpecialSlot::UpgradeTarget), 55);
    Put(kDurabilityStone, Special(SpecialSlot::UpgradeMaterial), 3);
    // The record says 55 of 60, but the durability byte of 40 becomes the new maximum, and the 55
    // is cut down to it. Two stones are left of the three placed.
    Upgrade(Record(kSword, Special(SpecialSlot::UpgradeTarget), 55, 60), 2, 40);
    EXPECT_EQ(Upgraded().GetNumOrDurability(), 40);
    EXPECT_EQ(Upgraded().GetMaxNumOrDurability(), 40);
    EXPECT_EQ(game.status.GetSpecialItem(SpecialSlot::UpgradeMaterial)->GetCount(), 2);
    EXPECT_EQ(game.status.character.gold, 500u);
    EXPECT_FALSE(game.status.itemServices.upgradePending);
}

TEST_F(ItemServices, AGradeStoneMakesTheItemEnhancedFromGradeZero)
{
    Put(kSword, Special(SpecialSlot::UpgradeTarget));
    Put(kGradeStone, Special(SpecialSlot::UpgradeMaterial), 1);
    SlotPtr sent = CSlotItem::CreateFromProtoID(kSword, Special(SpecialSlot::UpgradeTarget));
    // The record deliberately carries a grade value of 4, so the zero expected below cannot have
    // been copied from it.
    sent->GetItem().AsEquipment()->SetGradeKind(static_cast<GradeKind>(2));
    sent->GetItem().AsEquipment()->SetGradeValue(4);
    Upgrade(sent->GetItem().ToRecord(), 0, 0);
    EXPECT_EQ(Upgraded().GetGradeKind(), GradeKind::Enhanced);
    EXPECT_EQ(Upgraded().GetGradeValue(), 0);
    EXPECT_FALSE(game.status.GetSpecialItem(SpecialSlot::UpgradeMaterial)) << "the last stone was used";
}

TEST_F(ItemServices, AFailedUpgradeWithoutValueLeavesTheDurability)
{
    Put(kSword, Special(SpecialSlot::UpgradeTarget));
    Put(kOre, Special(SpecialSlot::UpgradeMaterial), 2);
    // Ore is neither of the two special stones, and a durability byte of 0 leaves the record's 30
    // of 60 as it is. One stone stays behind, which keeps the material slot filled for the second
    // reply; with that slot empty the reply would be passed over.
    Upgrade(Record(kSword, Special(SpecialSlot::UpgradeTarget), 30, 60), 1, 0);
    EXPECT_EQ(Upgraded().GetNumOrDurability(), 30);
    EXPECT_EQ(Upgraded().GetMaxNumOrDurability(), 60);
    // With 20 in the durability byte the maximum drops to 20 and the durability to 1, whatever the
    // record says.
    Upgrade(Record(kSword, Special(SpecialSlot::UpgradeTarget), 30, 60), 1, 20);
    EXPECT_EQ(Upgraded().GetNumOrDurability(), 1) << "a failure with a value leaves one point";
    EXPECT_EQ(Upgraded().GetMaxNumOrDurability(), 20);
}

TEST_F(ItemServices, AnUpgradeReplyWithoutTheWorkingSlotsChangesNothingButTheRequestMark)
{
    // Differs from the 500 that Upgrade sends by default, so a purse taken from the reply would
    // show.
    game.status.character.gold = 900;
    Put(kSword, Special(SpecialSlot::UpgradeTarget));
    // No material was placed, so the parser stops after clearing the mark. The 40 sent here would
    // otherwise turn up as the sword's maximum, which must stay at the table's 60.
    Upgrade(Record(kSword, Special(SpecialSlot::UpgradeTarget)), 0, 40);
    EXPECT_FALSE(game.status.itemServices.upgradePending);
    EXPECT_EQ(game.status.character.gold, 900u);
    EXPECT_EQ(Upgraded().GetMaxNumOrDurability(), 60);
}

TEST_F(ItemServices, ACombinationLeavesTheDisplacedItemHeldWithTheLeftover)
{
    Put(kGem, ItemPos::Slot(Kind::Cursor, 0), 5);
    CSlotItem* ore = Put(kOre, Bag(0, 0), 6);
    const Bytes result = Record(kPotion, Bag(0, 0), 1);
    // Both positions name the ore's cell, where the result is to go. The ore has to leave it, and
    // the fields `kOre` and 2 tell what remains of its stack of six.
    ParseCharItemCompound(link, Packet(Command::CharItemCompound, CByteWriter()
                                                                      .U32(kOwnId)
                                                                      .U16(Bag(0, 0).word)
                                                                      .U16(Bag(0, 0).word)
                                                                      .U16(kOre)
                                                                      .U8(2)
                                                                      .U8(static_cast<uint8_t>(result.size()))
                                                                      .Bytes(result)));
    // Compared by pointer: the very object that lay in the bag is now held, with its count cut
    // from 6 to 2, and the gem that was held has made way for it.
    EXPECT_EQ(game.GetPickedItem(), ore);
    EXPECT_EQ(ore->GetCount(), 2);
    ASSERT_TRUE(game.status.FindInventoryItem(Bag(0, 0).Index()));
    EXPECT_EQ(game.status.FindInventoryItem(Bag(0, 0).Index())->GetProtoID(), kPotion);
}

TEST_F(ItemServices, AGraftRefusedForWantOfProtectionStillHandsBackTheResult)
{
    Put(kSword, Special(SpecialSlot::GraftTarget));
    Put(kSword, Special(SpecialSlot::GraftMaterial));
    // The two swords are placed only once. The second pass therefore starts with an empty target
    // slot and with the first pass's result still lying in the result slot, which the new result
    // has to replace.
    for (const uint16_t error : {0, 5})
    {
        const Bytes result = Record(kSword, Special(SpecialSlot::GraftResult));
        ParseCharItemOptionGraft(
            link,
            Packet(Command::CharItemOptionGraft,
                   CByteWriter().U32(0).U32(300).U8(static_cast<uint8_t>(result.size())).U16(0).Bytes(result), error));
        EXPECT_TRUE(game.status.GetSpecialItem(SpecialSlot::GraftResult));
        EXPECT_FALSE(game.status.GetSpecialItem(SpecialSlot::GraftTarget));
        // Compared with a literal, because Record took its position from the same PosOf; a
        // renumbering of the special slots would go unseen if both sides used it.
        EXPECT_EQ(game.status.GetSpecialItem(SpecialSlot::GraftResult)->GetPos().word, 263);
        // Error 5 differs from success in the verdict alone: the result is handed over and the
        // purse is set to 300 in both cases.
        EXPECT_EQ(game.status.itemServices.graftVerdict, error == 0 ? GraftVerdict::Success : GraftVerdict::Failure);
        EXPECT_EQ(game.status.character.gold, 300u);
    }
}

TEST_F(ItemServices, AServiceThatCostsGoldDoesNotNoticeThePurseLimit)
{
    // The purse is over the notice limit before the service; only a purse that grows to it is noticed.
    struct Case
    {
        uint32_t before;
        uint32_t after;
        // Rows the chat window gains from one service; the upgrade and the graft are counted
        // separately.
        size_t notices;
    };
    // The first purse falls from 4.1 to 4.09 thousand million and stays quiet although it is still
    // above the limit. The second grows from 3.99 to exactly 4 thousand million, which already
    // counts as reaching it.
    for (const Case& c : {Case{4100000000u, 4090000000u, 0}, Case{3990000000u, 4000000000u, 1}})
    {
        game.status.character.gold = c.before;
        size_t rowsBefore = Rows().size();
        // An upgrade leaves the sword and one ore where they are, so both slots are emptied before
        // the next pass fills them again.
        game.status.SetSpecialItem(SpecialSlot::UpgradeTarget, nullptr);
        game.status.SetSpecialItem(SpecialSlot::UpgradeMaterial, nullptr);
        Put(kSword, Special(SpecialSlot::UpgradeTarget));
        Put(kOre, Special(SpecialSlot::UpgradeMaterial), 2);
        Upgrade(Record(kSword, Special(SpecialSlot::UpgradeTarget)), 1, 0, c.after);
        EXPECT_EQ(game.status.character.gold, c.after);
        EXPECT_EQ(Rows().size(), rowsBefore + c.notices) << "upgrade from " << c.before;

        // The upgrade has already moved the purse to `after`. Without going back to `before`, the
        // graft would see no growth and the second case would get no notice.
        game.status.character.gold = c.before;
        rowsBefore = Rows().size();
        Put(kSword, Special(SpecialSlot::GraftTarget));
        Put(kSword, Special(SpecialSlot::GraftMaterial));
        const Bytes result = Record(kSword, Special(SpecialSlot::GraftResult));
        ParseCharItemOptionGraft(
            link,
            Packet(Command::CharItemOptionGraft,
                   CByteWriter().U32(0).U32(c.after).U8(static_cast<uint8_t>(result.size())).U16(0).Bytes(result)));
        EXPECT_EQ(game.status.character.gold, c.after);
        EXPECT_EQ(Rows().size(), rowsBefore + c.notices) << "graft from " << c.before;
        if (c.notices != 0)
        {
            // The notice names the largest 32-bit value as the limit, although it appears from
            // 4,000,000,000 on.
            EXPECT_EQ(Rows().back(), FormatTableText(216, std::string("4,294,967,295")));
        }
    }
}

TEST_F(ItemServices, EveryGraftReplyEndsTheWaitThatHoldsTheWorldsInput)
{
    Put(kSword, Special(SpecialSlot::GraftTarget));
    Put(kSword, Special(SpecialSlot::GraftMaterial));
    CClientSocket& socket = *CClientSocket::GetInstance();
    for (const uint16_t error : {0, 5, 2})
    {
        // Set anew in each pass, since the reply before has already put the socket back to Idle
        // and the check would then prove nothing. Code 0 is a success, 5 the refusal that still
        // gives a result, and 2 stands for other errors.
        socket.SetStatus(ClientStatus::UpgradeItem);
        const Bytes result = Record(kSword, Special(SpecialSlot::GraftResult));
        ParseCharItemOptionGraft(
            link,
            Packet(Command::CharItemOptionGraft,
                   CByteWriter().U32(0).U32(300).U8(static_cast<uint8_t>(result.size())).U16(0).Bytes(result), error));
        EXPECT_EQ(socket.GetStatus(), ClientStatus::Idle) << "error " << error;
    }
}

TEST_F(ItemServices, RepairAllLeavesTheLastSlotBroken)
{
    // Less than the 250 the reply asks for. The reply carries the cost and not the new balance,
    // and 100 - 250 has to stop at zero instead of wrapping round to a huge unsigned sum.
    game.status.character.gold = 100;
    // Put takes a count of 0 as "leave the prototype's own", so a broken sword needs the separate
    // SetCount(0).
    for (const size_t slot : {0, 15})
        Put(kSword, ItemPos::Slot(Kind::Equipment, static_cast<unsigned>(slot)))->SetCount(0);
    ParseCharRepairAllItem(link, Packet(Command::CharRepairAllItem, CByteWriter().U32(kOwnId).U32(250)));
    EXPECT_EQ(game.status.GetEquipItem(0)->GetCount(), 60);
    // Slot 15 is the last equipment slot, and the repair passes it by: its sword stays at 0 while
    // the one in slot 0 returns to 60.
    EXPECT_EQ(game.status.GetEquipItem(15)->GetCount(), 0);
    EXPECT_EQ(game.status.character.gold, 0u);
}

TEST_F(ItemServices, AUseChangesTheCountByTheItemType)
{
    CSlotItem* gem = Put(kGem, Bag(0, 0), 4);
    CSlotItem* potion = Put(kPotion, Bag(1, 0), 4);
    // The second identifier is the player's own in each call; only the first, the user, varies.
    const auto use = [&](CreatureId user, ItemPos pos, uint8_t left) {
        ParseCharUseItem(link,
                         Packet(Command::CharUseItem, CByteWriter().U32(user).U32(kOwnId).U16(pos.word).U8(left)));
    };
    // The reply says three are left, yet a gem keeps its four: this reply does not count down
    // items of that type.
    use(kOwnId, Bag(0, 0), 3);
    EXPECT_EQ(gem->GetCount(), 4);
    // A potion takes over the remaining count even when the user is another character.
    use(kOtherId, Bag(1, 0), 3);
    EXPECT_EQ(potion->GetCount(), 3);
    // Nothing left means that the item goes. The cell is looked up again rather than read through
    // `potion`, whose item the bag no longer holds.
    use(kOwnId, Bag(1, 0), 0);
    EXPECT_FALSE(game.status.FindInventoryItem(Bag(1, 0).Index()));
}

TEST_F(ItemServices, ATimeDeedAddsItsDaysToTheTimedMinutesOfTheEntryAndStartsThem)
{
    game.playTime.premiumMinutes = 90;
    // Marks a request as under way, so that its release can be seen. Even a reply about another
    // character's use releases it, though it adds no time.
    game.requests.cashItem = 1;
    CSlotItem* deed = Put(kTimeDeed, Bag(2, 0), 2);
    const auto use = [&](CreatureId user, uint8_t left) {
        ParseCharUseCashItem(
            link, Packet(Command::CharUseCashItem, CByteWriter().U32(user).U32(kOwnId).U16(Bag(2, 0).word).U8(left)));
    };
    use(kOtherId, 1);
    EXPECT_EQ(game.playTime.premiumMinutes, 90) << "another character's use";
    EXPECT_EQ(game.requests.cashItem, 0);

    use(kOwnId, 1);
    // One deed brings 3 days of 1440 minutes, so 90 becomes 4410, and the second use makes it
    // 8730. The days are added to what is there and do not replace it.
    EXPECT_EQ(game.playTime.premiumMinutes, 90 + 3 * 1440);
    EXPECT_EQ(game.playTime.premiumActive, 1);
    EXPECT_EQ(deed->GetCount(), 1);
    use(kOwnId, 0);
    EXPECT_EQ(game.playTime.premiumMinutes, 90 + 6 * 1440);
    EXPECT_FALSE(game.status.FindInventoryItem(Bag(2, 0).Index()));
}

TEST_F(ItemServices, SellingTheHeldItemFreesItAndLeavesTheOneAtTheSamePlace)
{
    CSlotItem* resting = Put(kSword, Bag(0, 0));
    CSlotItem* held = Put(kSword, ItemPos::Slot(Kind::Cursor, 0));
    // Gives the held sword the same position as the resting one, so the position in the reply fits
    // both and the parser has to choose the held one.
    held->SetItemPos(Bag(0, 0));
    ParseCharTradeItem(
        link, Packet(Command::CharTradeItem,
                     CByteWriter().U32(kOwnId).U32(9).U32(1234).U32(0).U16(0).U16(0).U16(Bag(0, 0).word).U8(1)));
    EXPECT_FALSE(game.GetPickedItem());
    EXPECT_EQ(game.status.FindInventoryItem(Bag(0, 0).Index()), resting);
    EXPECT_EQ(game.status.character.gold, 1234u);
}

TEST_F(ItemServices, AGemReplyReplacesTheEquippedItemAndFreesTheHeldGemButNotPastTheLastSlot)
{
    CSlotItem* old = Put(kSword, ItemPos::Slot(Kind::Equipment, 2));
    Put(kGem, ItemPos::Slot(Kind::Cursor, 0), 1);
    const auto install = [&](ItemPos target) {
        // The record's 33 of 60 differs from the table's 55, so the count shows whether the item
        // in the slot came from the reply.
        const Bytes record = Record(kSword, target, 33, 60);
        ParseCharInstallGem(link, Packet(Command::CharInstallGem, CByteWriter()
                                                                      .U32(kOwnId)
                                                                      .U16(target.word)
                                                                      .U16(0)
                                                                      .U8(static_cast<uint8_t>(record.size()))
                                                                      .Bytes(record)));
    };
    // Slots run from 0 to 15, which makes 16 the first number out of range. This case comes first,
    // while `old` is still in its slot and the gem still held, so both can be checked as
    // untouched.
    install(ItemPos::Slot(Kind::Equipment, 16));
    EXPECT_EQ(game.status.GetEquipItem(2), old);
    EXPECT_TRUE(game.GetPickedItem()) << "a slot past the last changes nothing";
    install(ItemPos::Slot(Kind::Equipment, 2));
    ASSERT_TRUE(game.status.GetEquipItem(2));
    EXPECT_EQ(game.status.GetEquipItem(2)->GetCount(), 33);
    EXPECT_FALSE(game.GetPickedItem());
}

} // namespace
