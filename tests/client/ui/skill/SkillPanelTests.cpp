/*
 * Tests the skill and social-action panels inside a small host dialog, with loaded game tables and
 * a local server that records requests. A test puts a panel in the host, writes learned skills
 * straight into the game status, rebuilds the skill list and then clicks or calls the panel;
 * Update is the step in which the panel acts on clicks and message-box answers. The message boxes,
 * the socket and the icon cache are shared instances, so the fixture clears them after each test.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/gui/window/GUIDialog.h"
#include "client/net/ClientSocket.h"
#include "client/ui/quickslot/QuickSlotDlg.h"
#include "client/ui/skill/SkillPanelArt.h"
#include "client/ui/skill/SkillPanels.h"
#include "client/ui/slot/ItemIconCache.h"
#include "common/base/ByteReader.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/Environment.h"
#include "tests/support/link/QuietGameLink.h"
#include "tools/standin/Server.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace
{
/// A text without its blanks, which a box's line breaks may have taken, and without its own line breaks.
std::string Compact(std::string_view text)
{
    std::string compact;
    for (const char c : text)
        if (c != ' ' && c != '\\')
            compact += c;
    return compact;
}

// The box breaks its text into lines, so these are compacted and joined before they are compared
// with the table's text; where the breaks fall then makes no difference.
std::string Joined(const CMessageBox& box)
{
    std::string text;
    for (const std::string& line : box.GetLines())
        text += Compact(line);
    return text;
}

constexpr CreatureId kOwnId = 0x0304;
constexpr uint16_t kPowerStrike = 0x8102;
constexpr uint16_t kSwordMastery = 0x8101;
constexpr uint16_t kFireBolt = 0x8301;
// No test learns this one: its line appears as the alternate of Fire Bolt once that is learned.
constexpr uint16_t kFireBurst = 0x8310;
constexpr uint16_t kEraseScroll = 9914;

/// The inventory window's place for one panel: it holds the panel and draws its icons.
class CPanelHost : public CGUIDialog
{
public:
    CPanelHost()
    {
        SetPosition(100, 60);
        SetSize(256, 440);
    }

    template <class Panel>
    Panel& Hold()
    {
        auto panel = std::make_unique<Panel>(*this);
        // The address is taken before the pointer is moved away. The dialog then owns the panel,
        // so the returned reference must not be used after the host is gone.
        Panel& held = *panel;
        m_panel = &held;
        Adopt(std::move(panel), 1);
        return held;
    }

    void Render(int x, int y) override
    {
        CGUIDialog::Render(x, y);
        if (m_panel)
            m_panel->RenderSlots(BaseGraphicsLayer::GetDevice());
    }

private:
    CPagedSkillPanel* m_panel = nullptr;
};

class SkillPanels : public test::HudTest
{
protected:
    // Members are built in the order of their declaration, so the server exists before the socket,
    // and the tables are loaded before a test creates a panel. Without the open link no request
    // could be read back.
    SkillPanels() : server(test::LoopbackAddress(), {})
    {
        const std::string install = test::SampleInstall();
        SetDataPaths(install);
        EXPECT_TRUE(LoadGameTables(install, "ENG"));
        network.ownCharacterId = kOwnId;
        EXPECT_TRUE(test::OpenQuietGameLink(socket));
        host.Show(true);
    }

    // Runs while the members still exist, so the boxes and the socket go before the host, the game
    // data and the server do.
    ~SkillPanels() override
    {
        CMessageBoxMgr::GetInstance().Shutdown();
        CClientSocket::DestroyInstance();
        CItemIconCache::GetInstance().Clear();
    }

    // The pointer arrives with no button down, so that the second sample is a fresh press. The
    // button is not released here; the first sample of the next call does that, which is why two
    // calls in a row count as two clicks.
    void ClickAt(GUIPoint at)
    {
        SampleInput(at.x, at.y);
        UpdateWindows();
        SampleInput(at.x, at.y, {VK_LBUTTON});
        UpdateWindows();
    }

    // Entries must be filled in order from 0, because the count becomes index + 1 whatever it was
    // before. The caller runs RebuildSkillList once all skills are in, so that the panel's lines
    // follow.
    void Learn(size_t index, uint16_t id, uint8_t level)
    {
        game.status.learnedSkills.entries[index] = {.skillId = id, .grade = 0, .level = level};
        game.status.learnedSkills.learnedCount = static_cast<uint16_t>(index + 1);
    }

    // Flushing first lets requests still on their way reach the server, so an empty result means
    // that none was sent.
    std::vector<standin::Request> Sent(Command command)
    {
        test::FlushGameLink(server);
        return server.Requests(command);
    }

    standin::CServer server;
    CClientSocket& socket = CClientSocket::CreateInstance();
    CNetworkData network{1, ServerType::Normal, "test"};
    CGameData game;
    CPanelHost host;
};

TEST_F(SkillPanels, TheSocialActionsFillTwoPagesAndAClickPicksUpACopy)
{
    CInvenExtraPanel& panel = host.Hold<CInvenExtraPanel>();
    EXPECT_EQ(GetInvenExtraPanel(), &panel);
    ASSERT_EQ(panel.GetLineCount(), 15);
    EXPECT_EQ(game.status.extraSkills.size(), 15u);
    EXPECT_TRUE(panel.GetLine(8).IsVisible());
    EXPECT_FALSE(panel.GetLine(9).IsVisible());
    CaptureGUI("social_action_panel");
    // Each line names its own gesture.
    std::set<std::string> names;
    // The first label with text is taken as the line's name, and the break skips the rest.
    // Inserting a repeated name fails, and the message then tells which line it was.
    for (int line = 0; line < panel.GetLineCount(); ++line)
        for (const CGUIObject* child : panel.GetLine(line).GetChildren())
            if (const auto* label = dynamic_cast<const CGUILabel*>(child); label && !label->GetText().empty())
            {
                EXPECT_TRUE(names.insert(label->GetText()).second) << "line " << line << ": " << label->GetText();
                break;
            }
    EXPECT_EQ(names.size(), 15u);

    gui.Click(host.GetX() + 235 + 5, host.GetY() + 420 + 5);
    EXPECT_EQ(panel.GetFirstLine(), 9) << "the down arrow";
    EXPECT_TRUE(panel.GetLine(14).IsVisible());
    EXPECT_FALSE(panel.GetLine(8).IsVisible());
    panel.PageDown();
    EXPECT_EQ(panel.GetFirstLine(), 9) << "six lines are the last page";
    panel.PageUp();
    EXPECT_EQ(panel.GetFirstLine(), 0);

    // The icon of the second line is the second gesture of the first action.
    DrawGUI();
    const CSlotItem& second = *panel.GetSlot(1);
    ClickAt({second.x + 5, second.y + 5});
    panel.Update();
    ASSERT_NE(game.GetPickedItem(), nullptr);
    EXPECT_EQ(game.GetPickedItem()->GetProtoID(), 0x4001);
    EXPECT_EQ(game.GetPickedItem()->GetGrade(), 1);
    EXPECT_NE(game.GetPickedItem(), &second) << "a copy";
}

// A fighter who has learned nothing sees on the first page the two skills of every class and then the fighters' own.
TEST_F(SkillPanels, TheFirstPageListsTheClassesSkillsUnderTheTwoOfEveryClass)
{
    CSkillPanel& panel = host.Hold<CSkillPanel>();
    game.status.character.profile.classId = 1;
    game.status.RebuildSkillList();

    std::vector<std::string> names;
    for (int line = 0; line < panel.GetLineCount(); ++line)
    {
        EXPECT_EQ(panel.GetLine(line).IsVisible(), line < 9) << "line " << line;
        for (const CGUIObject* child : panel.GetLine(line).GetChildren())
            if (const auto* label = dynamic_cast<const CGUILabel*>(child); label && !label->GetText().empty())
            {
                names.push_back(label->GetText());
                break;
            }
    }
    // The match covers order and number, so exactly five lines carry a name: the two shared skills
    // and three of the fighters'.
    EXPECT_THAT(names, testing::ElementsAre("Focus", "Guard", "Sword Mastery", "Triple Slash", "Battle Cry"));
}

TEST_F(SkillPanels, LearnedSkillsFollowTheClassSkillsWithTheirAlternates)
{
    CSkillPanel& panel = host.Hold<CSkillPanel>();
    game.status.character.profile.classId = 1;
    Learn(0, kPowerStrike, 3);
    Learn(1, kFireBolt, 6);
    Learn(2, kSwordMastery, 1);
    game.status.RebuildSkillList();

    const int classCount = static_cast<int>(game.status.classSkills.size());
    ASSERT_GT(classCount, 0);
    EXPECT_EQ(panel.GetLineCount(), classCount + 4) << "three learned lines and Fire Bolt's alternate";
    EXPECT_NE(panel.FindSkill(kPowerStrike), nullptr);
    // The index counts learned lines only, not the class skills above them: Power Strike is 0,
    // Fire Bolt 1 and Fire Burst 2. Learned entry 2, Sword Mastery, therefore has one alternate
    // before it.
    EXPECT_EQ(panel.IndexOfSkill(kFireBurst), 2);
    EXPECT_EQ(panel.CountAlternatesBefore(0), 0);
    EXPECT_EQ(panel.CountAlternatesBefore(2), 1);
    CaptureGUI("skill_panel");

    // A passive skill says so and is not picked up; an active one is.
    DrawGUI();
    const CSlotItem* passive = panel.FindSkill(kSwordMastery);
    ASSERT_NE(passive, nullptr);
    ClickAt({passive->x + 3, passive->y + 3});
    panel.Update();
    EXPECT_EQ(game.GetPickedItem(), nullptr);
    const CSlotItem& strike = *panel.FindSkill(kPowerStrike);
    ClickAt({strike.x + 3, strike.y + 3});
    panel.Update();
    ASSERT_NE(game.GetPickedItem(), nullptr);
    EXPECT_EQ(game.GetPickedItem()->GetProtoID(), kPowerStrike);
}

/// On a learned line the name stands clear of the frames that the line's picture gives the level, and the level's
/// figure and bars lie inside them.
TEST_F(SkillPanels, ALearnedLinesLevelFillsItsFramesBelowTheName)
{
    CSkillPanel& panel = host.Hold<CSkillPanel>();
    game.status.character.profile.classId = 1;
    Learn(0, kPowerStrike, 3);
    game.status.RebuildSkillList();
    // Turns a picture's rectangle on its sheet into the place it takes on the line: a picture from
    // 10 to 40 put at 5 covers 5 to 35.
    const auto frameAt = [](GUIPoint at, const SheetRect& picture) {
        return GUIRect{at.x, at.y, at.x + picture.right - picture.left, at.y + picture.bottom - picture.top};
    };
    const GUIRect levelFrame = frameAt(SkillPanelArt::kLevelFrameAt, SkillPanelArt::kLevelFrame);
    const GUIRect barFrame = frameAt(SkillPanelArt::kBarFrameAt, SkillPanelArt::kBarFrame);
    // Shared edges pass both checks: a rectangle may touch the edge of the one it lies inside, and
    // two that merely touch are apart.
    const auto inside = [](const GUIRect& inner, const GUIRect& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    const auto apart = [](const GUIRect& a, const GUIRect& b) {
        return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
    };
    int learnedLines = 0;
    for (int line = 0; line < panel.GetLineCount(); ++line)
    {
        std::vector<GUIRect> texts;
        std::vector<GUIRect> bars;
        for (const CGUIObject* child : panel.GetLine(line).GetChildren())
        {
            // The measured size of the text is used, not the label's own size, since the drawn
            // text is what must stay clear of the frames.
            if (const auto* label = dynamic_cast<const CGUILabel*>(child))
                texts.push_back({label->GetX(), label->GetY(), label->GetX() + GetTextWidth(label->GetText()),
                                 label->GetY() + GetTextHeight(label->GetText())});
            else if (dynamic_cast<const CGUIProgressBar*>(child))
                bars.push_back(child->GetRect());
        }
        // A line without bars is not a learned one and is skipped; the count after the loop keeps
        // the test from passing with nothing checked.
        if (bars.empty())
            continue;
        ++learnedLines;
        ASSERT_EQ(texts.size(), 2u) << "line " << line << ": the name and the level";
        EXPECT_TRUE(apart(texts[0], levelFrame) && apart(texts[0], barFrame)) << "line " << line << "'s name";
        EXPECT_TRUE(inside(texts[1], levelFrame)) << "line " << line << "'s level";
        for (const GUIRect& bar : bars)
            EXPECT_TRUE(inside(bar, barFrame)) << "line " << line << "'s bar";
    }
    EXPECT_GT(learnedLines, 0);
}

TEST_F(SkillPanels, AClickHandsASkillsCooldownToItsAlternateOnThePage)
{
    CSkillPanel& panel = host.Hold<CSkillPanel>();
    game.status.character.profile.classId = 1;
    Learn(0, kFireBolt, 2);
    game.status.RebuildSkillList();
    CSlotItem& bolt = *panel.FindSkill(kFireBolt);
    CSlotItem& burst = *panel.FindSkill(kFireBurst);
    bolt.cooldown = {.total = 1500, .remaining = 700};
    burst.cooldown = {};

    // The click lands on no slot. The click itself is enough for Update to pass the cooldown from
    // Fire Bolt to Fire Burst.
    ClickAt({host.GetX() + 200, host.GetY() + 400});
    panel.Update();
    EXPECT_EQ(burst.cooldown.remaining, 700);
    EXPECT_EQ(burst.cooldown.total, 1500u);
    EXPECT_EQ(game.GetPickedItem(), nullptr) << "nothing lay under the click";
}

TEST_F(SkillPanels, TheSlotsButtonShowsAndHidesTheQuickSlotBar)
{
    host.Hold<CSkillPanel>();
    CQuickSlotDlg bar(0, 0, false);
    bar.Show(false);
    gui.Click(host.GetX() + 183 + 10, host.GetY() + 2 + 5);
    EXPECT_TRUE(bar.IsVisible());
    gui.Click(host.GetX() + 183 + 10, host.GetY() + 2 + 5);
    EXPECT_FALSE(bar.IsVisible());
}

TEST_F(SkillPanels, ForgettingASkillNeedsTheScrollAndTheAnswerYes)
{
    CSkillPanel& panel = host.Hold<CSkillPanel>();
    game.status.character.profile.classId = 1;
    Learn(0, kPowerStrike, 3);
    game.status.RebuildSkillList();

    panel.OnEraseButton(0, 0);
    ASSERT_NE(CMessageBoxMgr::GetInstance().GetFront(), nullptr);
    EXPECT_EQ(Joined(*CMessageBoxMgr::GetInstance().GetFront()), Compact(TableText(1410)));
    // The notice about the missing scroll is closed here, so that the next front box is the
    // question.
    CMessageBoxMgr::GetInstance().Shutdown();

    game.status.AddInventoryItem(
        CSlotItem::CreateFromProtoID(kEraseScroll, ItemPos::Cell(ContainerKind::Inventory, 2, 3)), false);
    panel.OnEraseButton(0, 0);
    CMessageBox* question = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(Joined(*question), Compact(TableText(213)));
    ASSERT_NE(question->answer, nullptr);

    *question->answer = kAnswerCancelled;
    // Update takes the answer and sets it back to 0, and a refusal sends nothing. The same
    // question can then be answered again with yes.
    panel.Update();
    EXPECT_EQ(panel.GetEraseAnswer(), 0);
    EXPECT_TRUE(Sent(Command::CharSkillErase).empty());

    *question->answer = kAnswerAccepted;
    panel.Update();
    const std::vector<standin::Request> erases = Sent(Command::CharSkillErase);
    ASSERT_EQ(erases.size(), 1u);
    CByteReader in = erases[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), kPowerStrike);
    EXPECT_EQ(in.U8(), 0) << "the learned entry";
    in.Skip(1);
    EXPECT_EQ(in.U16(), ItemPos::Cell(ContainerKind::Inventory, 2, 3).word);
    EXPECT_EQ(socket.GetStatus(), ClientStatus::SkillErase);
}

TEST_F(SkillPanels, TheScrollIsLookedUpAgainWhenTheQuestionIsAnswered)
{
    CSkillPanel& panel = host.Hold<CSkillPanel>();
    game.status.character.profile.classId = 1;
    Learn(0, kPowerStrike, 3);
    game.status.RebuildSkillList();
    const auto scrollAt = [&](unsigned x) {
        game.status.AddInventoryItem(
            CSlotItem::CreateFromProtoID(kEraseScroll, ItemPos::Cell(ContainerKind::Inventory, x, 0)), false);
    };
    scrollAt(1);
    panel.OnEraseButton(0, 0);
    CMessageBox* question = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(question, nullptr);

    // While the question is open the scroll is used up and another one arrives elsewhere.
    game.status.RemoveInventoryItem(game.status.FindInventoryItemById(kEraseScroll));
    // The bag now holds another scroll in another cell, so a request naming cell 1 would come from
    // a remembered item.
    scrollAt(4);
    *question->answer = kAnswerAccepted;
    panel.Update();
    const std::vector<standin::Request> erases = Sent(Command::CharSkillErase);
    ASSERT_EQ(erases.size(), 1u);
    CByteReader in = erases[0].Reader();
    // The eight bytes before the scroll's cell are the own id, the skill, the learned entry and
    // one unchecked byte: 4 + 2 + 1 + 1.
    in.Skip(8);
    EXPECT_EQ(in.U16(), ItemPos::Cell(ContainerKind::Inventory, 4, 0).word);
}

TEST_F(SkillPanels, AForgottenSkillLeavesWithItsAlternate)
{
    CSkillPanel& panel = host.Hold<CSkillPanel>();
    game.status.character.profile.classId = 1;
    Learn(0, kFireBolt, 2);
    Learn(1, kPowerStrike, 3);
    game.status.RebuildSkillList();
    const int classCount = static_cast<int>(game.status.classSkills.size());
    ASSERT_EQ(panel.GetLineCount(), classCount + 3);

    game.status.AddInventoryItem(
        CSlotItem::CreateFromProtoID(kEraseScroll, ItemPos::Cell(ContainerKind::Inventory, 0, 0)), false);
    panel.OnEraseButton(0, 0);
    // Called directly, without an answer or a request. The erased skill is entry 0, Fire Bolt, so
    // two of the three learned lines go and Power Strike moves up to index 0.
    panel.RemoveErasedSkill();
    EXPECT_EQ(panel.GetLineCount(), classCount + 1) << "Fire Bolt goes with Fire Burst";
    EXPECT_EQ(panel.FindSkill(kFireBolt), nullptr);
    EXPECT_EQ(panel.FindSkill(kFireBurst), nullptr);
    EXPECT_EQ(panel.IndexOfSkill(kPowerStrike), 0);
    EXPECT_TRUE(panel.GetLine(classCount).IsVisible());
}
} // namespace
