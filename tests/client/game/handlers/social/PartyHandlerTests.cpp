/*
 * Checks the handlers for party, fame, resurrection and friend packets against a party of three
 * that the fixture sets up before each test. Packets go through the parsers in the order a server
 * would send them, and the tests then look at the member list, the pending answer in
 * `game.answers`, the chat rows and the front message box. Several tests depend on what an earlier
 * packet left behind, such as held-back notices or an open offer. A derived fixture adds the scene
 * for the one test that needs a window.
 */
#include "client/game/handlers/FightHandlers.h"
#include "client/game/handlers/FriendHandlers.h"
#include "client/game/handlers/PartyHandlers.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "tests/client/game/handlers/social/SocialTest.h"

namespace
{
constexpr uint8_t kPartyInfo = 59;
constexpr uint8_t kPartyCmd = 31;
constexpr uint8_t kMemberUpdate = 32;
constexpr uint8_t kFameInfo = 85;
constexpr uint8_t kAuthorizePanel = 111;
constexpr uint8_t kFriendAck = 103;

/// A 16-byte name field.
std::string Name(std::string_view name)
{
    // Shorter names are filled up with zeros. A name must not be longer than 16 bytes, since the
    // copy does not check the room in the field.
    Bytes field(16, 0);
    std::copy(name.begin(), name.end(), field.begin());
    return test::ToHex(field);
}

std::string U32(uint32_t value)
{
    return test::ToHex(Bytes{static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                             static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)});
}

class PartyHandlers : public test::SocialTest
{
protected:
    /// Party 9 led by the player, with Ann (5) and Bo (6).
    PartyHandlers()
    {
        game.status.SetParty({.partyId = 9,
                              .leaderId = kOwnId,
                              .members = {{.name = "Me", .id = kOwnId, .classId = 1, .level = 10},
                                          {.name = "Ann", .id = 5, .classId = 2, .level = 11},
                                          {.name = "Bo", .id = 6, .classId = 3, .level = 12}}});
    }

    /// A party command about `subject`.
    static Bytes Command(uint8_t command, uint32_t subject, std::string_view name, uint16_t error = 0)
    {
        // The command byte comes last in the body, after the name and the subject's identifier.
        // The error code is not part of the body; it is passed to `Packet` separately.
        return Packet(kPartyCmd,
                      "00*36 " + Name(name) + " 00000000 " + U32(subject) + " 00000000 00000000 " +
                          test::ToHex(Bytes{command}),
                      error);
    }

    std::vector<CreatureId> MemberIds()
    {
        // Keeps the order of the party list, so the tests compare the order of the members as well
        // as who is left.
        std::vector<CreatureId> ids;
        for (const PartyMember& member : game.status.GetPartyMembers())
            ids.push_back(member.id);
        return ids;
    }
};

TEST_F(PartyHandlers, TheOwnRemovalEndsThePartyAnotherRemovesThatMember)
{
    // Ann goes first, while the party still exists. The same command about the own identifier then
    // clears the members and the party identifier together, and its chat line carries no name.
    ASSERT_TRUE(ParseCharPartyCmd(link, Command(3, 5, "Ann")));
    EXPECT_EQ(MemberIds(), (std::vector<CreatureId>{kOwnId, 6}));
    ASSERT_TRUE(ParseCharPartyCmd(link, Command(3, kOwnId, "Me")));
    EXPECT_TRUE(game.status.GetPartyMembers().empty());
    EXPECT_EQ(game.status.GetPartyId(), 0u);
    EXPECT_EQ(ChatRows(), (std::vector<std::string>{FormatTableText(282, "Ann"), TableText(281)}));
}

TEST_F(PartyHandlers, ErrorsOpenTheirBoxOrPrintTheirLine)
{
    EXPECT_FALSE(ParseCharPartyCmd(link, Command(1, 7, "Cy", 5)));
    EXPECT_EQ(BoxText(), Squeezed(TableText(325)));
    // `BoxText` reads the front box alone, so the box of one error is cleared away before the next
    // error is tried.
    CloseBoxes();
    EXPECT_FALSE(ParseCharPartyCmd(link, Command(1, 7, "Cy", 11)));
    EXPECT_EQ(BoxText(), Squeezed(TableText(2760)));
    CloseBoxes();
    // Error 9 differs from 5 and 11: its text goes into the chat and not into a box.
    EXPECT_FALSE(ParseCharPartyCmd(link, Command(1, 7, "Cy", 9)));
    EXPECT_EQ(ChatRows(), (std::vector<std::string>{TableText(366)}));
    EXPECT_EQ(MemberIds().size(), 3u) << "nobody joined";
}

// The body holds only the fields whose mask bits are set, packed without gaps. A handler that read
// a field too many or too few would take the next value from the wrong place.
TEST_F(PartyHandlers, AnUpdateChangesOnlyTheFieldsItsMaskNames)
{
    // Bo: mask 0x100, the class alone.
    ASSERT_TRUE(ParseCharPartyMemberUpdate(link, Packet(kMemberUpdate, "06000000 0001 07")));
    const PartyMember* bo = game.status.FindPartyMember(6);
    // The mask bytes 00 01 read as 0x100, so the single byte 07 after them is the class. Level 12
    // and hit points 0 are still those of the fixture.
    EXPECT_EQ(bo->classId, 7);
    EXPECT_EQ(bo->level, 12);
    EXPECT_EQ(bo->state.hitPoints, 0);
    // Ann: mask 0x20 | 0x80, hit points and level.
    ASSERT_TRUE(ParseCharPartyMemberUpdate(link, Packet(kMemberUpdate, "05000000 A000 2C01 0F")));
    const PartyMember* ann = game.status.FindPartyMember(5);
    EXPECT_EQ(ann->state.hitPoints, 300);
    EXPECT_EQ(ann->level, 15);
    EXPECT_EQ(ann->classId, 2);
}

TEST_F(PartyHandlers, AnAttackOnAMemberKeepsTheNoticesThatItsZoneMoveHoldsBack)
{
    // Ann moved to another zone: the next two notices of her arrival or departure are held back.
    ASSERT_TRUE(ParseCharPartyMemberInfo(
        link, Packet(82, "00000000 3D00 00000000 " + U32(5) + " 00000000 00000000 0200 0B " + Name("Ann"))));
    // The player's own attack reached her: 100 hit points, 50 left.
    EXPECT_TRUE(ParseCharAttackInfo(
        link, Packet(48, U32(kOwnId) + " 00*16 01 " + U32(5) + " 6400 3200 0000 0000 0000 3200 00")));
    EXPECT_EQ(game.status.FindPartyMember(5)->state.hitPoints, 50);
    // Counted after the attack, so that lines the attack itself may print do not disturb the
    // comparison.
    const size_t rows = ChatRows().size();
    ASSERT_TRUE(ParseCharPartyCmd(link, Command(7, 5, "Ann")));
    EXPECT_EQ(ChatRows().size(), rows) << "her arrival is the first notice held back";
    // The zone move set the counter to 2, and the notice that was held back used up one.
    EXPECT_EQ(game.status.FindPartyMember(5)->state.noticeCounter, 1);
}

TEST_F(PartyHandlers, ARecordOfMoreThanTenMembersIsRefusedAndLeavesNoMembers)
{
    // Party 9, leader 0x42, eleven members; the columns follow.
    const Bytes packet = Packet(kPartyInfo, "09000000 42000000 0B 00*440");
    EXPECT_FALSE(ParseCharPartyInfo(link, packet));
    EXPECT_TRUE(game.status.GetPartyMembers().empty());
    EXPECT_EQ(game.status.GetPartyId(), 9u);
}

TEST_F(PartyHandlers, AFameGainIsTheNewFameLessTheOld)
{
    // The old values matter because the packet brings totals and not gains: 130 - 100 = 30 fame
    // and 50 - 40 = 10 mileage. The handler has to take the differences before it stores the new
    // totals.
    game.status.character.profile.fame = 100;
    game.status.character.profile.mileage = 40;
    // Fame 130, mileage 50, ranks 3 and 0, kind 8, names.
    const Bytes packet =
        Packet(kFameInfo, "00000000 01 000000 00 " + U32(130) + U32(50) + " 03 00 08 " + Name("Ann") + Name("Bo"));
    ASSERT_TRUE(ParseCharFameInfo(link, packet));
    // Rank 3 is written with its number through text 363, while rank 0 has the fixed text 369.
    EXPECT_EQ(ChatRows(), (std::vector<std::string>{
                              FormatTableText(2766, "Bo"),
                              FormatTableText(478, 130, 30, 50, 10, FormatTableText(363, 3), TableText(369))}));
    EXPECT_EQ(game.status.character.profile.fame, 130u);
    EXPECT_EQ(game.status.character.profile.mileage, 50u);
}

TEST_F(PartyHandlers, AResurrectionOfferIsAskedOnlyOfTheDead)
{
    const Bytes offer = Packet(kAuthorizePanel, "07000000 " + Name("Cy") + " 01");
    game.status.character.hitPoints = 20;
    // An offer to a living character is still a valid packet: the parser returns true but opens no
    // box and records no subject.
    ASSERT_TRUE(ParseCharAuthorizePanel(link, offer));
    EXPECT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 0u);
    EXPECT_EQ(game.answers.authorizePanelSubject, 0u);

    // The same packet now opens the box and keeps 7 and 1, its subject and kind, for the later
    // answer.
    game.status.character.hitPoints = 0;
    ASSERT_TRUE(ParseCharAuthorizePanel(link, offer));
    EXPECT_EQ(BoxText(), Squeezed(FormatTableText(422, "Cy")));
    EXPECT_EQ(game.answers.authorizePanelSubject, 7u);
    EXPECT_EQ(game.answers.authorizePanelKind, 1);
}

TEST_F(PartyHandlers, ARespawnClosesTheOpenResurrectionOfferAndForgetsIt)
{
    game.status.character.hitPoints = 0;
    ASSERT_TRUE(ParseCharAuthorizePanel(link, Packet(kAuthorizePanel, "07000000 " + Name("Cy") + " 01")));
    // Makes sure that the offer is really open, since the check for no boxes below would otherwise
    // prove nothing.
    ASSERT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 1u);
    // The player took a respawn point instead: back with 380 hit points.
    ASSERT_TRUE(ParseCharRespawn(link, Packet(10, "00*12 00*8 00000000 " + U32(kOwnId) + " 7C01 9600")));
    EXPECT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 0u);
    EXPECT_FALSE(game.answers.IsAuthorizationPending());
    EXPECT_EQ(game.status.character.hitPoints, 380u);
}

TEST_F(PartyHandlers, ARequestWhileAliveEndsTheContinuousRunAndAsks)
{
    game.status.character.hitPoints = 20;
    // Kind 2 is asked of the living as well, unlike kind 1. The flag is set beforehand so that its
    // reset to 0 can be seen.
    game.SetWorldInputFlag(1);
    ASSERT_TRUE(ParseCharAuthorizePanel(link, Packet(kAuthorizePanel, "07000000 " + Name("Cy") + " 02")));
    EXPECT_EQ(game.GetWorldInputFlag(), 0);
    EXPECT_EQ(BoxText(), Squeezed(FormatTableText(423, "Cy")));
    EXPECT_EQ(game.answers.authorizePanelKind, 2);
}

TEST_F(PartyHandlers, AFriendBecomingARejectMovesBetweenTheLists)
{
    // The friend entry gets no level here, so the 20 found later in the ban list comes from the
    // packet's byte 14.
    game.status.AddFriend({.id = 8, .name = "Dee"});
    // Dee, with level and class, sub-command 5.
    const Bytes packet = Packet(kFriendAck, "08000000 " + Name("Dee") + " 00000000 0300 14 00000000 05");
    ASSERT_TRUE(ParseCharFriendAck(link, packet));
    EXPECT_FALSE(game.status.IsInFriendList(8));
    ASSERT_TRUE(game.status.IsInBanList(8));
    EXPECT_EQ(game.status.FindBan(8)->level, 20);
    EXPECT_EQ(ChatRows(), (std::vector<std::string>{FormatTableText(411, "Dee")}));

    // With error 4 the handler prints its text and returns false; the zero body names nobody.
    EXPECT_FALSE(ParseCharFriendAck(link, Packet(kFriendAck, "00*32", 4)));
    EXPECT_EQ(ChatRows().back(), TableText(2909));
}

/// The same, in the world with the in-game scene and its windows built.
class PartyHandlersInScene : public PartyHandlers
{
protected:
    // `world` has to be declared before `scene`, because members are initialized in that order and
    // `scene` copies its pointer. It is also destroyed before `game`, which belongs to the base
    // class and which its destructor still uses.
    test::CSocialScene world{game};
    CGameScene* scene = world.scene;
};

TEST_F(PartyHandlersInScene, AResurrectionOfferTakesTheMapOutOfItsRespawnPointChoice)
{
    ASSERT_NE(scene, nullptr);
    CLargeMapDlg* map = scene->GetLargeMapDlg();
    ASSERT_NE(map, nullptr);
    // Dead, and waiting at a chosen respawn point.
    game.status.character.hitPoints = 0;
    // Puts the map into its choosing state. The offer must end that state as well as hide the
    // window, so both are checked.
    map->ResetPointSelect(1);
    map->Show(true);
    ASSERT_TRUE(ParseCharAuthorizePanel(link, Packet(kAuthorizePanel, "07000000 " + Name("Cy") + " 01")));
    EXPECT_FALSE(map->IsVisible());
    EXPECT_EQ(map->IsPointSelectActive(), 0);
    EXPECT_EQ(BoxText(), Squeezed(FormatTableText(422, "Cy")));
}
} // namespace
