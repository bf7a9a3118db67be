/*
 * Checks the readers for item moves, field items, enhancement, shops, exchange, storage and stalls
 * against patterned packets. Many of these replies end in an item record of variable length whose
 * size is sent earlier in the packet, so the tests set that size by hand to match the bytes that
 * remain. Some packets have two forms, chosen by a kind or command byte, and are read once in each
 * form.
 */
#include "client/net/protocol/EnhancePackets.h"
#include "client/net/protocol/ExchangePackets.h"
#include "client/net/protocol/FieldItemPackets.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/net/protocol/ShopPackets.h"
#include "client/net/protocol/StallPackets.h"
#include "client/net/protocol/StoragePackets.h"
#include "tests/client/net/protocol/ReplyCheck.h"

using namespace test;

TEST(Replies, ItemMoves)
{
    CheckReply(ReadCharTakeItem, 21, "12:4 16:2 18:2 20:1",
               FIELDS(r.characterId, r.move.source, r.move.target, r.move.count));
    // A move is 5 bytes, source, target and count, so the second one starts at 16 + 5 = 21.
    CheckReply(ReadCharSwapItem, 26, "12:4 16:2 21:2", FIELDS(r.characterId, r.first.source, r.second.source));
    // The size 0x0E = 14 at 21 covers the new item from 22 to the end at 36.
    CheckReply(ReadCharSplitItem, 36, "12:4 16:2 22:14", FIELDS(r.characterId, r.move.source, r.newItem), {{21, "0E"}});
    CheckReply(ReadCharUseItem, 23, "12:4 16:4 20:2 22:1", FIELDS(r.userId, r.targetId, r.item, r.remainingCount));
    CheckReply(ReadCharQuickSlotMove, 17, "12:2 14:2 16:1", FIELDS(r.source, r.target, r.swapFlag));
    CheckReply(ReadCharDisappearItem, 20, "16:2 18:1 19:1", FIELDS(r.item, r.remainingCount, r.announced),
               {{19, "01"}});
    CheckReply(ReadCharItemGrant, 30, "12:8 20:4 24:2 26:1 29:1",
               FIELDS(r.grantId, r.characterId, r.prototypeId, r.count, r.kind));
}

TEST(Replies, FieldItems)
{
    // The kind byte at 30 is 00 for an item, and the word at 24 is then the item's size, 14. It
    // must not turn up as gold as well.
    const auto item =
        CheckReply(ReadCharPickUp, 46, "12:8 20:4 28:2 31:1 32:14",
                   FIELDS(r.fieldItemId, r.characterId, r.target, r.count, r.item), {{24, "0E000000"}, {30, "00"}});
    EXPECT_EQ(item.gold, 0u);
    // With kind 01 the same word at 24 is the gold, and the item is empty, so the packet ends at
    // 32.
    CheckReply(ReadCharPickUp, 32, "24:4 32:0", FIELDS(r.gold, r.item), {{30, "01"}});
    CheckReply(ReadCharPullDown, 37, "12:4 16:8 35:2", FIELDS(r.characterId, r.dropped.id, r.source));
    CheckReply(ReadCharFieldItemAdd, 35, "16:8 24:4 28:2 30:2 32:2 34:1",
               FIELDS(r.item.id, r.item.prototypeId, r.item.x, r.item.y, r.item.z, r.item.count));
    CheckReply(ReadCharFieldItemRemove, 24, "12:8", FIELDS(r.fieldItemId));
}

TEST(Replies, Enhancement)
{
    // The item size 0x14 is 20, and 23 + 20 = 43.
    CheckReply(ReadCharUpgradeItem, 43, "12:4 16:4 20:1 21:1 23:20",
               FIELDS(r.characterId, r.gold, r.materialsLeft, r.maxDurability, r.item), {{22, "14"}});
    CheckReply(ReadCharInstallGem, 41, "12:4 16:2 18:2 21:20", FIELDS(r.characterId, r.equipment, r.gem, r.item),
               {{20, "14"}});
    // Unlike the gem reply, this one has a byte between the size at 20 and the item at 22.
    CheckReply(ReadCharRuneSocket, 42, "12:4 16:2 18:2 22:20", FIELDS(r.characterId, r.equipment, r.rune, r.item),
               {{20, "14"}});
    CheckReply(ReadCharItemCompound, 38, "12:4 16:2 18:2 20:2 22:1 24:14",
               FIELDS(r.characterId, r.material, r.target, r.materialPrototypeId, r.materialsLeft, r.item),
               {{23, "0E"}});
    // The protection item sits between the size at 20 and the item at 23, so the item cannot be
    // looked for right behind its size.
    CheckReply(ReadCharItemOptionGraft, 43, "16:4 21:2 23:20", FIELDS(r.gold, r.protectionItem, r.item), {{20, "14"}});
    EXPECT_TRUE(ReadCharEnhanceClose(PatternPacket(16)).Succeeded());
    ExpectRefusedWhenCut(ReadCharEnhanceClose, PatternPacket(16));
}

TEST(Replies, ShopsAndExchange)
{
    // The size at 30 is 14, but three more bytes of fields come before the item at 35: 35 + 14 =
    // 49.
    CheckReply(ReadCharTradeItem, 49, "12:4 20:4 24:4 28:2 32:2 34:1 35:14",
               FIELDS(r.characterId, r.gold, r.mileage, r.paymentItem, r.soldItem, r.count, r.boughtItem),
               {{30, "0E00"}});
    CheckReply(ReadCharRepairItem, 22, "12:4 16:4 20:2", FIELDS(r.characterId, r.price, r.item));
    CheckReply(ReadCharRepairAllItem, 20, "12:4 16:4", FIELDS(r.characterId, r.price));
    CheckReply(ReadCharNPCInfo, 33, "16:4 20:4", FIELDS(r.npcId, r.value), {{26, "02"}});
    CheckReply(ReadCharExchangeCmd, 21, "12:4 16:4 20:1", FIELDS(r.senderId, r.partnerId, r.command));
    // As with picking up, byte 22 chooses the form: 00 makes the word at 16 the item's size, 01
    // makes it an amount of gold with no item behind it.
    CheckReply(ReadCharExchangeItem, 38, "20:2 23:1 24:14", FIELDS(r.place, r.count, r.item),
               {{16, "0E000000"}, {22, "00"}});
    CheckReply(ReadCharExchangeItem, 24, "16:4 24:0", FIELDS(r.gold, r.item), {{22, "01"}});
    // The one byte at 20 names both containers.
    const auto transfer =
        CheckReply(ReadCharTransferGold, 21, "12:4 16:4", FIELDS(r.characterId, r.amount), {{20, "92"}});
    EXPECT_EQ(transfer.source, GoldContainer::Purse);
    EXPECT_EQ(transfer.target, GoldContainer::Storage);
}

TEST(Replies, StorageAndStalls)
{
    // The command decides how long the packet must be: 01 is complete at 19 bytes, while 06 also
    // carries gold and a flag up to 24.
    CheckReply(ReadCharDepositCmd, 19, "18:1", FIELDS(r.command), {{18, "01"}});
    CheckReply(ReadCharDepositCmd, 24, "19:4 23:1", FIELDS(r.gold, r.secondFlag), {{18, "06"}});
    // The word at 26 is 0x40000005, from which the tab count and the password flag below are
    // taken. The size 0x1C = 28 follows it at 30, and 34 + 28 = 62.
    const auto storage = CheckReply(ReadCharDepositInfo, 62, "33:1 34:28", FIELDS(r.completesEntry, r.items),
                                    {{26, "050000401C00"}, {33, "00"}});
    EXPECT_EQ(storage.TabCount(), 3);
    EXPECT_TRUE(storage.HasPassword());
    EXPECT_FALSE(storage.HasSecondFlag());

    CheckReply(ReadCharStallOpen, 48, "12:4 16:32", FIELDS(r.characterId, r.title));
    CheckReply(ReadCharStallRegisterItem, 46, "12:4 16:4 20:2 25:4 29:1 30:16",
               FIELDS(r.characterId, r.ownerId, r.move.source, r.price, r.command, r.buyerName));
    CheckReply(ReadCharStallEnter, 20, "12:4 16:4", FIELDS(r.characterId, r.ownerId));
    // The items take 0x1C = 28 bytes from 66, and the count of 2 gives two prices of 4 bytes at 66
    // + 28 = 94.
    CheckReply(ReadCharStallItemInfo, 102, "12:4 16:40 60:1 66:28 94:8",
               FIELDS(r.ownerId, r.customerIds, r.taxPercent, r.items, r.prices), {{61, "1C00000002"}});
    // The size must be compared without overflow: in 32 bits 66 + 0xFFFFFFFF wraps round to 65,
    // which would seem to fit into 102 bytes.
    EXPECT_EQ(ReadCharStallItemInfo(PatternPacket(102, {{61, "FFFFFFFF 00"}})).error, 1);
}
