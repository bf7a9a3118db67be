/*
 * Plays clicks and the use key on players, NPCs and castle objects and checks whether a menu, a
 * stall, another window or nothing follows. The fixture feeds two input frames, so that a button
 * or key changes state between them, and then hands the creature's id to OnClickCharacter. The
 * tests compare its result and read process->popup, the sent requests or the front box. AddObject
 * makes the object, the own character and the profile agree on one guild, which leaves kind, stage
 * and rank as the things to vary. The last test passes plain values to CanUseObjectMenu instead of
 * clicking.
 */
#include "client/core/SkillTargets.h"
#include "client/game/guild/OwnGuild.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/net/protocol/Command.h"
#include "tests/client/game/support/PlayerWorldTest.h"
#include "tests/support/graphics/InputFrames.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

constexpr CreatureId kPlayer = 0x00000100;
constexpr CreatureId kNPC = 0x40000101;
constexpr CreatureId kObject = 0x10000102;
constexpr uint32_t kGuild = 77;

class CharacterClick : public test::PlayerWorldTest
{
protected:
    /// One frame in which the left button came up, with these keys held, after it went down on that creature.
    bool ReleaseOn(CreatureId id, std::initializer_list<int> keys = {}, bool label = false)
    {
        // A release shows only as a change between two samples: the first holds the keys and the
        // button, the second the keys alone. Shift therefore stays held while the button comes up.
        std::vector<int> down(keys);
        down.push_back(VK_LBUTTON);
        test::UpdateInput({400, 300}, down);
        // Set by hand, so that the release ends on the same creature on which the press began.
        process->targets.leftPressed = static_cast<int32_t>(id);
        test::UpdateInput({400, 300}, {keys.begin(), keys.size()});
        return process->OnClickCharacter(static_cast<int32_t>(id), label);
    }
    bool PressE(CreatureId id)
    {
        // The empty frame makes E a fresh press. Without it an E still down from an earlier call
        // would show no change.
        test::UpdateInput({400, 300}, {});
        test::UpdateInput({400, 300}, std::vector<int>{'E'});
        return process->OnClickCharacter(static_cast<int32_t>(id), false);
    }

    /// A castle object of the own guild, of that kind, owned by the player.
    TAVCreature& AddObject(uint16_t kind, uint8_t state = 0)
    {
        CharData& record = AddCharacter(kObject, "Object", kOwnNation);
        record.standing.guildId = kGuild;
        record.vitals.hitPoints = 500;
        record.vitals.maxHitPoints = 1000;
        TAVCreature& object = *creatures.GetCreature(kObject);
        object.siege.kindCode = kind;
        object.siege.stage = state;
        object.siege.ownerId = kOwnId;
        object.siege.upgradeStep = 2;
        // The own guild is kept both on the character's record and in the status profile, so both
        // are set to match the object's.
        Own().standing.guildId = kGuild;
        game.status.character.profile.guildId = kGuild;
        // 2 is the friendly relation. Checking it here reports a wrong setup at its source and not
        // only as a menu that fails to open.
        EXPECT_EQ(GetRelationToOwnCharacter(kObject), 2);
        return object;
    }
};

TEST_F(CharacterClick, APlayersMenuOpensOnAShiftClickAndNeverByTheUseKey)
{
    AddCharacter(kPlayer, "Friend", kOwnNation);
    EXPECT_FALSE(ReleaseOn(kPlayer));
    EXPECT_TRUE(process->popup.entries.empty());
    EXPECT_FALSE(PressE(kPlayer));
    EXPECT_TRUE(ReleaseOn(kPlayer, {VK_SHIFT}));
    EXPECT_EQ(process->popup.kind, PopupKind::kPlayer);
    EXPECT_EQ(process->popup.target, static_cast<int32_t>(kPlayer));
    EXPECT_FALSE(ReleaseOn(kOwnId, {VK_SHIFT})) << "not on the own character";
}

TEST_F(CharacterClick, AClickOnTheNameOfAStallKeeperEntersTheStall)
{
    AddCharacter(kPlayer, "Keeper", kOwnNation).stallTitle = "Potions";
    // The third argument puts the click on the name. No Shift is held, although a menu on the same
    // player would need it.
    EXPECT_TRUE(ReleaseOn(kPlayer, {}, true));
    Flush();
    ASSERT_EQ(Requests(Command::CharStallEnter).size(), 1u);
    EXPECT_EQ(Requests(Command::CharStallEnter)[0].Body(), test::Hex("42000000 00010000"));
}

TEST_F(CharacterClick, AnNPCsMenuOpensWithinAThousandUnitsAndByTheUseKey)
{
    struct Case
    {
        float distance;
        bool opens;
    };
    CNPCInfo& npc = AddNPC(kNPC);
    npc.popups.push_back({.command = 10000, .caption = "Hello", .classMask = 0xFFFFFFFF});
    TAVCreature& creature = *creatures.GetCreature(kNPC);
    // The limit itself still counts as near enough: 1000.0 opens and 1000.1 does not, for the key
    // and the click alike.
    for (const Case c : {Case{1000.0f, true}, Case{1000.1f, false}})
    {
        creature.SetPosition({c.distance, 0, 1000});
        // Emptied for each case, so that the menu opened at 1000.0 cannot pass for one opened at
        // 1000.1.
        process->popup = {};
        EXPECT_EQ(PressE(kNPC), c.opens) << c.distance;
        EXPECT_EQ(ReleaseOn(kNPC), c.opens) << c.distance;
    }
}

TEST_F(CharacterClick, AnNPCOfTheOtherRaceOpensNoMenu)
{
    CNPCInfo& npc = AddNPC(kNPC);
    // The mask has only bits 16 to 23 set and leaves the own class out. It is the NPC's only
    // entry, so nothing remains to show and the click fails.
    npc.popups.push_back({.command = 10000, .caption = "Ormuns only", .classMask = 0xFF0000});
    EXPECT_FALSE(ReleaseOn(kNPC));
}

TEST_F(CharacterClick, CampObjectsOfTheFirstTwoKindsNeverOpenAMenu)
{
    game.status.character.profile.guildId = kGuild;
    // Rank 1 is the master's. If even he gets no menu, it is the kind of object that decides and
    // not the rank.
    GetOwnGuildStanding().rank = 1;
    TAVCreature& object = AddObject(kCastleEmblemKind);
    for (const uint16_t kind : {kCastleEmblemKind, kCastleGateKind})
    {
        // The kind changes on the same object, so owner, guild and relation stay as AddObject left
        // them.
        object.siege.kindCode = kind;
        EXPECT_FALSE(ReleaseOn(kObject, {VK_SHIFT})) << kind;
        EXPECT_EQ(process->popup.open, 0) << kind;
    }
}

TEST_F(CharacterClick, AGuildMasterAtHisConfirmableCastleObjectGetsTheCommandWindowInsteadOfAMenu)
{
    game.status.character.profile.guildId = kGuild;
    GetOwnGuildStanding().rank = 1;
    AddObject(kCampShopKind, 5);
    // The click is answered with true although no menu opens, so the result alone does not tell
    // that popup is in use.
    EXPECT_TRUE(ReleaseOn(kObject, {VK_SHIFT}));
    EXPECT_EQ(process->popup.open, 0);
}

TEST_F(CharacterClick, ALowRankingMemberAtACampShopCanUseOnlyItsShopAndItsInformation)
{
    game.status.character.profile.guildId = kGuild;
    // Rank 4 still passes the object gate for a camp shop; the table in the last test shows rank 5
    // refused there.
    GetOwnGuildStanding().rank = 4;
    AddObject(kCampShopKind);
    ASSERT_TRUE(ReleaseOn(kObject, {VK_SHIFT}));
    ASSERT_EQ(process->popup.kind, PopupKind::kCampShop);
    std::vector<int32_t> usable;
    for (const PopupMenuEntry& entry : process->popup.entries)
    {
        // A refused entry keeps its place in the list, but kRefused takes the place of its
        // command. What is left over is what this member may use.
        if (entry.command == PopupCommand::kRefused)
            EXPECT_EQ(entry.colour, PopupMenuEntry::kGreyedColour);
        else
            usable.push_back(entry.command);
    }
    EXPECT_THAT(usable, ElementsAre(389, 394));

    // Each greyed entry answers with the refusal.
    EXPECT_EQ(ChooseEntry(0), 1);
    EXPECT_EQ(FrontBoxText(), "You may not do that.");
}

TEST_F(CharacterClick, ACampsFirstRightSaysWhichMembersMayUpgradeAndRepairIt)
{
    constexpr uint32_t kCamp = 31;
    game.status.character.profile.guildId = kGuild;
    GetOwnGuildStanding().rank = 2;
    // homeId ties the clicked object to camp 31 in the manager, where the rights are read.
    AddObject(kCampKind).siege.homeId = kCamp;
    CCampObject camp;
    camp.id = kCamp;
    camp.creatureId = kObject;
    ASSERT_TRUE(CCampMgr::GetInstance().Add(std::move(camp)));
    // Writes the right into the stored camp, since the local one was moved away, and opens the
    // menu afresh. The right is the highest rank number admitted: 2 lets this rank 2 member
    // upgrade and repair, 1 does not.
    const auto usable = [&](uint8_t right) {
        CCampMgr::GetInstance().GetCamps().at(kCamp).rights[0] = right;
        process->popup = {};
        EXPECT_TRUE(ReleaseOn(kObject, {VK_SHIFT}));
        std::vector<int32_t> commands = Commands();
        std::erase(commands, PopupCommand::kRefused);
        return commands;
    };
    // The rights and the second question stay the master's whatever the camp's right.
    EXPECT_THAT(usable(2), testing::IsSupersetOf({PopupCommand::kUpgrade, PopupCommand::kRepair}));
    EXPECT_THAT(usable(2), testing::Not(testing::Contains(PopupCommand::kCampRights)));
    EXPECT_THAT(usable(1), testing::Not(testing::Contains(PopupCommand::kUpgrade)));
    EXPECT_THAT(usable(1), testing::Not(testing::Contains(PopupCommand::kRepair)));
    // Reading the rights must not count as finding a camp, or opening this menu would change the
    // answer for the camp NPC.
    EXPECT_EQ(CCampMgr::GetInstance().GetLastFound(), nullptr) << "the camp NPC asks which camp was found last";
    CCampMgr::GetInstance().Clear();
}

TEST_F(CharacterClick, TheObjectGateFollowsTheKindOfObject)
{
    struct Case
    {
        uint16_t kind;
        uint32_t owner;
        uint32_t objectGuild;
        int32_t objectNation;
        uint8_t rank;
        bool allowed;
    };
    // Rows of the same kind differ in one value, the one that decides. A facility goes by nation,
    // a tower by owner, a drop ship by guild (77 passes, 78 does not), and a camp shop also by
    // rank, with 4 in and 5 out. The short siege weapon passes with a foreign owner, no guild and
    // rank 0. The emblem fails although owner, guild, nation and rank all fit.
    const Case cases[] = {
        {kCastleFacilityKind, 0, 0, kOwnNation, 5, true}, {kCastleFacilityKind, 0, 0, 0, 5, false},
        {kCastleTowerKind, 1, 0, kOwnNation, 1, false},   {kCastleTowerKind, kOwnId, 0, kOwnNation, 1, true},
        {kShortSiegeWeaponKind, 1, 0, 0, 0, true},        {kDropShipKind, 0, kGuild, 0, 0, true},
        {kDropShipKind, 0, kGuild + 1, 0, 0, false},      {kCampShopKind, 0, kGuild, 0, 4, true},
        {kCampShopKind, 0, kGuild, 0, 5, false},          {kCastleEmblemKind, kOwnId, kGuild, kOwnNation, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanUseObjectMenu({.kind = c.kind,
                                    .ownId = kOwnId,
                                    .ownerId = c.owner,
                                    .ownGuild = kGuild,
                                    .objectGuild = c.objectGuild,
                                    .ownNation = kOwnNation,
                                    .objectNation = c.objectNation,
                                    .ownRank = c.rank}),
                  c.allowed)
            << c.kind << " " << int(c.rank);
}
} // namespace
