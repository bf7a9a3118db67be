/*
 * Tests the game state's countdowns, item moves, chat and scene change together with the requests
 * they send. Most tests act on game or network and then read what the server received. Where
 * nothing should be sent, Flush comes first: its own request arrives after any earlier one, so an
 * empty or unchanged list is proof and not just a matter of timing.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/net/protocol/Command.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "tests/client/core/GameLinkFixture.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <gmock/gmock.h>

namespace
{
// Has to match the item number in the table text that the fixture installs.
constexpr uint16_t kPotion = 1001;

class GameState : public test::GameLinkFixture
{
protected:
    GameState()
    {
        const sample::CGameTableSet tables("item 1001 \"Potion\" type=POTION size=1,1 flags=usable,stack count=1,10\n");
        // Has to happen before AddPotion, which creates its item from this number.
        CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
    }
    ~GameState() override { CItemFactory::DestroyInstance(); }

    /// A potion in the inventory's first cell.
    CSlotItem& AddPotion()
    {
        SlotPtr item = CSlotItem::CreateFromProtoID(kPotion, ItemPos::Cell(ContainerKind::Inventory, 0, 0));
        EXPECT_TRUE(item);
        // Taken before the move, which leaves the pointer empty. The reference is good only as
        // long as the item lives.
        CSlotItem& added = *item;
        EXPECT_FALSE(game.status.AddInventoryItem(std::move(item), false));
        return added;
    }
};

TEST_F(GameState, QuitAndReturnCountdownsAreShortAboveUserLevelOne)
{
    // At the starting user level the full time is kept; at level 2 both 15000 and 10000 become
    // 3000.
    game.StartQuitCountdown(15000);
    EXPECT_EQ(game.countdowns.quit, 15000);
    network.account.userLevel = 2;
    game.StartQuitCountdown(15000);
    EXPECT_EQ(game.countdowns.quit, 3000);
    game.StartCharSelectCountdown(10000);
    EXPECT_EQ(game.countdowns.charSelect, 3000);
    EXPECT_TRUE(game.characterSelect.returnFlag);
    // Zero cancels the countdown and takes back the return flag that starting it had set.
    game.StartCharSelectCountdown(0);
    EXPECT_EQ(game.countdowns.charSelect, 0);
    EXPECT_FALSE(game.characterSelect.returnFlag);
}

TEST_F(GameState, RunningDelayedUseKeepsItsTime)
{
    game.StartDelayedItemUse(2000);
    // A start during a running countdown is ignored, so 2000 stays; only zero stops it early.
    game.StartDelayedItemUse(5000);
    EXPECT_EQ(game.countdowns.delayedUse, 2000);
    game.StartDelayedItemUse(0);
    EXPECT_EQ(game.countdowns.delayedUse, 0);
    game.StartAuthorizePanelCountdown(15000, 7);
    game.StartAuthorizePanelCountdown(9000, 8);
    EXPECT_EQ(game.countdowns.authorizePanel, 15000);
    // The refused second start must not replace the value either, or the old time would run with
    // the new value.
    EXPECT_EQ(game.countdowns.authorizePanelValue, 7);
}

TEST_F(GameState, DelayedUseSendsOnlyForAnItemStillInTheInventory)
{
    CSlotItem& potion = AddPotion();
    game.delayedUse.item = &potion;
    game.StartDelayedItemUse(1);
    game.UpdateCountdowns(1);
    const standin::Request use = server.WaitForRequest(Command::CharUseItem);
    // User and target are the own character; the item sits in inventory cell (0, 0).
    EXPECT_EQ(test::ToHex(use.Body()).substr(0, 29), "04 03 02 01 04 03 02 01 02 00");
    EXPECT_FALSE(game.delayedUse.item.Get());

    // Moved out of the inventory before the countdown ran out: nothing goes out.
    CSlotItem& second = AddPotion();
    game.delayedUse.altItem = &second;
    game.StartDelayedItemUseAlt(1);
    // Holding the pointer keeps the item alive, so its absence from the inventory is the only
    // reason not to send.
    SlotPtr removed = game.status.RemoveInventoryItem(&second);
    ASSERT_TRUE(removed);
    game.UpdateCountdowns(1);
    Flush();
    // The one request is still that of the first potion.
    EXPECT_EQ(Requests(Command::CharUseItem).size(), 1u);

    // Destroyed before it ran out.
    game.delayedUse.altItem = removed.get();
    game.StartDelayedItemUseAlt(1);
    // The item dies while the delayed use still refers to it, so the update has to notice that and
    // not touch the old address.
    removed.reset();
    game.UpdateCountdowns(1);
    Flush();
    EXPECT_EQ(Requests(Command::CharUseItem).size(), 1u);
}

TEST_F(GameState, QuitCountdownLeavesAtZero)
{
    game.phase = GamePhase::World;
    // Set directly to a small value: the first update leaves the phase alone and the second runs
    // the countdown out.
    game.countdowns.quit = 3;
    game.UpdateCountdowns(1);
    EXPECT_EQ(game.phase, GamePhase::World);
    game.UpdateCountdowns(1);
    EXPECT_EQ(game.phase, GamePhase::Leaving);
}

TEST_F(GameState, LogoutCountdownSendsTheLogout)
{
    game.StartLogoutCountdown(2);
    game.UpdateCountdowns(1);
    const standin::Request logout = server.WaitForRequest(Command::CharLogout);
    EXPECT_EQ(test::ToHex(logout.Body()), "04 03 02 01");
    EXPECT_EQ(network.actionState, CNetworkData::kActionLogout);
}

TEST_F(GameState, OneItemMoveAtATime)
{
    CSlotItem& potion = AddPotion();
    // Marks a move as already under way, which alone has to block the request.
    network.itemMoveMark = true;
    EXPECT_FALSE(RequestTakeItem(&potion, ItemPos::Cell(ContainerKind::Inventory, 2, 0).word, 1));
    Flush();
    EXPECT_TRUE(Requests(Command::CharTakeItem).empty());
}

TEST_F(GameState, MoveIntoStorageNeedsTwentyGoldPerLevel)
{
    CSlotItem& potion = AddPotion();
    game.status.character.profile.level = 10;
    // Level 10 costs 10 * 20 = 200 gold, so 199 is one short and 200 is just enough.
    game.status.character.gold = 199;
    const ItemPosWord storage = ItemPos::Cell(ContainerKind::Storage, 1, 0).word;
    EXPECT_FALSE(RequestTakeItem(&potion, storage, 1));
    Flush();
    EXPECT_TRUE(Requests(Command::CharTakeItem).empty());

    game.status.character.gold = 200;
    EXPECT_TRUE(RequestTakeItem(&potion, storage, 1));
    const standin::Request take = server.WaitForRequest(Command::CharTakeItem);
    // In order: the character id, the item's present position, the storage position and the count
    // of 1.
    EXPECT_EQ(test::ToHex(take.Body()), "04 03 02 01 02 00 19 00 01");
    // A request that went out sets the mark, which holds back the next move.
    EXPECT_TRUE(network.itemMoveMark);
}

class Chat : public GameState
{
protected:
    Chat() { AddOwnCharacter(creatures); }
    // The manager is uninstalled while the creatures member still exists.
    ~Chat() override { SetCreatureMgr(nullptr); }

    CCreatureManager creatures;
};

TEST_F(Chat, ShoutsWaitForTheirCooldownAtUserLevelZero)
{
    EXPECT_TRUE(network.SendChat({}, "first", ChatKind::Shout, 9));
    // Shout and trade share one cooldown, so changing the kind does not get round it.
    EXPECT_FALSE(network.SendChat({}, "second", ChatKind::Trade, 9));
    network.UpdateChatCooldowns(CNetworkData::kChatCooldown);
    EXPECT_TRUE(network.SendChat({}, "third", ChatKind::Trade, 9));

    network.account.userLevel = 1;
    // Follows the third line with no time passed: user level 1 does not wait.
    EXPECT_TRUE(network.SendChat({}, "fourth", ChatKind::Shout, 9));
    Flush();
    const std::vector<standin::Request> lines = Requests(Command::CharChat);
    // First, third and fourth; the refused second line never reached the server.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(creatures.GetCharDataMgr().GetCharData(network.ownCharacterId)->speech, "fourth");
}

TEST_F(Chat, WhisperCarriesThePlainText)
{
    EXPECT_TRUE(network.SendChat("Friend", "hello %s %n", ChatKind::Whisper, 0));
    const standin::Request whisper = server.WaitForRequest(Command::CharWhisper);
    const Bytes bytes = whisper.Body();
    const std::string body(bytes.begin(), bytes.end());
    EXPECT_NE(body.find("Tester"), std::string::npos);
    EXPECT_NE(body.find("Friend"), std::string::npos);
    EXPECT_NE(body.find("hello %s %n"), std::string::npos);
    // The "(to." prefix belongs to the sender's own chat window and must not be sent.
    EXPECT_EQ(body.find("(to."), std::string::npos);
}

TEST_F(Chat, NeedsTheOwnCharacterData)
{
    // The character's record stays in the manager, so the missing controlled creature is what
    // makes sending fail.
    creatures.SetControlledCreature(nullptr);
    EXPECT_FALSE(network.SendChat({}, "lost", ChatKind::Normal, 0));
    EXPECT_FALSE(network.SendChat({}, "lost", ChatKind::Dice, 0));
    Flush();
    EXPECT_TRUE(Requests(Command::CharChat).empty());
}

TEST(Emotes, AreCaseSensitive)
{
    CNetworkData network{1, ServerType::Normal, "test"};
    CGameData game;
    // A command has to match exactly: a capital letter or a trailing blank gives 0, for not
    // handled.
    EXPECT_EQ(network.HandleEmote("/No"), 0);
    EXPECT_EQ(network.HandleEmote("/no"), 1);
    EXPECT_EQ(network.HandleEmote("/comfort"), 1);
    EXPECT_EQ(network.HandleEmote("/laugh "), 0);
}
} // namespace

namespace
{
/// Notes how often it is entered.
class CCountingScene : public CScene
{
public:
    explicit CCountingScene(int32_t id) : CScene(id) {}

    int SetRenderStates(IDirect3DDevice8*) override { return 0; }
    int Render(IDirect3DDevice8*) override { return 0; }
    int RenderWindows(IDirect3DDevice8*) override { return 0; }
    int Update() override { return 0; }
    int Create() override { return 0; }
    int Destroy() override { return 0; }
    int Release() override { return 0; }
    int MsgProc(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    int Enter() override
    {
        ++entered;
        return 0;
    }
    int Leave() override { return 0; }

    int entered = 0;
};

TEST_F(GameState, AnAccountWithoutCharactersGoesToTheNationChoice)
{
    CSceneMgr scenes;
    std::array<CCountingScene*, 5> added{};
    for (int32_t id = 0; id < 5; ++id)
    {
        auto scene = std::make_unique<CCountingScene>(id);
        // The scene manager takes ownership below, so this plain pointer is for reading the
        // counter and is valid only while scenes exists.
        added[static_cast<size_t>(id)] = scene.get();
        scenes.AddScene(std::move(scene));
    }
    SetSceneMgr(&scenes);
    // Starts as true so that the reset by EnterCharacterSelect can be seen.
    game.account.nationChosen = true;
    game.account.nation = 2;

    game.EnterCharacterSelect();
    EXPECT_EQ(scenes.GetCurrentIndex(), CScene::kChoice);
    // Exactly one entry: the scene must not be entered twice on the way.
    EXPECT_EQ(added[CScene::kChoice]->entered, 1);
    EXPECT_EQ(game.phase, GamePhase::NationChoice);
    EXPECT_FALSE(game.account.nationChosen);
    EXPECT_EQ(game.GetGameProcess(), nullptr);
    // The scene manager is a local object, so the global pointer is cleared before it goes out of
    // scope.
    SetSceneMgr(nullptr);
}
} // namespace
