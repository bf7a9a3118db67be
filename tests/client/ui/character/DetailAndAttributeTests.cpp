#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/StatusPackets.h"
#include "client/ui/character/CharAttrDlg.h"
#include "common/base/ByteReader.h"
#include "tests/client/ui/character/CharacterTest.h"
#include "tests/support/link/QuietGameLink.h"
#include "tools/sample/writers/tables/GameTableSet.h"

namespace
{
using Detail = CQuestDetailDlg::Control;
using Attr = CCharAttrDlg::Control;

constexpr uint32_t kWolf = 1;
constexpr uint16_t kPelt = 3501;

class QuestDetail : public test::CharacterTest
{
protected:
    // The member tables is already built when this body runs, although it is declared further
    // down: members are initialised before the constructor body.
    QuestDetail()
    {
        CMonsterMgr::GetInstance().SetMonsters(sample::TableContents(tables.monsters));
        CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
    }
    ~QuestDetail() override
    {
        CMonsterMgr::DestroyInstance();
        CItemMgr::DestroyInstance();
    }

    QuestEntry& Start(QuestTrigger trigger, std::string text = "First do this.")
    {
        // The definition goes into the quest table before Run starts the quest, so the entry has
        // data to be shown from.
        CQuestData quest = Quest(30, "Wolves", std::move(trigger));
        quest.phases.front().text = std::move(text);
        CQuestMgr::GetInstance().Add(std::move(quest));
        return Run(30);
    }
    std::string Text(Detail id) { return detail.Get<CGUILabel>(id).GetText(); }

    const sample::CGameTableSet tables{"monster 1 \"Grey Wolf\" hp=120\n"
                                       "item 3501 \"Wolf Pelt\" type=ETC"};
};

TEST_F(QuestDetail, AKillTriggerShowsItsMonsterAndTheCountDone)
{
    QuestEntry& quest = Start({.kind = QuestTriggerKind::Kill, .target = kWolf, .count = 10},
                              "Hunt the wolves.\\Then come back.\\Bring pelts.");
    // Counters hold what is left to do: 7 of 10 remaining means 3 done, which the label pads to
    // three places.
    quest.counters.front() = 7;
    detail.SetQuest(quest);
    EXPECT_EQ(Text(Detail::TitleValue), "Wolves");
    EXPECT_EQ(Text(Detail::LevelValue), "Level 1-20");
    EXPECT_EQ(Text(Detail::TargetValue), "Grey Wolf");
    EXPECT_EQ(Text(Detail::CountValue), "  3 / 10");
    // The two backslashes in the text split it into three rows.
    EXPECT_EQ(detail.Get<CGUIListBox>(Detail::PhaseList).GetRowCount(), 3);
    detail.Show(true);
    const auto frame = CaptureGUI("quest-detail-window");
    EXPECT_NE(test::FindDrawn(frame, {256, 135, 512, 557}, kCanvas).right, 0);

    // The progress goes into the chat once the first trigger has any.
    CQuestDetailDlg::NotifyProgress(quest);
    ASSERT_FALSE(Rows().empty());
    EXPECT_EQ(Rows().back(), FormatTableText(4265, "Grey Wolf", 3, 10));
}

TEST_F(QuestDetail, TalkAndFameTargetsShowNoCount)
{
    QuestEntry& talk = Start({.kind = QuestTriggerKind::Talk, .target = 0x40000003});
    detail.SetQuest(talk);
    // The target is not a known NPC yet, so the label stays empty.
    EXPECT_EQ(Text(Detail::TargetValue), "");
    EXPECT_EQ(Text(Detail::CountValue), "");
    // A known NPC shows its name up to the first line break.
    CNPCInfo* elder = CNPCMgr::GetInstance().Add(0x40000003);
    ASSERT_NE(elder, nullptr);
    elder->name = "Elder Aldis\\the village's head";
    detail.SetQuest(talk);
    EXPECT_EQ(Text(Detail::TargetValue), "Elder Aldis");
    EXPECT_EQ(Text(Detail::CountValue), "");
    // A double-byte character whose second byte is a backslash is no break.
    elder->name = "\xB0\x5C\xB1\xE8\\smith";
    detail.SetQuest(talk);
    EXPECT_EQ(Text(Detail::TargetValue), "\xB0\x5C\xB1\xE8");
    CNPCMgr::DestroyInstance();
    const size_t rows = Rows().size();
    // Even a counter that has run down to 0 gives a talk quest no chat line.
    talk.counters.front() = 0;
    CQuestDetailDlg::NotifyProgress(talk);
    EXPECT_EQ(Rows().size(), rows);

    // Start uses id 30 again, so the first quest has to leave both the table and the status.
    CQuestMgr::DestroyInstance();
    game.status.ClearQuests();
    QuestEntry& fame = Start({.kind = QuestTriggerKind::Fame, .target = 100});
    detail.SetQuest(fame);
    EXPECT_EQ(Text(Detail::TargetValue), "");
    EXPECT_EQ(Text(Detail::CountValue), "");
}

TEST_F(QuestDetail, APickTriggerNamesItsItemOnlyAfterProgress)
{
    QuestEntry& quest = Start({.kind = QuestTriggerKind::Pick, .target = kPelt, .count = 2});
    const size_t rows = Rows().size();
    // With nothing picked yet no line is written; once the counter falls from 2 to 1, one item is
    // done.
    CQuestDetailDlg::NotifyProgress(quest);
    EXPECT_EQ(Rows().size(), rows);
    quest.counters.front() = 1;
    CQuestDetailDlg::NotifyProgress(quest);
    EXPECT_EQ(Rows().back(), FormatTableText(4264, "Wolf Pelt", 1, 2));
}

/// A level 10 fighter of a later class, its first attribute a main one.
class AttributeWindow : public test::CharacterTest
{
protected:
    AttributeWindow()
    {
        CharacterRecord& character = game.status.character;
        character.profile.classId = 6;
        character.profile.level = 10;
        character.retrainsLeft = 2;
        // The allotment of class 6 is the floor to which attributes can be lowered. Strength gets
        // a margin of 3, which one test uses up, and dexterity one of 1000, enough to reach the
        // limit on returned points first.
        const StatRecord base = game.status.GetAttributeAllotment(6);
        character.stats = base;
        character.stats.attributes.strength = static_cast<uint16_t>(base.attributes.strength + 3);
        character.stats.attributes.dexterity = static_cast<uint16_t>(base.attributes.dexterity + 1000);
        character.stats.unspentPoints = 0;
        // Finds the first attribute of weight 2 and the first of weight 1, counting from 0 in the
        // order that Working uses; requirement kinds count from 1, hence the 1 + k. An index stays
        // -1 when no attribute has that weight.
        for (int k = 0; k < 5; ++k)
            if (game.status.GetStatWeight(static_cast<RequirementKind>(1 + k)) == 2 && main < 0)
                main = k;
            else if (game.status.GetStatWeight(static_cast<RequirementKind>(1 + k)) == 1 && other < 0)
                other = k;
    }

    // There are two buttons per attribute, raise before lower: lowering attribute 1 clicks control
    // 2 * 1 + 1 = 3.
    void Press(int attribute, bool raise) { ClickOn(window.Get<CGUIObject>(2 * attribute + (raise ? 0 : 1))); }
    void Open(CCharAttrDlg::Mode mode)
    {
        window.SetMode(mode);
        window.Show(true);
    }
    uint16_t Working(int k)
    {
        const BaseAttributes& a = window.GetWorking().attributes;
        const uint16_t values[] = {a.strength, a.dexterity, a.constitution, a.intelligence, a.wisdom};
        return values[k];
    }
    void GiveRetrainItem()
    {
        const ItemPos place = ItemPos::Cell(ContainerKind::Inventory, 0, 0);
        game.status.SetItemAtPos(place, CSlotItem::CreateFromProtoID(CCharAttrDlg::kRetrainItem, place), false);
    }

    const sample::CGameTableSet tables{"item 9201 \"Deed of Retraining\" type=CASH_ITEM"};
    // Fills the item table while the members are being initialised. It must stand after tables,
    // which it reads, and before window, so that the items exist when the window is constructed.
    const bool items = [this] {
        CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
        return true;
    }();
    int main = -1;
    int other = -1;
    CCharAttrDlg window;
};

TEST_F(AttributeWindow, PointsMoveByTheirWeightAndStopAtTheClassMinimum)
{
    ASSERT_GE(main, 0);
    ASSERT_GE(other, 0);
    Open(CCharAttrDlg::Free);
    ASSERT_TRUE(window.IsVisible());
    EXPECT_TRUE(window.Get<CGUIObject>(static_cast<int>(Attr::FirstMarker) + main).IsVisible());
    EXPECT_FALSE(window.Get<CGUIObject>(static_cast<int>(Attr::FirstMarker) + other).IsVisible());

    // Strength lies three above its minimum: three lowerings, then the message.
    const uint16_t strength = Working(0);
    // A lowering returns as many points as the attribute's weight, so three of them return 3 *
    // cost; the fourth would pass the minimum and moves nothing.
    const int cost = game.status.GetStatWeight(RequirementKind::Strength);
    for (int i = 0; i < 3; ++i)
        Press(0, false);
    EXPECT_EQ(Working(0), strength - 3);
    EXPECT_EQ(window.GetWorking().unspentPoints, 3 * cost);
    Press(0, false);
    EXPECT_EQ(Working(0), strength - 3);
    EXPECT_EQ(BoxText(), Squeezed(FormatTableText(1401, 10, GetClassNameText(6), strength - 3)));
    CMessageBoxMgr::GetInstance().RemoveAll(false);

    // One raise gives back what one lowering took.
    Press(0, true);
    EXPECT_EQ(window.GetReturnedPoints(), 2 * cost);
    EXPECT_EQ(window.GetWorking().unspentPoints, 2 * cost);
    CaptureGUI("char-attribute-window");
}

TEST_F(AttributeWindow, NoKeepsTheWindowAndYesSendsTheFreeRedistribution)
{
    Open(CCharAttrDlg::Free);
    Press(1, false);
    ClickOn(window.Get<CGUIObject>(Attr::Ok));
    EXPECT_EQ(BoxText(), Squeezed(FormatTableText(2309, 2, 1)));
    EXPECT_TRUE(window.IsBusy());
    // Answer stores the value, and the window acts on it in UpdateWindows. After 0x10 it stays
    // open and keeps its lowered point, after 8 it sends the request and closes.
    Answer(0x10);
    UpdateWindows();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_FALSE(window.IsBusy());
    EXPECT_EQ(window.GetReturnedPoints(), game.status.GetStatWeight(RequirementKind::Dexterity));

    ClickOn(window.Get<CGUIObject>(Attr::Ok));
    Answer(8);
    UpdateWindows();
    EXPECT_FALSE(window.IsVisible());
    const standin::Request request = server.WaitForRequest(Command::CharStatusRetrain);
    CByteReader in = request.Reader();
    EXPECT_EQ(in.U16(), window.GetWorking().unspentPoints);
    // The word between the unspent points and dexterity is read just to step over it.
    in.U16();
    EXPECT_EQ(in.U16(), Working(1));
}

TEST_F(AttributeWindow, TheItemModeNeedsTheItemAndReturnsAtMostEightHundred)
{
    Open(CCharAttrDlg::WithItem);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(BoxText(), Squeezed(TableText(1409)));
    CMessageBoxMgr::GetInstance().RemoveAll(false);

    GiveRetrainItem();
    Open(CCharAttrDlg::WithItem);
    ASSERT_TRUE(window.IsVisible());
    const int cost = game.status.GetStatWeight(RequirementKind::Dexterity);
    int lowered = 0;
    // Lowers dexterity until one more step would exceed the limit. With a weight of 2 and a limit
    // of 800 that takes 400 presses. The bound of 1100 ends the loop should the presses have no
    // effect.
    while (window.GetReturnedPoints() + cost <= CCharAttrDlg::kMaxReturnedWithItem && lowered < 1100)
    {
        Press(1, false);
        ++lowered;
    }
    const int returned = window.GetReturnedPoints();
    Press(1, false);
    EXPECT_EQ(window.GetReturnedPoints(), returned);
    EXPECT_EQ(BoxText(), Squeezed(FormatTableText(1400, 800)));
    CMessageBoxMgr::GetInstance().RemoveAll(false);

    ClickOn(window.Get<CGUIObject>(Attr::Ok));
    Answer(8);
    UpdateWindows();
    const standin::Request request = server.WaitForRequest(Command::CharStatusRetrainItem);
    CByteReader in = request.Reader();
    // The place of the item used comes after 12 bytes of other data.
    in.Skip(12);
    EXPECT_EQ(in.U16(), ItemPos::Cell(ContainerKind::Inventory, 0, 0).word);
}

TEST_F(AttributeWindow, HidingTheWindowDuringItsQuestionLeavesItUsable)
{
    Open(CCharAttrDlg::Free);
    ClickOn(window.Get<CGUIObject>(Attr::Ok));
    EXPECT_TRUE(window.IsBusy());
    window.Show(false);
    // The box goes without an answer, so the busy state has to be gone once the window opens
    // again, and lowering must work as before.
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    Open(CCharAttrDlg::Free);
    EXPECT_FALSE(window.IsBusy());
    Press(1, false);
    EXPECT_EQ(window.GetReturnedPoints(), game.status.GetStatWeight(RequirementKind::Dexterity));
}
} // namespace
