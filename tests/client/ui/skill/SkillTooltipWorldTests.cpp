#include "client/core/GameData.h"
#include "client/game/process/SkillUseRules.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/FontTextObject.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/skill/SkillPanels.h"
#include "client/ui/skill/SkillTooltipWindow.h"
#include "common/base/Format.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
/// The line of the tooltip's values that names the mana, or nothing.
std::optional<std::string> ManaLine(const CSkillTooltipWindow& window)
{
    const auto& values = window.Get<CGUIListBox>(CSkillTooltipWindow::Control::Values);
    for (int row = 0; row < values.GetRowCount(); ++row)
        if (const std::string* text = values.GetRowText(row); text && text->starts_with("Mana "))
            return *text;
    return std::nullopt;
}

/// The skill page, opened with its key, and the tooltip that its skills show.
struct SkillPage
{
    CInvenSkillDlg* inventory = nullptr;
    const CSkillTooltipWindow* tooltip = nullptr;
};

/// Opens the skill page in the world; empty when it does not open.
SkillPage OpenTheSkillPage(test::CScenario& game)
{
    game.TapKey('K');
    CGameScene* scene = GetGameScene();
    if (!scene)
        return {};
    CInvenSkillDlg* inventory = scene->GetInvenSkillDlg();
    if (!inventory || !game.StepUntil([&] { return inventory->IsVisible(); }))
        return {};
    return {inventory, scene->Get<CSkillTooltipExDlg>()};
}

/// Enters the world knowing Power Strike alone, once the boxes of the entry are gone, and opens the skill page; `skill`
/// is Power Strike's slot on it.
void OpenOnPowerStrike(test::CScenario& game, SkillPage& page, const CSlotItem*& skill)
{
    game.Server().State<standin::WorldState>().learnedSkills = {0x8102};
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    page = OpenTheSkillPage(game);
    ASSERT_TRUE(page.inventory && page.tooltip);
    skill = page.inventory->GetSkillPanel().FindSkill(0x8102);
    ASSERT_NE(skill, nullptr);
}

TEST(SkillTooltipWorld, TheManaThatASkillsTooltipNamesIsWhatUsingTheSkillCosts)
{
    // Two of the fighter's instants, of two grades and of three, whose cost follows neither grade nor level: one that
    // the class lists and one that a book teaches, which the skill page shows below the class's skills.
    constexpr uint16_t kSkills[] = {0x8103, 0x8102};
    test::CScenario game;
    game.Server().State<standin::WorldState>().learnedSkills.assign(std::begin(kSkills), std::end(kSkills));
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));

    const SkillPage page = OpenTheSkillPage(game);
    ASSERT_TRUE(page.inventory && page.tooltip);
    CInvenSkillDlg& inventory = *page.inventory;
    const CSkillTooltipWindow& tooltip = *page.tooltip;
    for (const uint16_t id : kSkills)
    {
        const CSlotItem* skill = inventory.GetSkillPanel().FindSkill(id);
        ASSERT_NE(skill, nullptr) << Format("0x%x", id);
        game.PointThroughSystem(skill->x + 8, skill->y + 8);
        ASSERT_TRUE(game.StepUntil([&] { return tooltip.IsVisible(); })) << Format("0x%x", id);
        game.Step(2);
        ASSERT_TRUE(ManaLine(tooltip)) << Format("0x%x", id);
        const uint32_t cost = CSkillMgr::GetInstance().GetSkillInfo(id)->ManaCost(skill->GetGrade(), skill->GetCount());
        EXPECT_EQ(*ManaLine(tooltip), Format("Mana %u.0", cost)) << Format("0x%x", id);
        game.PointThroughSystem(2, 300);
        ASSERT_TRUE(game.StepUntil([&] { return !tooltip.IsVisible(); }));
    }
}

// The kind that heads a skill's tooltip, with its help lines, is how the skill is used: an instant works at once, a
// cast charges first. Each is the skill of a character of its class.
TEST(SkillTooltipWorld, TheKindThatASkillsTooltipNamesIsHowTheSkillIsUsed)
{
    constexpr struct
    {
        uint16_t classId;
        uint16_t id;
        SkillType type;
        const char* kind;
    } kSkills[] = {{1, 0x8102, SkillType::Instant, "Instance"}, {4, 0x8401, SkillType::Cast, "Cast"}};
    for (const auto& expected : kSkills)
    {
        const std::string skillName = Format("0x%x", expected.id);
        test::CScenario game;
        game.Server().State<standin::CharSelectState>().slots[0].classId = expected.classId;
        game.Server().State<standin::WorldState>().learnedSkills = {expected.id};
        ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
        ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
        ASSERT_EQ(CSkillMgr::GetInstance().GetSkillInfo(expected.id)->Type(), expected.type) << skillName;

        const SkillPage page = OpenTheSkillPage(game);
        ASSERT_TRUE(page.inventory && page.tooltip);
        CInvenSkillDlg& inventory = *page.inventory;
        const CSkillTooltipWindow& tooltip = *page.tooltip;
        const CSlotItem* skill = inventory.GetSkillPanel().FindSkill(expected.id);
        ASSERT_NE(skill, nullptr) << skillName;
        game.PointThroughSystem(skill->x + 8, skill->y + 8);
        ASSERT_TRUE(game.StepUntil([&] { return tooltip.IsVisible(); })) << skillName;
        game.Step(2);
        const auto& kind = tooltip.Get<CGUILabel>(CSkillTooltipWindow::Control::Kind);
        EXPECT_EQ(kind.GetTextObject().GetText(), expected.kind) << skillName;
    }
}
} // namespace

TEST(SkillTooltipWorld, ASkillsTooltipGoesWithTheFirstFrameAfterThePointerLeavesTheSkill)
{
    test::CScenario game;
    SkillPage page;
    const CSlotItem* skill = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenOnPowerStrike(game, page, skill));

    game.PointThroughSystem(skill->x + 8, skill->y + 8);
    ASSERT_TRUE(game.StepUntil([&] { return page.tooltip->IsVisible(); }));
    game.Step(3);
    ASSERT_TRUE(page.tooltip->IsVisible()) << "it stays while the pointer rests on the skill";
    // The system may hand the move on a few frames late; from the frame that sees it, nothing holds the tooltip.
    ASSERT_TRUE(game.PointThroughSystemUntilSeen({2, 300}));
    game.Step(1);
    EXPECT_FALSE(page.tooltip->IsVisible());
}

namespace
{
constexpr uint32_t kTooltipTopLine = 0xFF4A321D;

bool ShowsTheWindow(const Image& frame, const CSkillTooltipWindow& tooltip)
{
    return frame.At(static_cast<uint32_t>(tooltip.GetX() + 10), static_cast<uint32_t>(tooltip.GetY())) ==
           kTooltipTopLine;
}
} // namespace

// The skill's icon is drawn into the tooltip window: no frame shows one without the other, neither the frame in which
// the pointer comes onto the skill nor the one in which it leaves.
TEST(SkillTooltipWorld, NoFrameShowsTheTooltipsIconWithoutItsWindow)
{
    test::CScenario game;
    SkillPage page;
    const CSlotItem* skill = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenOnPowerStrike(game, page, skill));
    const CSkillTooltipWindow& tooltip = *page.tooltip;

    // Each frame from the pointer's move on is captured, the one that sees the move first among them.
    const auto captureUntil = [&](POINT at, const char* name, const std::function<bool()>& done) {
        POINT screen = at;
        ClientToScreen(game.App().GetWindow(), &screen);
        SetCursorPos(screen.x, screen.y);
        std::vector<Image> frames;
        for (int frame = 0; frame < 200 && !done(); ++frame)
            frames.push_back(game.StepCaptured(Format("%s-%d", name, frame)));
        return frames;
    };
    const std::vector<Image> coming =
        captureUntil({skill->x + 8, skill->y + 8}, "skill-tooltip-comes", [&] { return tooltip.IsVisible(); });
    ASSERT_TRUE(tooltip.IsVisible());
    const Image whole = game.StepCaptured("skill-tooltip-whole");
    ASSERT_TRUE(ShowsTheWindow(whole, tooltip)) << "the window is drawn while the pointer rests on the skill";
    // A pixel of the icon, which the window's body does not have at that place.
    const uint32_t iconX = static_cast<uint32_t>(tooltip.GetX() + 50);
    const uint32_t iconY = static_cast<uint32_t>(tooltip.GetY() + 61 + 18);
    const uint32_t icon = whole.At(iconX, iconY);
    const std::vector<Image> going = captureUntil({2, 300}, "skill-tooltip-goes", [&] { return !tooltip.IsVisible(); });
    ASSERT_FALSE(tooltip.IsVisible());
    std::vector<Image> frames = coming;
    frames.insert(frames.end(), going.begin(), going.end());
    frames.push_back(game.StepCaptured("skill-tooltip-gone"));
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].At(iconX, iconY) == icon, ShowsTheWindow(frames[i], tooltip))
            << "frame " << i << " of " << frames.size() << " (" << coming.size() << " while it came)";
}
