/*
 * Runs the process's message-box handling on answers planted by hand and checks what follows from
 * each. A test writes an answer value into process->questions, 10 being the yes, calls RunAnswers,
 * and then looks at the requests sent and at whether the field went back to 0. Tests about castle
 * objects call AddObject first, because an object answer needs a live creature behind it.
 */
#include "client/game/creature/CharDataManager.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/net/protocol/Command.h"
#include "tests/client/game/support/PlayerWorldTest.h"
#include "tests/support/Hex.h"

namespace
{
constexpr CreatureId kPlayer = 0x00000100;
constexpr CreatureId kObject = 0x10000102;

class Answers : public test::PlayerWorldTest
{
protected:
    void RunAnswers()
    {
        int mouse = 0;
        int input = 0;
        process->HandleMessageBoxAnswers(&mouse, &input);
    }

    /// The last party request's sub-command.
    uint8_t LastPartyCommand()
    {
        Flush();
        const auto requests = Requests(Command::CharPartyCmd);
        // 0xFF stands for no request at all, so a case that sends nothing fails its comparison
        // with 1 or 2 instead of reading from an empty list.
        return requests.empty() ? 0xFF : requests.back().Body().at(12);
    }

    // Names the same object as the menu's target and as the one the questions are about. The
    // reference is good only while creatures still holds that object.
    TAVCreature& AddObject()
    {
        AddCharacter(kObject, "Gate", kOwnNation);
        TAVCreature& object = *creatures.GetCreature(kObject);
        object.siege.homeId = 3;
        process->popup.target = static_cast<int32_t>(kObject);
        process->questions.object = kObject;
        return object;
    }
};

TEST_F(Answers, APartyInvitationAcceptedSendsOneAndClosedSendsTwo)
{
    struct Case
    {
        int32_t answer;
        uint8_t subCommand;
    };
    // A refused invitation still sends a request, unlike the duel below: 10 goes out as 1, while 1
    // and 20 both go out as 2.
    for (const Case c : {Case{10, 1}, Case{1, 2}, Case{20, 2}})
    {
        process->questions.party = {.answer = c.answer, .other = kPlayer, .kind = 0};
        RunAnswers();
        EXPECT_EQ(LastPartyCommand(), c.subCommand) << c.answer;
        EXPECT_EQ(process->questions.party.answer, 0);
    }
}

TEST_F(Answers, AnInvitationAnswerHoldsTheObjectQuestionsBackForAFrame)
{
    AddObject();
    process->questions.party = {.answer = 10, .other = kPlayer, .kind = 0};
    process->questions.castleObject[7] = 10;
    // This run is spent on the party answer, so the object's 10 stays where it is. The second run
    // finds no party answer left and takes it.
    RunAnswers();
    Flush();
    EXPECT_EQ(Requests(Command::CharCastleCmd).size(), 0u);
    EXPECT_EQ(process->questions.castleObject[7], 10);
    RunAnswers();
    Flush();
    ASSERT_EQ(Requests(Command::CharCastleCmd).size(), 1u);
    EXPECT_EQ(process->questions.castleObject[7], 0);
}

TEST_F(Answers, ADuelFromTheMenuIsProposedOnYesAndForgottenOnNo)
{
    process->questions.duel = {.answer = 20, .other = kPlayer, .kind = kPopupDuelKind};
    RunAnswers();
    Flush();
    EXPECT_EQ(Requests(Command::CharDuelCmd).size(), 0u);
    process->questions.duel = {.answer = 10, .other = kPlayer, .kind = kPopupDuelKind};
    RunAnswers();
    Flush();
    ASSERT_EQ(Requests(Command::CharDuelCmd).size(), 1u);
    // 0x42 comes first, then the other player's id 0x00000100 with its low byte first, then a zero
    // byte.
    EXPECT_EQ(Requests(Command::CharDuelCmd)[0].Body(), test::Hex("42000000 00010000 00"));
    EXPECT_TRUE(ChatShows("You challenged them to a duel."));
}

TEST_F(Answers, ARepairAcceptedWithTooLittleGoldIsStillAskedForWithTheReplyFlagCleared)
{
    TAVCreature& object = AddObject();
    object.marks.castleReply = 1;
    // The answer does not stop at the gold: with 0 of it the request still goes out, and
    // castleReply drops from 1 to 0.
    game.status.character.gold = 0;
    process->questions.castleObject[5] = 10;
    RunAnswers();
    Flush();
    ASSERT_EQ(Requests(Command::CharCastleCmd).size(), 1u);
    EXPECT_EQ(object.marks.castleReply, 0);
    EXPECT_EQ(Requests(Command::CharCastleCmd)[0].Body().back(), 32);
}

TEST_F(Answers, ACampTakenDownOnYesIsNamedByTheCampListWithoutACastleOfItsNumber)
{
    constexpr uint32_t kCamp = 41;
    AddObject().siege.homeId = kCamp;
    CCampObject camp;
    camp.id = kCamp;
    camp.creatureId = kObject;
    ASSERT_TRUE(CCampMgr::GetInstance().Add(std::move(camp)));
    process->questions.camp = 10;
    RunAnswers();
    Flush();
    const auto sent = Requests(Command::CharCampCmd);
    ASSERT_EQ(sent.size(), 1u);
    // The second field is 0x29, which is camp 41. The creature's own id, 0x10000102, appears
    // nowhere in the body.
    EXPECT_EQ(sent[0].Body(), test::Hex("42000000 29000000 00 00000000 00000000 09"));
    EXPECT_EQ(process->questions.camp, 0);
    // The camp manager is a single shared instance, so the camp is taken out here and not left for
    // a later test.
    CCampMgr::GetInstance().Clear();
}

TEST_F(Answers, AnAnswerAboutAnObjectThatHasGoneIsDroppedAndNotGivenToTheNextTarget)
{
    AddObject();
    process->questions.castleObject[0] = 10;
    creatures.DeleteCreature(kObject, true);
    RunAnswers();
    EXPECT_EQ(process->questions.castleObject[0], 0);
    // The menu now points at another object; the old yes must not reach it.
    AddObject();
    process->questions.object = kObject;
    RunAnswers();
    Flush();
    EXPECT_EQ(Requests(Command::CharCastleCmd).size(), 0u);
}

TEST_F(Answers, AYesForAnItemThatCannotBeUsedIsClearedAndHoldsNothingBack)
{
    SlotPtr sword = CSlotItem::CreateFromProtoID(701, ItemPos::Cell(ContainerKind::Inventory, 0, 0));
    ASSERT_TRUE(sword);
    game.pending.useItem[0] = sword.get();
    process->questions.useItem = 10;
    AddObject();
    // A party answer holds object answers back for one run. An item yes that sends nothing must
    // not, so this one goes out in the same run.
    process->questions.castleObject[7] = 10;
    RunAnswers();
    Flush();
    EXPECT_EQ(process->questions.useItem, 0);
    EXPECT_EQ(Requests(Command::CharUseItem).size(), 0u);
    EXPECT_EQ(Requests(Command::CharCastleCmd).size(), 1u);
}

TEST_F(Answers, AYesForAKitOnBadGroundSaysWhyAndLetsTheKitBeTriedAgain)
{
    SlotPtr kit = CSlotItem::CreateFromProtoID(7101, ItemPos::Cell(ContainerKind::Inventory, 0, 0));
    ASSERT_TRUE(kit);
    game.pending.useItem[0] = kit.get();
    process->questions.useItem = 10;
    RunAnswers();
    Flush();
    EXPECT_EQ(Requests(Command::CharUseItem).size(), 0u);
    // This world has no ground below the character: the box says which check failed.
    EXPECT_FALSE(FrontBoxText().empty());
    EXPECT_EQ(process->questions.useItem, 0);
    // The pending slot has to be emptied along with the answer, or the kit would still count as
    // waiting for its use.
    EXPECT_EQ(game.pending.useItem[0].Get(), nullptr);
}
} // namespace
