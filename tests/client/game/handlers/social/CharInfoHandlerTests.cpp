/*
 * Checks how the reward, retraining and rename packets change the own character's record, the chat
 * and the message boxes. The fixture tests write a packet body as hex text, hand it to its parser
 * together with `link`, and read the outcome back from `game`, `ChatRows` or `BoxText`. A packet
 * with an error code makes its parser return false and leave a message instead. One plain test
 * calls the lookup of reward lines directly, without any packet.
 */
#include "client/game/handlers/CharInfoHandlers.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharAttrDlg.h"
#include "tests/client/game/handlers/social/SocialTest.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <cstdio>

namespace
{
constexpr uint8_t kEventReward = 151;
constexpr uint8_t kStatusRetrain = 116;
constexpr uint8_t kChangeName = 196;

// Writes the value lowest byte first, the order in which the packets hold their numbers: 900
// (0x384) becomes the bytes 84 03 00 00.
std::string U32(uint32_t value)
{
    return test::ToHex(Bytes{static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                             static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)});
}

class CharInfoHandlers : public test::SocialTest
{
protected:
    // The character identifier comes before the category, so a test can address the same reward to
    // somebody else.
    Bytes Reward(uint32_t category, uint32_t kind, uint32_t amount, CreatureId character = kOwnId)
    {
        return Packet(kEventReward, "00000000 " + U32(character) + U32(category) + U32(kind) + U32(amount));
    }
};

TEST(EventRewardLines, EachBandShowsItsAmountWithItsText)
{
    struct Case
    {
        uint32_t kind;
        int text;
        uint32_t amount;
    };
    // Kinds 0 to 20 carry an amount of their own and ignore the 77 passed in, as kind 11 with its
    // 270 shows. Kinds 21 to 26 hand the 77 through. Kind 27 lies past the last band and gives
    // text 0 and amount 0.
    const Case cases[] = {{0, 4451, 20},   {3, 4451, 140},  {6, 4452, 20},  {11, 4452, 270}, {12, 4453, 150},
                          {14, 4453, 450}, {17, 4453, 900}, {18, 4454, 50}, {19, 4454, 100}, {20, 4454, 200},
                          {21, 4455, 77},  {24, 4455, 77},  {26, 4456, 77}, {27, 0, 0}};
    for (const Case& c : cases)
    {
        const EventRewardLine line = GetEventRewardLine(c.kind, 77);
        EXPECT_EQ(line.text, c.text) << c.kind;
        EXPECT_EQ(line.amount, c.amount) << c.kind;
    }
}

TEST_F(CharInfoHandlers, RewardsPrintTheirAmountsAndAddToMileageAndGold)
{
    game.status.character.gold = 0xFFFFFF00u;
    game.status.character.profile.mileage = 5;
    // The first three kinds print their fixed amounts although the packet says 1000; the last two
    // print the 1000 itself. Mileage therefore goes from 5 to 1005. Gold has room for just 255
    // more, so adding 1000 has to stop at the top instead of wrapping round to a small number.
    for (const uint32_t kind : {3u, 14u, 19u, 22u, 25u})
        ASSERT_TRUE(ParseCharEventReward(link, Reward(1, kind, 1000)));
    EXPECT_EQ(ChatRows(), (std::vector<std::string>{FormatTableText(4451, 140), FormatTableText(4453, 450),
                                                    FormatTableText(4454, 100), FormatTableText(4455, 1000),
                                                    FormatTableText(4456, 1000)}));
    EXPECT_EQ(game.status.character.profile.mileage, 1005u);
    EXPECT_EQ(game.status.character.gold, 0xFFFFFFFFu) << "the gold stops at its largest value";

    ASSERT_TRUE(ParseCharEventReward(link, Reward(1, 25, 1000, 7)));
    EXPECT_EQ(ChatRows().size(), 5u) << "another character's reward is not printed";
}

TEST_F(CharInfoHandlers, APaidRewardAddsDaysOfBonusTime)
{
    game.playTime.premiumMinutes = 10;
    // An amount of 30 stands for three days here: 3 * 24 * 60 = 4320 minutes on top of the 10
    // already there. An amount of 40 is accepted too but adds nothing, so the second check expects
    // the same total.
    ASSERT_TRUE(ParseCharEventReward(link, Reward(2, 1, 30)));
    EXPECT_EQ(game.playTime.premiumMinutes, 10 + 4320);
    ASSERT_TRUE(ParseCharEventReward(link, Reward(2, 1, 40)));
    EXPECT_EQ(game.playTime.premiumMinutes, 10 + 4320);
    EXPECT_EQ(game.playTime.premiumActive, 1);
}

TEST_F(CharInfoHandlers, ARetrainingTakesTheStatsAndNeverCountsBelowZero)
{
    // Six 16-bit attributes, 10 to 15, and then 164 zero bytes, which leave the character without
    // skills.
    const std::string body = "0A00 0B00 0C00 0D00 0E00 0F00 00*164";
    game.status.character.retrainsLeft = 1;
    // One retraining is left and two arrive. The second must leave the counter at 0.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(ParseCharStatusRetrain(link, Packet(kStatusRetrain, body)));
    EXPECT_EQ(game.status.character.retrainsLeft, 0);

    EXPECT_FALSE(ParseCharStatusRetrain(link, Packet(kStatusRetrain, body, 2)));
    EXPECT_EQ(ChatRows(), (std::vector<std::string>{TableText(811)}));
}

/// Two skills of one line, known to the skill table.
class SkillRebuild : public CharInfoHandlers
{
protected:
    SkillRebuild()
    {
        // The handler can build only skills that the table knows. The identifiers are written in
        // decimal here and in hex in the packet: 33026 is 0x8102, sent as 02 81.
        const sample::CGameTableSet tables("skill 33025 \"Cleave\"\nskill 33026 \"Backhand\"");
        CSkillMgr::GetInstance().SetSkills(sample::TableContents(tables.skills));
    }

    // The skill table is shared by the whole process, so it is emptied before another test can
    // find these two skills in it.
    ~SkillRebuild() override { UnloadGameTables(); }
};

TEST_F(SkillRebuild, ARetrainingReplacesTheSkillsAndEveryObjectThatShowedTheOldOnes)
{
    CCharStatus& status = game.status;
    status.SetQuickSlot(3, CSlotItem::CreateSkill(33025, {0, 1}, ContainerKind::QuickSlot, 3));
    ASSERT_NE(status.GetQuickSlot(3), nullptr);
    // The selection points at the very item in the quick slot, while the picked item is an object
    // of its own. Both show the old skill, so both have to be dropped along with the slot.
    status.SetSelectedItem(status.GetQuickSlot(3));
    game.SetPickedItem(CSlotItem::CreateSkill(33025, {0, 1}, ContainerKind::SkillList, 0), false);
    // One learned skill: Backhand (0x8102) at grade 0, level 2.
    ASSERT_TRUE(ParseCharStatusRetrain(link, Packet(kStatusRetrain, "00*12 0100 0100 0281 00 02 00*156")));
    EXPECT_EQ(status.GetQuickSlot(3), nullptr);
    EXPECT_EQ(status.GetSelectedItem(), nullptr);
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    EXPECT_EQ(status.learnedSkills.entries[0].skillId, 0x8102);
    ASSERT_NE(status.skillSlots[0], nullptr);
    EXPECT_EQ(status.skillSlots[0]->GetProtoID(), 0x8102);
}

TEST_F(CharInfoHandlers, ANewNameIsCutToTheRecordsNameField)
{
    const std::string name = "Abcdefghijklmnopqrstuvw"; // 23 characters
    // The packet's field has 24 bytes, room for all 23 characters and a closing zero. The record
    // keeps the first 15 of them.
    Bytes field(24, 0);
    std::copy(name.begin(), name.end(), field.begin());
    ASSERT_TRUE(ParseCharChangeName(link, Packet(kChangeName, test::ToHex(field) + " 03 0000")));
    EXPECT_EQ(game.status.character.profile.name, "Abcdefghijklmno");
    EXPECT_EQ(game.own.renameState, 3);

    EXPECT_FALSE(ParseCharChangeName(link, Packet(kChangeName, test::ToHex(field) + " 00 0000", 3)));
    EXPECT_EQ(BoxText(), Squeezed(TableText(2946)));
}

TEST_F(CharInfoHandlers, APaidRetrainingClosesTheAttributeWindow)
{
    // The attribute window exists only within a scene, so this has to be built before the window
    // can be looked up and shown.
    test::CSocialScene world{game};
    ASSERT_NE(world.scene, nullptr);
    CGUIWindow* attributes = world.scene->GetWindow<CCharAttrDlg>();
    ASSERT_NE(attributes, nullptr);
    attributes->Show(true);
    // New attributes, no skills, an item at inventory place 0 and 900 gold.
    ASSERT_TRUE(ParseCharStatusRetrainItem(link, Packet(148, "0A00 0B00 0C00 0D00 0E00 0F00 00*164 0200 84030000")));
    EXPECT_FALSE(attributes->IsVisible());
    EXPECT_EQ(game.status.character.gold, 900u);
}
} // namespace
