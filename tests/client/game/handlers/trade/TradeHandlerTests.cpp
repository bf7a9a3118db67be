/*
 * Hands finished server replies about exchanges, gold, storage and stalls straight to their parse
 * functions and checks what each leaves behind. Reply builds the packet, the parser changes the
 * game state, and the test reads that state, the front message box, the chat or the requests the
 * client sent back. Where an answer to the server is expected, Flush comes before Requests.
 * Replies that touch windows run in a second fixture, which builds the game scene around the same
 * player.
 */
#include "client/core/SocialRequestState.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/handlers/BroadcastCache.h"
#include "client/game/handlers/TradeHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/protocol/Command.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/trade/StallDlg.h"
#include "client/ui/trade/StorageDlg.h"
#include "client/ui/trade/StoragePasswordChangeDlg.h"
#include "common/base/ByteReader.h"
#include "tests/client/game/support/PlayerWorldTest.h"
#include "tests/support/Hex.h"

namespace
{
constexpr CreatureId kPartner = 0x00000100;
constexpr CreatureId kCamp = 0x10000400;

class TradeReplies : public test::PlayerWorldTest
{
protected:
    /// A reply of the command with this body and error word.
    static Bytes Reply(Command command, const std::string& body, uint16_t error = 0)
    {
        // The header takes 12 bytes: the command in byte 1, the whole size in bytes 2 and 3, the
        // error word in bytes 8 and 9, low byte first. The size counts the header too, so an
        // exchange reply with two ids and one command byte announces 12 + 9 = 21. In the body
        // text, "00*6" stands for six zero bytes.
        Bytes packet = test::Hex("FF 00 0000 00000000 0000 0000 " + body);
        packet[1] = static_cast<uint8_t>(command);
        packet[2] = static_cast<uint8_t>(packet.size());
        packet[3] = static_cast<uint8_t>(packet.size() >> 8);
        packet[8] = static_cast<uint8_t>(error);
        packet[9] = static_cast<uint8_t>(error >> 8);
        return packet;
    }

    static std::string Id(CreatureId id)
    {
        // Low byte first, as the packets carry it: 0x00000100 gives the bytes 00 01 00 00.
        return test::ToHex(Bytes{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                                 static_cast<uint8_t>(id >> 16), static_cast<uint8_t>(id >> 24)});
    }

    CGameEventHandler link;
};

TEST_F(TradeReplies, AnExchangeInvitationAsksByNameAndARefusalHoldsTheNextOneBack)
{
    AddCharacter(kPartner, "Trader", kOwnNation);
    // The body is the sender's id, the receiver's id and the step of the exchange: 00 invites, 02
    // refuses.
    ParseCharExchangeCmd(link, Reply(Command::CharExchangeCmd, Id(kPartner) + Id(kOwnId) + "00"));
    EXPECT_EQ(FrontBoxText(), "Trader wants to trade with you. Do you agree?");
    EXPECT_EQ(process->exchangePartner, kPartner);
    EXPECT_EQ(process->questions.exchange.other, kPartner);

    ParseCharExchangeCmd(link, Reply(Command::CharExchangeCmd, Id(kPartner) + Id(kOwnId) + "02"));
    // The refusal starts a timer for this partner in the social state, which is what holds back
    // the next invitation.
    EXPECT_TRUE(social.IsTimed(kPartner));
    EXPECT_TRUE(ChatShows("Trader refused to trade."));
}

TEST_F(TradeReplies, GoldMovesBetweenContainersWithoutWrapping)
{
    struct Case
    {
        const char* containers; ///< Source in the low half, target in the high half.
        uint32_t purse, storage, amount;
        uint32_t purseAfter, storageAfter;
    };
    // Container 2 is the purse and 9 the storage, so "92" moves gold from purse to storage. The
    // source stops at 0, yet the target gets the full amount: 300 less 500 leaves 0, and the
    // storage still gains 500. In the last case the purse would pass the 32-bit limit and stays at
    // 0xFFFFFFFF, while the storage pays all of 0x200: 1000 - 512 = 488.
    const Case cases[] = {
        {"92", 300, 0, 500, 0, 500},
        {"29", 0, 100, 500, 500, 0},
        {"29", 0xFFFFFF00, 1000, 0x200, 0xFFFFFFFF, 488},
    };
    for (const Case& c : cases)
    {
        game.status.character.gold = c.purse;
        game.status.storageAccount.gold = c.storage;
        // Only the two low bytes of the amount are written, so a case must stay below 0x10000.
        const std::string amount =
            test::ToHex(Bytes{static_cast<uint8_t>(c.amount), static_cast<uint8_t>(c.amount >> 8), 0, 0});
        // Puts the client into the state of waiting for this reply, so that the return to Idle
        // below can be seen.
        socket.SetStatus(ClientStatus::TransferGold);
        ParseCharTransferGold(link, Reply(Command::CharTransferGold, Id(kOwnId) + amount + c.containers));
        EXPECT_EQ(game.status.character.gold, c.purseAfter) << c.containers;
        EXPECT_EQ(game.status.storageAccount.gold, c.storageAfter) << c.containers;
        EXPECT_EQ(socket.GetStatus(), ClientStatus::Idle) << "the reply ends the wait for it";
    }
}

TEST_F(TradeReplies, GoldFromNowhereIsAnnounced)
{
    game.status.character.gold = 10;
    // E8030000 is 1000 with the low byte first. In "20" the target is 2, the purse, and the source
    // is 0, which is neither purse nor storage, so nothing is taken from anywhere: 10 + 1000 =
    // 1010.
    ParseCharTransferGold(link, Reply(Command::CharTransferGold, Id(kOwnId) + "E8030000 20"));
    EXPECT_EQ(game.status.character.gold, 1010u);
    EXPECT_TRUE(ChatShows("You received 1000 gold."));
}

// The server's refusals of a gold move, the storage and a stall's goods wait for the player's OK: the box has it, and a
// close button, so that it never goes by itself before it was read.
TEST_F(TradeReplies, RefusalsOfGoldStorageAndStallWaitForTheirOk)
{
    struct Case
    {
        bool (*parse)(CGameEventHandler&, PacketBytes);
        Bytes reply;
        const char* text;
    };
    // The error word chooses the text, and its meaning depends on the command: 2 is too much gold
    // for a transfer but an untradable item for a stall.
    const Case cases[] = {
        {ParseCharTransferGold, Reply(Command::CharTransferGold, Id(kOwnId) + "E8030000 29", 2),
         "You cannot move that much gold."},
        {ParseCharDepositCmd, Reply(Command::CharDepositCmd, "00*6 01 00*8", 3), "The storage code is wrong."},
        {ParseCharStallRegisterItem,
         Reply(Command::CharStallRegisterItem, Id(kOwnId) + Id(kOwnId) + "0200 0700 01 64000000 00 00*16", 2),
         "This item cannot be traded."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Without this the box of the case before could still be the front one, and its text and
        // buttons would be compared instead.
        CMessageBoxMgr::GetInstance().RemoveAll(false);
        c.parse(link, c.reply);
        EXPECT_EQ(FrontBoxText(), c.text);
        const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->GetButton(MessageBoxControl::kOk), nullptr);
        EXPECT_NE(box->GetButton(MessageBoxControl::kClose), nullptr);
    }
}

TEST_F(TradeReplies, StorageTabsCostMoreEachAndStopAtFour)
{
    struct Case
    {
        int tabs;
        uint32_t price;
    };
    // The price follows from the tabs owned before the reply. With one tab, 6000000 - 100000
    // leaves 5900000 and the count becomes 2. With four tabs nothing is charged and the count
    // stays.
    for (const Case c : {Case{1, 100000}, Case{2, 1000000}, Case{3, 5000000}, Case{4, 0}})
    {
        game.status.storageAccount.tabCount = c.tabs;
        game.status.character.gold = 6000000;
        ParseCharDepositCmd(link, Reply(Command::CharDepositCmd, "00*6 02 00*8"));
        EXPECT_EQ(game.status.character.gold, 6000000 - c.price) << c.tabs;
        EXPECT_EQ(game.status.storageAccount.tabCount, std::min(c.tabs + 1, 4)) << c.tabs;
    }
    // The fourth tab costs 5000000 and the purse has 100. A plain unsigned subtraction would wrap
    // to a huge sum; the purse must end at 0.
    game.status.storageAccount.tabCount = 3;
    game.status.character.gold = 100;
    ParseCharDepositCmd(link, Reply(Command::CharDepositCmd, "00*6 02 00*8"));
    EXPECT_EQ(game.status.character.gold, 0u) << "the purse stops at 0";
}

TEST_F(TradeReplies, AStallTitleIsKeptAndAnEmptyOneTakesItAndTheBoardAway)
{
    CharData& keeper = AddCharacter(kPartner, "Keeper", kOwnNation);
    // The title field is 32 bytes wide, four letters and 28 zeros here. The kept title ends at the
    // first zero, so it compares equal to the bare word.
    const std::string title = test::ToHex(Bytes{'P', 'o', 't', 's'}) + " 00*28";
    ParseCharStallOpen(link, Reply(Command::CharStallOpen, Id(kPartner) + title));
    EXPECT_EQ(keeper.stallTitle, "Pots");
    // A field of 32 zeros is an empty title, and it is the sign that the stall has closed: the
    // text and the board over the character both go.
    ParseCharStallOpen(link, Reply(Command::CharStallOpen, Id(kPartner) + "00*32"));
    EXPECT_EQ(keeper.stallTitle, "");
    EXPECT_EQ(creatures.GetCreature(kPartner)->GetSignBoard(), nullptr);
}

TEST_F(TradeReplies, EnteringACampShopIsNotEnteringAPlayersStall)
{
    ParseCharStallEnter(link, Reply(Command::CharStallEnter, Id(kOwnId) + Id(kCamp)));
    EXPECT_TRUE(game.requests.insideStall);
}
} // namespace

namespace
{
TEST_F(TradeReplies, ThePartnersOfferChangesItemByItemAndInGold)
{
    // A stack of five draughts in the partner's offer at x 2: container 8, index 2.
    const std::string place = "2800";
    // The record is 14 bytes long (8 + 2 + 2 + 1 + 1), which is the 0E000000 sent as its size
    // below. It repeats the place that stands in the reply, and its last byte is the count.
    const std::string draughts = "0100000000000000 B90B " + place + " 0E 05";
    // The word after the partner's id has two uses: the size of the record when an item is put in,
    // and the sum when gold is offered. The byte after the place says which change is meant, and
    // the byte after that is the count.
    const auto offer = [&](const std::string& sizeOrGold, const std::string& kindAndCount, const std::string& record) {
        ParseCharExchangeItem(
            link, Reply(Command::CharExchangeItem, Id(kPartner) + sizeOrGold + place + kindAndCount + record));
    };
    const auto partnerItem = [&] { return game.status.FindExchangeItem(2, ExchangeSide::Partner); };

    offer("0E000000", "00 05", draughts);
    ASSERT_NE(partnerItem(), nullptr);
    EXPECT_EQ(partnerItem()->GetCount(), 5);
    // The same index on the own side must stay empty, or the partner's goods would show up as the
    // player's.
    EXPECT_EQ(game.status.FindExchangeItem(2, ExchangeSide::Own), nullptr);

    // With a size of 0 there is no record to read, and only the count of the stack already lying
    // there changes, from 5 to 3.
    offer("00000000", "00 03", "");
    EXPECT_EQ(partnerItem()->GetCount(), 3);

    offer("0E000000", "00 05", draughts);
    EXPECT_EQ(game.status.GetExchange(ExchangeSide::Partner).GetItems().size(), 1u) << "the new stack replaces the old";

    // Kind 02 takes the item out of the offer.
    offer("00000000", "02 00", "");
    EXPECT_EQ(partnerItem(), nullptr);

    // Kind 01 sets the gold. 40420F00 is 0x000F4240 with the low byte first, which is 1000000.
    offer("40420F00", "01 00", "");
    EXPECT_EQ(game.status.exchangeGold.partner, 1000000u);
}

TEST_F(TradeReplies, AnInvitationWithoutAGameProcessIsIgnored)
{
    game.DestroyGameProcess();
    // The fixture's pointer would otherwise still point to the process just destroyed.
    process = nullptr;
    AddCharacter(kPartner, "Trader", kOwnNation);
    ParseCharExchangeCmd(link, Reply(Command::CharExchangeCmd, Id(kPartner) + Id(kOwnId) + "00"));
    EXPECT_EQ(FrontBoxText(), "");
}

TEST_F(TradeReplies, ARefusedExchangeStepIsToldInTheChat)
{
    // The step is 00, the same as an invitation, but the error word is looked at first: it yields
    // a chat line and no question box.
    ParseCharExchangeCmd(link, Reply(Command::CharExchangeCmd, Id(kPartner) + Id(kOwnId) + "00", 3));
    EXPECT_TRUE(ChatShows("They are trading with someone else."));
    EXPECT_EQ(FrontBoxText(), "");
}

TEST_F(TradeReplies, AStallItemThatCannotBeCopiedIsWithdrawnAtOnce)
{
    // Nothing is held, so the registered item has nothing to be copied from.
    ParseCharStallRegisterItem(
        link, Reply(Command::CharStallRegisterItem, Id(kOwnId) + Id(kOwnId) + "0200 0700 01 64000000 00 00*16"));
    Flush();
    const auto requests = Requests(Command::CharStallRegisterItem);
    ASSERT_EQ(requests.size(), 1u);
    // The answer repeats the reply field by field, own id 0x42 as 42000000 included, and differs
    // in a single byte: the command before the 16 zeros is 01, which withdraws, in place of 00.
    EXPECT_EQ(requests[0].Body(), test::Hex("42000000 42000000 0200 0700 01 64000000 01 00*16"));
    EXPECT_EQ(game.requests.stallRegister, 0);
}
} // namespace

namespace
{
/// The same, with the in-game scene and its windows built.
class TradeRepliesInScene : public TradeReplies
{
protected:
    // The scene manager is set before the scene is added, and the scene is then looked up through
    // GetGameScene. A constructor cannot use ASSERT, so a scene that was not made stays null and
    // each test checks the pointer first.
    TradeRepliesInScene()
    {
        SetSceneMgr(&scenes);
        scenes.AddScene(std::make_unique<CGameScene>());
        scene = GetGameScene();
        if (scene)
            scene->Create();
    }
    // The windows are torn down while the scene manager is still set. The manager itself is a
    // member and goes after this body, so the global pointer is cleared before it could dangle.
    ~TradeRepliesInScene() override
    {
        if (scene)
            scene->Destroy();
        SetSceneMgr(nullptr);
    }

    CSceneMgr scenes;
    CGameScene* scene = nullptr;
};

TEST_F(TradeRepliesInScene, AnInvitationWhileATradeWindowIsOpenIsRefusedWithoutAsking)
{
    ASSERT_NE(scene, nullptr);
    AddCharacter(kPartner, "Trader", kOwnNation);
    ASSERT_NE(scene->GetWindow<CStorageDlg>(), nullptr);
    // An open storage is enough to count as trading, so no exchange has to be running for the
    // invitation to be turned down.
    scene->GetWindow<CStorageDlg>()->Show(true);
    ParseCharExchangeCmd(link, Reply(Command::CharExchangeCmd, Id(kPartner) + Id(kOwnId) + "00"));
    EXPECT_EQ(FrontBoxText(), "");
    Flush();
    const auto requests = Requests(Command::CharExchangeCmd);
    ASSERT_EQ(requests.size(), 1u);
    // The refusal goes back with the ids the other way round: the own id leads as the sender, the
    // partner follows, and 02 refuses.
    EXPECT_EQ(requests[0].Body(), test::Hex(Id(kOwnId) + Id(kPartner) + "02"));
}

TEST_F(TradeRepliesInScene, EnteringACampShopOpensItBesideTheInventorysItemPage)
{
    ASSERT_NE(scene, nullptr);
    constexpr uint32_t kGuild = 55;
    creatures.AddCreatureData(kCamp, {1000, 0, 1000});
    CharData* camp = creatures.GetCharDataMgr().GetCharData(kCamp);
    ASSERT_NE(camp, nullptr);
    // The camp belongs to a guild through this id, and the table gets a record under the same id,
    // so that the owner can be found.
    camp->standing.guildId = kGuild;
    FullGuildRecord guild{};
    guild.head.id = kGuild;
    guild.head.name.Assign("Oakshield");
    GetGuildTable().AddOrUpdateGuild(guild);
    scene->CreateInventoryWindows();
    CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_NE(inventory, nullptr);
    // Starting on the skill page makes the check for tab 0 below mean something: the reply itself
    // has to switch the inventory back to its items.
    inventory->ShowSkillTab();

    ParseCharStallEnter(link, Reply(Command::CharStallEnter, Id(kOwnId) + Id(kCamp)));
    const CGUIWindow* shop = scene->GetWindow<CCampShopDlg>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_TRUE(inventory->IsVisible());
    EXPECT_EQ(inventory->GetShownTab(), 0);
    // The guild table does not belong to the fixture, so the record would otherwise stay for the
    // tests that follow.
    GetGuildTable().Clear();
}

TEST_F(TradeRepliesInScene, AnAcceptedPasswordHidesTheDialogWithTwoFields)
{
    ASSERT_NE(scene, nullptr);
    CStorageDlg* storage = GetStorageDlg();
    CStoragePasswordChangeDlg* change = GetStoragePasswordChangeDlg();
    ASSERT_TRUE(storage && change);
    // Two rounds, a changed password and then a first one. Both get the same reply; what differs
    // is whether the account had a password when it came.
    for (const bool hadPassword : {true, false})
    {
        // The dialog asks for a first password, or for a change through the storage's password button.
        game.status.storageAccount.hasPassword = false;
        storage->Open();
        ASSERT_TRUE(change->IsVisible());
        change->Get<CGUIEdit>(CStoragePasswordChangeDlg::Control::Second).SetText("cd34");
        game.status.storageAccount.hasPassword = hadPassword;
        ParseCharDepositCmd(link, Reply(Command::CharDepositCmd, "00*6 05 00*8"));
        EXPECT_FALSE(change->IsVisible()) << hadPassword;
        EXPECT_TRUE(game.status.storageAccount.hasPassword);
        if (hadPassword)
        {
            EXPECT_EQ(storage->GetPasswordMode(), CStorageDlg::PasswordMode::None);
        }
    }
    Flush();
    const auto opening = Requests(Command::CharDepositCmd);
    // The single request over both rounds is from the second: a change sends nothing, while a
    // first password is used at once to open the storage.
    ASSERT_EQ(opening.size(), 1u) << "a first password opens the storage with it";
    CByteReader in = opening[0].Reader();
    // After six bytes comes the command, 1 for opening, and then the four letters typed into the
    // second field.
    in.Skip(6);
    EXPECT_EQ(in.U8(), 1);
    EXPECT_EQ(in.FixedText(4), "cd34");
}

TEST_F(TradeRepliesInScene, AnOpenedStorageNamesItsOwnedTabsAndShowsTheLast)
{
    ASSERT_NE(scene, nullptr);
    CStorageDlg* storage = GetStorageDlg();
    ASSERT_NE(storage, nullptr);
    game.status.storageAccount.tabCount = 3;
    ParseCharDepositCmd(link, Reply(Command::CharDepositCmd, "00*6 01 00*8"));
    EXPECT_TRUE(storage->IsVisible());
    EXPECT_TRUE(storage->IsOpen());
    auto& tabs = storage->Get<CGUITabControl>(CStorageDlg::Control::Tabs);
    for (int tab = 0; tab < 3; ++tab)
        EXPECT_EQ(tabs.GetTab(tab)->GetCaption(), CStorageDlg::kTabNames[static_cast<size_t>(tab)]) << tab;
    // Tabs count from 0, so the last of three is 2.
    EXPECT_EQ(storage->GetCurrentTab(), 2);
}

TEST_F(TradeRepliesInScene, AStallsCustomersAreNamedAndAnUnknownOneShowsDashes)
{
    ASSERT_NE(scene, nullptr);
    AddCharacter(kPartner, "Buyer", kOwnNation);
    // Spaces between the parts, so that no group of digits or repeat count runs on into the next part.
    const std::string customers = Id(kPartner) + " 77770000 00000000*8";
    const std::string draught = "0100000000000000 B90B 0A00 0E 05";
    ParseCharStallItemInfo(link, Reply(Command::CharStallItemInfo, Id(kOwnId) + " " + customers + " 00000000 00" +
                                                                       " 0E000000 01 " + draught + " 78000000"));
    // The item part carries the record's size, 0E000000 for 14 bytes, ahead of the record. The
    // customers are read from the dialog, so the reply has to reach the window and not only the
    // game state.
    const CStallDlg* stall = scene->GetStallDlg();
    ASSERT_NE(stall, nullptr);
    EXPECT_EQ(stall->GetCustomers()[0].name, "Buyer");
    EXPECT_EQ(stall->GetCustomers()[1].name, "--------");
}
} // namespace
