#include "tests/support/scenario/PopupMenu.h"

#include "client/core/GameData.h"
#include "client/core/SkillTargets.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/game/process/PickRules.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gui/msgbox/MessageBoxMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace test
{
namespace
{
/// Where the menu's entries lie below its top edge, and how far apart.
constexpr int kFirstEntryMiddle = 22;
constexpr int kEntryHeight = 18;

/// The creature's name label on the screen, where it is drawn and the pointer finds it.
std::optional<NameplateRect> PlateOf(CreatureId id)
{
    TAVCreature* creature = GetCreatureMgr().GetCreature(id);
    const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(id);
    if (!creature || !record)
        return std::nullopt;
    return PlacedNameplateOf(*creature, *record);
}

/// The middle of the part of the creature's name label that is on the screen.
std::optional<POINT> LabelOf(CreatureId id)
{
    const std::optional<NameplateRect> plate = PlateOf(id);
    if (!plate)
        return std::nullopt;
    const int left = std::max(plate->left, 0);
    const int right = std::min(plate->right, BaseGraphicsLayer::GetScreenWidth() - 1);
    if (left >= right || plate->top < 0 || plate->bottom >= BaseGraphicsLayer::GetScreenHeight())
        return std::nullopt;
    return POINT{(left + right) / 2, (plate->top + plate->bottom) / 2};
}

/// A point on the creature's model, off its name label: the first pixel below the label, down to the feet, where the
/// scene finds this model and the game's pointer finds this creature. The pointer looks for a point near the middle
/// of the body, which on a large model can lie well below its top.
std::optional<POINT> ModelOf(CreatureId id)
{
    TAVCreature* creature = GetCreatureMgr().GetCreature(id);
    const std::optional<NameplateRect> plate = PlateOf(id);
    CVector3 feet;
    if (!creature || !plate || !BaseGraphicsLayer::ProjectToScreen(creature->GetPosition(), feet))
        return std::nullopt;
    const int x = (plate->left + plate->right) / 2;
    for (int y = plate->bottom + 2; y <= static_cast<int>(feet.y) && y < BaseGraphicsLayer::GetScreenHeight(); ++y)
        if (CY3DGeneralChrModel* model = CSceneLayer::PickCharacter(x, y);
            model && model == creature->GetModel() &&
            GetGameData().PickSkillTarget({static_cast<float>(x), static_cast<float>(y)}, CGameData::kAnyCreatureTarget,
                                          0) == static_cast<int32_t>(id))
            return POINT{x, y};
    return std::nullopt;
}
} // namespace

std::optional<POINT> PointOnCreature(CreatureId target, PointOn where)
{
    return where == PointOn::Label ? LabelOf(target) : ModelOf(target);
}

std::optional<POINT> RestingPointOnCreature(CScenario& game, CreatureId target, PointOn where)
{
    std::optional<POINT> at;
    const bool rested = game.StepUntil([&] {
        const std::optional<POINT> now = PointOnCreature(target, where);
        const bool still = now && at && now->x == at->x && now->y == at->y;
        at = now;
        return still;
    });
    return rested ? at : std::nullopt;
}

void ShiftClickForMenu(CScenario& game, CreatureId target, PointOn where)
{
    CGameProcess* process = GetGameProcess();
    ASSERT_NE(process, nullptr);
    // A click that a busy machine delivered late, or to a label that had just moved, is tried again.
    constexpr int kAttempts = 3;
    constexpr int kFramesForTheMenu = 5;
    std::optional<POINT> at;
    std::string seen;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        // The camera comes to rest first.
        at = RestingPointOnCreature(game, target, where);
        ASSERT_TRUE(at) << "out of sight, or the camera never rested";
        game.HoldKey(VK_SHIFT);
        game.ClickThroughSystem(at->x, at->y);
        game.ReleaseKey(VK_SHIFT);
        for (int frame = 0; frame < kFramesForTheMenu && !process->popup.open; ++frame)
            game.Step();
        if (process->popup.open && process->popup.target == static_cast<int32_t>(target))
            return;
        seen += " " + std::to_string(at->x) + "," + std::to_string(at->y) +
                (process->popup.open ? " gave the menu of " + std::to_string(process->popup.target) : " gave none");
        process->CancelPopup();
    }
    FAIL() << "no menu for " << target << ", relation " << GetRelationToOwnCharacter(target) << ":" << seen;
}

void ChooseFromMenu(CScenario& game, CreatureId target, int32_t command, std::optional<int32_t> param)
{
    CGameProcess* process = GetGameProcess();
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return GetCreatureMgr().GetCreature(target) != nullptr; }))
        << target << " never came";
    // A box in front takes the input from the menu.
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    if (const CNPCInfo* npc = CNPCMgr::GetInstance().FindNPC(target))
        ASSERT_TRUE(process->BuildNPCPopupMenu(npc, static_cast<int32_t>(target))) << "no menu for " << target;
    else
        ASSERT_TRUE(process->BuildPopupMenu(PopupKind::kPlayer, static_cast<int32_t>(target), 0))
            << "no menu for " << target;
    game.Step();
    ASSERT_TRUE(process->popup.open) << target << " is not on the screen";
    ASSERT_NO_FATAL_FAILURE(ChooseFromOpenMenu(game, command, param));
}

std::optional<POINT> PointOnMenuEntry(int32_t command, std::optional<int32_t> param)
{
    const CGameProcess* process = GetGameProcess();
    if (!process || !process->popup.open)
        return std::nullopt;
    const auto& entries = process->popup.entries;
    const auto entry = std::ranges::find_if(entries, [&](const PopupMenuEntry& each) {
        return each.command == command && (!param || each.param == *param);
    });
    if (entry == entries.end())
        return std::nullopt;
    const int row = static_cast<int>(entry - entries.begin());
    return POINT{process->popup.x + 20, process->popup.y + kFirstEntryMiddle + kEntryHeight * row};
}

void ChooseFromOpenMenu(CScenario& game, int32_t command, std::optional<int32_t> param)
{
    CGameProcess* process = GetGameProcess();
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(process->popup.open) << "no menu is open";
    const auto& entries = process->popup.entries;
    const auto entry = std::ranges::find_if(entries, [&](const PopupMenuEntry& each) {
        return each.command == command && (!param || each.param == *param);
    });
    std::string listed;
    for (const PopupMenuEntry& each : entries)
        listed += " " + std::to_string(each.command) + "/" + std::to_string(each.param);
    ASSERT_NE(entry, entries.end()) << "no entry " << command << " among" << listed;
    const auto row = static_cast<int32_t>(entry - entries.begin());

    // The menu follows its target on the screen: the pointer follows the entry, and the click comes only once the
    // menu has stood still for a frame and has found the pointer on that entry. A press in a frame that moved the
    // menu all the same lands beside it, and is tried again.
    const auto onEntry = [&, last = POINT{-1, -1}]() mutable {
        const POINT now{process->popup.x, process->popup.y};
        const bool still = now.x == last.x && now.y == last.y;
        last = now;
        return still && process->popup.hovered == row;
    };
    for (int attempt = 0; attempt < 3 && process->popup.open; ++attempt)
    {
        ASSERT_TRUE(game.ClickThroughSystemOnceOn([&] { return PointOnMenuEntry(command, param); }, onEntry))
            << "the menu never stood still with the pointer on entry " << row << ": open " << process->popup.open
            << ", at " << process->popup.x << ", " << process->popup.y;
    }
    ASSERT_FALSE(process->popup.open) << "the entry was not chosen: menu at " << process->popup.x << ", "
                                      << process->popup.y << ", hovered " << process->popup.hovered;
}
} // namespace test
