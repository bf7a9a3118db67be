/*
 * Builds popup menus for players and NPCs and checks their entries, their greying, their place on
 * the screen and what a chosen entry does. A build fills process->popup; a test then reads the
 * entries, or picks one through ChooseEntry or through pointer samples and ExecutePopupCommand,
 * and looks at the requests, the chat or the front box. To reach commands about castle objects,
 * some tests build a friend's menu and overwrite its first command and its target before choosing.
 * The war state and the monster table are shared instances, so tests that fill them empty them
 * again at the end.
 */
#include "client/core/GameData.h"
#include "client/core/SkillTargets.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/quest/QuestLog.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gamedata/ServerProfile.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/Command.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/character/CharInfoPagePanel.h"
#include "tests/client/game/support/PlayerWorldTest.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/Hex.h"
#include "tests/support/Png.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace
{
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr CreatureId kFriend = 0x00000100;
constexpr CreatureId kNPC = 0x40000101;

class PopupMenu : public test::PlayerWorldTest
{
protected:
    /// An NPC whose script offers these entries, each for every class unless it says otherwise.
    CNPCInfo& ScriptedNPC(std::initializer_list<NPCPopup> popups)
    {
        CNPCInfo& npc = AddNPC(kNPC);
        for (NPCPopup popup : popups)
        {
            // A mask left out of the braces is 0, which names no class, so it becomes all 32 bits.
            // The loop works on copies because the elements of an initializer list are const.
            if (popup.classMask == 0)
                popup.classMask = 0xFFFFFFFF;
            npc.popups.push_back(popup);
        }
        return npc;
    }
};

TEST_F(PopupMenu, AFriendlyPlayerGetsTradePartyAndFriendEntriesAndAStallEntryWhileHisStallIsOpen)
{
    CharData& other = AddCharacter(kFriend, "Friend", kOwnNation);
    ASSERT_EQ(GetRelationToOwnCharacter(kFriend), 2);
    ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 1));
    // The order counts as well as the content: other tests choose by position, such as entry 0 for
    // the trade and entry 2 for the party invitation. An entry added near the front would shift
    // them.
    EXPECT_THAT(Commands(), ElementsAre(0, 1, 2, 7, 8, 9));
    EXPECT_EQ(process->popup.entries[0].text, "Exchange");

    other.stallTitle = "Cheap swords";
    // Two changes meet in the next build: the friend list takes 7 away and the open stall adds 3.
    // The number of entries stays at six, so only the exact list shows the difference.
    game.status.GetFriends().Add({.id = kFriend, .name = "Friend"});
    ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 1));
    EXPECT_THAT(Commands(), ElementsAre(0, 1, 2, 3, 8, 9)) << "no second friend entry, and the stall's";
}

TEST_F(PopupMenu, APlayerOfAnotherNationGetsNoTradeEntriesAndAHostileOneNoMenu)
{
    AddCharacter(kFriend, "Stranger", kOwnNation + 1);
    CRelationRules::GetInstance().SetMode(RelationMode::Frontier);
    const int32_t relation = GetRelationToOwnCharacter(kFriend);
    // Both outcomes are accepted, since the relation rules decide which one applies. Relation 1
    // must give a menu without the listed commands, and relation 0 must give none.
    if (relation == 1)
    {
        ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 1));
        for (const int32_t command : Commands())
            EXPECT_THAT(command, testing::Not(testing::AnyOf(0, 2, 7, 9, 221, 399)));
    }
    else
    {
        ASSERT_EQ(relation, 0);
        // Opened by hand first, to show that a failed build closes a menu that was already open
        // and also clears its target.
        process->popup.open = 1;
        EXPECT_FALSE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 1));
        EXPECT_EQ(process->popup.open, 0);
        EXPECT_EQ(process->popup.target, 0);
    }
}

TEST_F(PopupMenu, NPCEntriesAreFilteredByClassAndQuestGreyedByLevelAndNumberedByKind)
{
    ScriptedNPC({
        {.command = 10000, .caption = "Hello"},
        {.command = 401, .parameter = 27, .caption = "Weapons"},
        {.command = 10000, .caption = "Rumours", .minLevel = 30},
        {.command = 107, .caption = "Only for class 2", .classMask = 0x2},
        {.command = 106, .caption = "Only with quest 3000", .questId = 3000},
        {.command = 401, .parameter = 31, .caption = "Armour"},
        {.command = 222, .caption = "Guilds only", .guildOnly = true},
    });
    // The sample's first quest, which a character of level 20 may take, follows in green.
    CNPCMgr::GetInstance().FindNPC(kNPC)->quests.push_back(1);
    ASSERT_TRUE(process->BuildNPCPopupMenu(CNPCMgr::GetInstance().FindNPC(kNPC), kNPC));
    const std::vector<PopupMenuEntry>& entries = process->popup.entries;
    // Of the seven scripted entries, those for class 2, for quest 3000 and for guilds drop out.
    // "Rumours" asks for level 30 and stays, only greyed. The NPC's quest comes last as command
    // 108, with the quest's number as its param.
    ASSERT_THAT(Commands(), ElementsAre(10000, 401, 10000, 401, 108));
    EXPECT_EQ(entries[4].param, 1);
    EXPECT_EQ(entries[4].colour, PopupMenuEntry::kQuestColour);
    // param counts the entries of one command and skips the others between them. Command 10000
    // counts from 1, so "Hello" is 1 and "Rumours" 2; command 401 counts from 0, so "Weapons" is 0
    // and "Armour" 1. For 401, value2 carries the script's parameter.
    EXPECT_EQ(entries[0].param, 1);
    EXPECT_EQ(entries[2].param, 2);
    EXPECT_EQ(entries[1].param, 0);
    EXPECT_EQ(entries[1].value2, 27);
    EXPECT_EQ(entries[3].param, 1);
    EXPECT_EQ(entries[3].value2, 31);
    EXPECT_EQ(entries[2].colour, PopupMenuEntry::kGreyedColour) << "level 30 asked, 20 reached";
    EXPECT_EQ(entries[0].colour, PopupMenuEntry::kNormalColour);
    EXPECT_EQ(entries[2].text, "Rumours");
}

TEST_F(PopupMenu, AnEntryThatNeedsAQuestShowsOnceThatQuestIsCompletedNotWhileItRuns)
{
    ScriptedNPC({{.command = 10000, .caption = "Hello"}, {.command = 106, .caption = "After quest 1", .questId = 1}});
    // Completed quests are looked up in this dialog's panel, so it has to live through both
    // builds. Quest 1 in the status list alone is not enough for entry 106.
    CCharInfoDlg info;
    game.status.AddQuest(1);
    ASSERT_TRUE(process->BuildNPCPopupMenu(CNPCMgr::GetInstance().FindNPC(kNPC), kNPC));
    EXPECT_THAT(Commands(), ElementsAre(10000)) << "quest 1 is running, not done";

    info.GetCompletedPanel().AddEntry(QuestEntry(1));
    ASSERT_TRUE(process->BuildNPCPopupMenu(CNPCMgr::GetInstance().FindNPC(kNPC), kNPC));
    EXPECT_THAT(Commands(), ElementsAre(10000, 106));
}

TEST_F(PopupMenu, AnNPCWhoseEntriesAreAllFilteredOutOpensNoMenu)
{
    ScriptedNPC({{.command = 107, .caption = "Only for class 2", .classMask = 0x2},
                 {.command = 104, .caption = "Change class"}});
    // The mask 0x2 shuts class 5 out of the first entry. ScriptedNPC gives the second a full mask,
    // so command 104 has to be dropped by a rule of its own.
    game.status.character.profile.classId = 5;
    EXPECT_FALSE(process->BuildNPCPopupMenu(CNPCMgr::GetInstance().FindNPC(kNPC), kNPC));
    EXPECT_EQ(process->popup.open, 0);
}

TEST_F(PopupMenu, GreyingChangesOnlyTheFirstMatchingEntryAndIgnoresAMissingCommand)
{
    AddCharacter(kFriend, "Friend", kOwnNation);
    ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 1));
    const std::vector<PopupMenuEntry> before = process->popup.entries;
    // The first argument is the command to look for, the second the one that takes its place. 555
    // is not in the list, so 391 must not turn up either.
    process->GreyPopupEntry(555, 391);
    EXPECT_EQ(Commands(), (std::vector<int32_t>{0, 1, 2, 7, 8, 9}));
    process->GreyPopupEntry(1, 391);
    EXPECT_THAT(Commands(), ElementsAre(0, 391, 2, 7, 8, 9));
    EXPECT_EQ(process->popup.entries[1].colour, PopupMenuEntry::kGreyedColour);
    EXPECT_EQ(process->popup.entries[1].text, before[1].text);
}

TEST_F(PopupMenu, AtTheRightEdgeTheFrameEndsInsideTheScreen)
{
    AddCharacter(kFriend, "Friend", kOwnNation);
    SampleInput(790, 590);
    ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 1));
    const PopupMenuState& popup = process->popup;
    EXPECT_GT(popup.width, 15u);
    // The frame takes 32 pixels beside the text width, and 18 for each entry plus 24 in height.
    // Six entries make 6 * 18 + 24 = 132, so on a screen 600 high the menu starts at 468, well
    // above the pointer at 590.
    EXPECT_EQ(popup.x + static_cast<int>(popup.width) + 32, BaseGraphicsLayer::GetScreenWidth());
    EXPECT_EQ(popup.y + 18 * static_cast<int>(popup.entries.size()) + 24, BaseGraphicsLayer::GetScreenHeight());
}

TEST_F(PopupMenu, AReleaseOverAnEntryRunsItsCommandAndOnTheSeamBetweenTwoTheUpperOne)
{
    AddCharacter(kFriend, "Friend", kOwnNation);
    ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 0));
    ASSERT_EQ(process->popup.open, 1);
    const int x = process->popup.x + 20;
    // Entry 0 spans 13 to 31 below the top and entry 1 31 to 49: the seam belongs to both, and the upper one wins.
    const int seam = process->popup.y + 31;
    // The button has to be down in one sample for the next to count as its release. The call
    // already updates hovered while the button is held, so the seam is checked before a command
    // runs.
    SampleInput(x, seam, {VK_LBUTTON});
    EXPECT_EQ(process->ExecutePopupCommand(), 0) << "no release in this frame";
    EXPECT_EQ(process->popup.hovered, 0);
    SampleInput(x, seam);
    EXPECT_EQ(process->ExecutePopupCommand(), 1);
    EXPECT_EQ(process->popup.open, 0);
    Flush();
    ASSERT_EQ(Requests(Command::CharExchangeCmd).size(), 1u);
    EXPECT_EQ(Requests(Command::CharExchangeCmd)[0].Body(), test::Hex("42000000 00010000 00"));
    EXPECT_TRUE(ChatShows("You asked Friend to trade.") || ChatShows("You asked for an exchange."));
}

/// With the keyboard interface the pointer that reaches the menu stays free once an entry is chosen, for the window
/// that the entry opens; until then the frame would pin it and every move toward that window would turn the view.
TEST_F(PopupMenu, InKeyboardControlTheMenuFreesThePointerBeyondItsOwnClose)
{
    AddCharacter(kFriend, "Friend", kOwnNation);
    CGameData& data = GetGameData();
    // 0 selects keyboard control. releasedCursor also starts at 0, so the 1 found at the end can
    // only have been set on the way through the menu.
    data.input.mouseInterface = 0;
    data.input.releasedCursor = 0;
    ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 0));
    EXPECT_EQ(data.input.cursorFree, 1);
    const int x = process->popup.x + 20;
    // 20 below the top lies within entry 0, which spans 13 to 31.
    SampleInput(x, process->popup.y + 20, {VK_LBUTTON});
    process->ExecutePopupCommand();
    SampleInput(x, process->popup.y + 20);
    ASSERT_EQ(process->ExecutePopupCommand(), 1);
    EXPECT_EQ(process->popup.open, 0);
    EXPECT_EQ(data.input.releasedCursor, 1);
}

TEST_F(PopupMenu, AGreyedEntryStillRunsItsCommand)
{
    AddCharacter(kFriend, "Friend", kOwnNation);
    ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 0));
    // Puts command 2 in its own place, so that only the colour changes. Grey by itself stops
    // nothing: an entry is blocked by the command put in its place, so a caller that means to
    // refuse must pass another one.
    process->GreyPopupEntry(2, 2);
    EXPECT_EQ(ChooseEntry(2), 1);
    Flush();
    ASSERT_EQ(Requests(Command::CharPartyCmd).size(), 1u);
}

TEST_F(PopupMenu, AZoneMoveGoesWhereTheNPCSendsUnlessTheOwnNationOrPeaceModeForbidsIt)
{
    CNPCInfo& npc = ScriptedNPC({{.command = PopupCommand::kZoneMove, .caption = "Cross over"}});
    // The first two rows fail by nation: zone 1 is closed to nation 1, and zone 2 to nation 0. The
    // next two fail by peace mode. The last repeats zone 4 without peace mode and goes through, so
    // the zone was not what stopped it.
    const struct
    {
        uint16_t zone;
        int8_t nation;
        bool peace;
        std::string refusal;
    } cases[] = {
        {1, 1, false, "Your nation's enemies hold that land."},
        {2, 0, false, "Your nation's enemies hold that land."},
        {4, 1, true, "You cannot go there in peace mode."},
        {5, 0, true, "You cannot go there in peace mode."},
        {4, 1, false, ""},
    };
    for (const auto& c : cases)
    {
        npc.zoneMoves = {{.zone = c.zone, .position = {100.0f, 2.0f, 300.0f}}};
        Own().identity.nation = c.nation;
        // The NPC changes nation together with the player, so the two stay of one nation in every
        // row and only the zone's own rule is tested.
        creatures.GetCharDataMgr().GetCharData(kNPC)->identity.nation = c.nation;
        Own().peaceMode = c.peace ? 1 : 0;
        ASSERT_TRUE(process->BuildNPCPopupMenu(&npc, kNPC)) << c.zone;
        EXPECT_EQ(ChooseEntry(0), 1);
        Flush();
        EXPECT_EQ(FrontBoxText(), c.refusal) << c.zone;
        // A box left standing would be read again by the next row. In the last row an empty text
        // has to mean that no box came up.
        CMessageBoxMgr::GetInstance().RemoveAll(false);
    }
    // Only the last one goes out: the place, the zone and "any channel".
    const std::vector<standin::Request> sent = Requests(Command::CharMoveZone);
    ASSERT_EQ(sent.size(), 1u);
    // The floats 100, 2 and 300 with their low bytes first, then zone 4 and 0xFF for the channel.
    // No character id leads this body, unlike those of the trade and duel requests.
    EXPECT_EQ(sent[0].Body(), test::Hex("0000c842 00000040 00009643 04ff"));
}

TEST_F(PopupMenu, AZoneMoveOutOfAWarsZoneIsRefusedToThoseWhoJoinedThatWar)
{
    CNPCInfo& npc = ScriptedNPC({{.command = PopupCommand::kZoneMove, .caption = "Cross over"}});
    npc.zoneMoves = {{.zone = 4, .position = {100.0f, 2.0f, 300.0f}}};
    // The profile is shared beyond this test, so the mask is kept here and put back at the end.
    const uint32_t savedMask = GetServerProfile().featureMask;
    GetServerProfile().featureMask |= 0x400 | 0x38;
    // The castle war (the first kind of the war state) and the siege (the second) both run.
    std::array<WarRecord, kWarKindCount> records{};
    records[0] = {true, 3, 1, 600};
    records[1] = {true, 5, 1, 600};
    CWarState::GetInstance().Update(1, records);
    // The war notice for the own character: kind 1 the castle war, kind 2 the siege; value 1 joined, 0 left.
    CGameEventHandler link;
    // Sends the notice through the real parser, so the joined state arrives the way it does from
    // the server. notice(2, 1) makes the body "42000000 02 01". The zero before each number is
    // fixed, so only single digits fit.
    const auto notice = [&](int kind, int value) {
        const std::string body = "42000000 0" + std::to_string(kind) + " 0" + std::to_string(value);
        ParseCharCastleNotice(link, test::Hex("FF D1 12C0 00*8 " + body));
    };
    // Each zone is tried with both wars. Zone 16 holds back those who joined the siege (2), and
    // zone 8 those who joined the castle war (1). Having joined the other war does not matter.
    const struct
    {
        int32_t zone;
        int joined;
        std::string refusal;
    } cases[] = {
        {16, 1, ""},
        {16, 2, "You cannot leave the siege zone now."},
        {8, 2, ""},
        {8, 1, "You cannot leave the war zone now."},
    };
    for (const auto& c : cases)
    {
        // Both wars are left before one is joined, or the choice of the row before would still
        // count in this one.
        notice(1, 0);
        notice(2, 0);
        notice(c.joined, 1);
        network.zone.zone = c.zone;
        ASSERT_TRUE(process->BuildNPCPopupMenu(&npc, kNPC));
        EXPECT_EQ(ChooseEntry(0), 1);
        Flush();
        EXPECT_EQ(FrontBoxText(), c.refusal) << c.zone << " " << c.joined;
        CMessageBoxMgr::GetInstance().RemoveAll(false);
    }
    // Only the first and third rows send a move. A refusal that showed its box and still sent the
    // request would be caught here.
    EXPECT_EQ(Requests(Command::CharMoveZone).size(), 2u);
    GetServerProfile().featureMask = savedMask;
    CWarState::DestroyInstance();
}

TEST_F(PopupMenu, ATargetThatVanishesClosesTheMenu)
{
    AddCharacter(kFriend, "Friend", kOwnNation);
    ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 0));
    creatures.DeleteCreature(kFriend, true);
    // The result is 1, as for a chosen entry, although no command ran. It tells that the menu is
    // done with, not why.
    EXPECT_EQ(process->ExecutePopupCommand(), 1);
    EXPECT_EQ(process->popup.open, 0);
}

// The menu goes at the game's doing, not the player's: a press aimed at one of its entries as it goes is kept from the
// world beneath it.
TEST_F(PopupMenu, APressWhereTheMenuOfAVanishedTargetStoodIsKeptFromTheWorld)
{
    AddCharacter(kFriend, "Friend", kOwnNation);
    ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 0));
    // Taken while the menu is still open, since the press has to land where it stood before it
    // went.
    const GUIRect menu = process->PopupMenuRect();
    const int x = menu.left + 20;
    const int y = menu.top + 20;
    const std::vector<CGUIForm*> forms = CGUIManager::GetInstance()->GetForms();
    // If a form lay under this point it would take the press itself, and the test would pass
    // without the menu having kept anything back.
    ASSERT_TRUE(std::ranges::none_of(forms, [&](const CGUIForm* form) { return form->IsHit(x, y); }));
    creatures.DeleteCreature(kFriend, true);
    ASSERT_EQ(process->ExecutePopupCommand(), 1);
    EXPECT_TRUE(gui.Press(x, y)) << "the press aimed at the menu went on to the world";
    gui.Release(x, y);
}

TEST_F(PopupMenu, AnOpenMenuIsDrawnAsAFramedListAndMakesNoTextureAfterItsFirstFrame)
{
    AddCharacter(kFriend, "Friend", kOwnNation);
    ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 0));
    // Set by hand because no pointer sample is played here; the frame is then drawn with an entry
    // marked.
    process->popup.hovered = 1;
    const auto draw = [&] { return RenderFrame([&] { process->RenderPopupMenu(Device()); }); };
    // The first frame may make the textures the menu needs, so it is drawn outside the count. The
    // second must get by with none.
    draw();
    Image frame;
    EXPECT_EQ(test::DeviceUseOf([&] { frame = draw(); }).textures, 0);
    test::SavePng("popup_menu", frame.width, frame.height, frame.pixels);
    const PopupMenuState& popup = process->popup;
    const GUIRect box = test::FindDrawn(frame, {0, 0, 800, 600}, 0xFF000000);
    EXPECT_EQ(box.left, popup.x);
    EXPECT_EQ(box.top, popup.y);
    // 31 and 23 are one less than the 32 and 24 by which the screen-edge test places the frame. A
    // change to the frame's size touches both tests.
    EXPECT_EQ(box.right, popup.x + static_cast<int>(popup.width) + 31);
    EXPECT_EQ(box.bottom, popup.y + 18 * static_cast<int>(popup.entries.size()) + 23);
}
} // namespace

namespace
{
TEST_F(PopupMenu, ASecondInvitationWithinFiveSecondsOfARefusalIsHeldBack)
{
    AddCharacter(kFriend, "Friend", kOwnNation);
    // Stands in for the refusal: the id is entered directly, and from then on its time runs.
    social.AddTimedId(kFriend);
    ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 0));
    ASSERT_EQ(process->popup.entries[2].command, PopupCommand::kInviteParty);
    // The choice still returns 1 and uses up the menu, although the invitation is held back. The
    // menu is therefore built again for the second try.
    EXPECT_EQ(ChooseEntry(2), 1);
    EXPECT_TRUE(ChatShows("Wait a moment before asking them again."));
    Flush();
    EXPECT_EQ(Requests(Command::CharPartyCmd).size(), 0u);

    // Moves the clock by the whole waiting time without waiting for it. An id is already free at
    // exactly that age, not only after it.
    social.Update(CSocialRequestState::kTimedIdLife);
    ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 0));
    EXPECT_EQ(ChooseEntry(2), 1);
    Flush();
    EXPECT_EQ(Requests(Command::CharPartyCmd).size(), 1u);
}

TEST_F(PopupMenu, RepairStepsAndKindChangesCountWithoutDividingByZeroOrWrapping)
{
    struct Steps
    {
        uint32_t hitPoints, maxHitPoints, steps;
    };
    // One step is a tenth of the maximum, and a part of a step counts as a whole: 950 of 1000
    // lacks 50 and needs 1. For a maximum of 5 a tenth would round to 0, so the step is 1 and the
    // missing 2 points need 2. 1200 of 1000 must give 0, because the unsigned difference would
    // otherwise wrap.
    for (const Steps c : {Steps{950, 1000, 1}, Steps{1000, 1000, 0}, Steps{0, 1000, 10}, Steps{3, 5, 2}, Steps{0, 0, 0},
                          Steps{1200, 1000, 0}})
        EXPECT_EQ(CountRepairSteps(c.hitPoints, c.maxHitPoints), c.steps) << c.hitPoints << "/" << c.maxHitPoints;
    EXPECT_EQ(GetKindChangeCost(kCampKind, kMiningCampKind, 3), 60u);
    // The same two kinds the other way round cost 30. A drop in value ends at 0 and does not
    // become a huge unsigned number.
    EXPECT_EQ(GetKindChangeCost(kMiningCampKind, kCampShopKind, 3), 0u) << "a change that loses value";
    EXPECT_EQ(GetKindChangeCost(kCampShopKind, kMiningCampKind, 3), 30u);
    EXPECT_EQ(GetObjectValue(kMiningCampKind), 50u);
    EXPECT_EQ(GetObjectValue(5000), 0u) << "a kind without a figure";
}
TEST_F(PopupMenu, CastleObjectQuestionsNameTheMaterialFiguresOfTheObjectsPrototype)
{
    constexpr CreatureId kObject = 0x10000400;
    constexpr uint16_t kKind = 5434;
    // The object at stage 0 and step 1 is prototype kind + 1; restored from stage 8 it is kind + 48 + 1.
    MonsterProtoType upgraded{};
    upgraded.id = kKind + 1;
    upgraded.price = 5000;
    upgraded.buildInfo = 4;
    upgraded.upgradeInfo = 7;
    // The two prototypes differ in both material figures, 4 and 7 against 9 and 2, so a question
    // that looked up the wrong one would show the wrong number.
    MonsterProtoType ruined = upgraded;
    ruined.id = kKind + 49;
    ruined.buildInfo = 9;
    ruined.upgradeInfo = 2;
    CMonsterMgr::GetInstance().SetMonsters(sample::TableContents(std::vector<MonsterProtoType>{upgraded, ruined}));

    AddCharacter(kFriend, "Friend", kOwnNation);
    AddCharacter(kObject, "Factory", kOwnNation);
    TAVCreature& object = *creatures.GetCreature(kObject);
    object.siege.kindCode = kKind;
    object.siege.upgradeStep = 1;
    // The friend's menu only serves to get an open menu. Its first command and its target must be
    // overwritten after the build, which sets both. The box is removed before the next question,
    // so that each call reads its own text.
    const auto ask = [&](int32_t command) {
        EXPECT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 0));
        process->popup.entries[0].command = command;
        process->popup.target = static_cast<int32_t>(kObject);
        ChooseEntry(0);
        // The box breaks its lines where they are full; spaces say nothing here.
        std::string text = FrontBoxText();
        std::erase(text, ' ');
        CMessageBoxMgr::GetInstance().RemoveAll(false);
        return text;
    };
    EXPECT_EQ(ask(PopupCommand::kUpgradeObject), "Upgradingcosts0goldand7material.Upgrade?");
    object.siege.stage = 8;
    // At stage 8 the figure is the 9 from prototype 5434 + 49 = 5483. The upgrade before it took
    // its 7 from prototype 5435.
    EXPECT_EQ(ask(PopupCommand::kRestoreObject), "Restoringitto5000hitpointscosts9material.Restore?");
    CMonsterMgr::GetInstance().SetMonsters({});
}
} // namespace

namespace
{
TEST_F(PopupMenu, CastleWeaponsAreBuiltAtAGateOnlyWhileTheThirdWarIsInItsBuildingTime)
{
    constexpr CreatureId kGate = 0x10000401;
    MonsterProtoType factory{};
    factory.id = kCastleTowerKind;
    factory.price = 5000;
    factory.buildInfo = 4;
    CMonsterMgr::GetInstance().SetMonsters(sample::TableContents(std::vector<MonsterProtoType>{factory}));
    AddCharacter(kFriend, "Friend", kOwnNation);
    AddCharacter(kGate, "Gate", kOwnNation);
    TAVCreature& gate = *creatures.GetCreature(kGate);
    gate.siege.kindCode = kCastleObjectKind;
    // Exactly the price, which is enough. Further down, 4999 is one too few.
    game.status.character.gold = 5000;
    // kind is an index that starts at 0, so 2 is the third war and 1 the siege.
    const auto war = [](size_t kind, uint8_t state) {
        std::array<WarRecord, kWarKindCount> records{};
        records[kind] = {true, state, 1, 600};
        CWarState::GetInstance().Update(1, records);
    };
    const auto squeezed = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    // Goes by way of the friend's menu, as the material questions do. An empty text means that no
    // box opened; the reason for the refusal is then looked for in the chat.
    const auto build = [&] {
        EXPECT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 0));
        process->popup.entries[0].command = PopupCommand::kBuildFactory;
        process->popup.target = static_cast<int32_t>(kGate);
        ChooseEntry(0);
        const std::string text = squeezed(FrontBoxText());
        CMessageBoxMgr::GetInstance().RemoveAll(false);
        return text;
    };

    war(1, 2);
    war(2, 0);
    EXPECT_EQ(build(), squeezed(TableText(4064))) << "the siege war's state says nothing of the building time";
    war(2, 2);
    EXPECT_EQ(build(), "Buildanarmsfactoryfor5,000goldand4material?");
    // Asking already stores the kind to be built, so that it is known when the box is answered
    // later.
    EXPECT_EQ(process->questions.castleObjectParameter, kCastleTowerKind);

    game.status.character.gold = 4999;
    EXPECT_EQ(build(), "");
    EXPECT_TRUE(ChatShows(TableText(4078)));
    // The gold is still one short here, yet the chat now shows 4077 and not just 4078 again. The
    // kind of object is therefore checked before the gold.
    gate.siege.kindCode = kCastleTowerKind;
    EXPECT_EQ(build(), "");
    EXPECT_TRUE(ChatShows(TableText(4077)));
    CWarState::DestroyInstance();
    CMonsterMgr::GetInstance().SetMonsters({});
}
} // namespace

namespace
{
TEST_F(PopupMenu, AWorldWeaponsLoadEntryAnswersByTheWeaponsSecondState)
{
    constexpr CreatureId kWeapon = 0x10000402;
    AddCharacter(kFriend, "Friend", kOwnNation);
    AddCharacter(kWeapon, "Weapon", kOwnNation);
    TAVCreature& weapon = *creatures.GetCreature(kWeapon);
    weapon.siege.kindCode = kFirstWorldWeaponKind;
    const struct
    {
        uint8_t subStage;
        // A text of 0 means that no box is expected. States 2 and 3 share one answer, and state 4
        // is the one without any.
        int text;
    } cases[] = {{1, 3543}, {2, 3544}, {3, 3544}, {4, 0}};
    for (const auto& c : cases)
    {
        weapon.siege.subStage = c.subStage;
        ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, kFriend, 0));
        process->popup.entries[0].command = PopupCommand::kSiegeMaterial;
        process->popup.target = static_cast<int32_t>(kWeapon);
        // The result is 1 in every state, also in state 4 where no box follows, so only the box
        // tells the answers apart.
        EXPECT_EQ(ChooseEntry(0), 1);
        std::string shown = FrontBoxText();
        std::string expected = c.text != 0 ? TableText(c.text) : std::string();
        // The box breaks its lines where they are full, so spaces are taken out of both texts
        // before they are compared.
        std::erase(shown, ' ');
        std::erase(expected, ' ');
        EXPECT_EQ(shown, expected) << int{c.subStage};
        CMessageBoxMgr::GetInstance().RemoveAll(false);
    }
}
} // namespace
