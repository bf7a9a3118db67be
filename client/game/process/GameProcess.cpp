/*
 * Sets up what the world's controller draws with and clears what belongs to one world. The
 * constructor loads the overlay textures and cuts sprites from them, which stay for the life of
 * the process. World textures, HUD elements and quest markers go whenever the world's objects are
 * cleared, and the destructor takes the same path.
 */
#include "client/game/process/GameProcess.h"

#include "client/core/GameData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/cast/CastList.h"
#include "client/game/process/HudElement.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/tooltip/GUITooltipBox.h"

#include <algorithm>

namespace
{
constexpr int kRankingIconSize = 12;
constexpr int kRankingIconPitch = 13;
constexpr size_t kRankingIconsPerRow = 10;
/// Icons 0-9, 10-19 and 20-29 take these rows of the sheet.
constexpr std::array<int, 3> kRankingIconRows{13, 0, 26};

void Cut(CSpriteRecord& sprite, const CTexture& texture, const SheetRect& source)
{
    sprite.Set(0, 0, source.left, source.top, source.right, source.bottom, &texture);
}

/// Markers placed in the scene layer, removed as the process forgets them.
void RemoveMarkers(std::map<uint32_t, int32_t>& markers)
{
    // The map holds the instance numbers needed for the removal, so it is emptied only afterwards.
    for (const auto& [creature, instance] : markers)
        CSceneLayer::DeleteInstanceObject(instance);
    markers.clear();
}
} // namespace

// Icon 17 is column 7 of the second row: left 91, top 0, right 103, bottom 12. An icon of 30 or
// more throws from `at`.
SheetRect GetRankingIconRect(size_t icon)
{
    const int column = static_cast<int>(icon % kRankingIconsPerRow);
    const int top = kRankingIconRows.at(icon / kRankingIconsPerRow);
    const int left = kRankingIconPitch * column;
    return {left, top, left + kRankingIconSize, top + kRankingIconSize};
}

CGameProcess::CGameProcess()
{
    if (CGameData* game = FindGameData())
        game->input.quickSlotPage = 0;

    // The texture folder is a shared setting: it is kept here and put back after the last load, so
    // that later loads elsewhere find their own folder.
    const std::string folder = GetTextureFolder();
    SetTextureFolder(GetDataPaths().InterfaceTexturePath);
    art.nameplate.Load("namebox.dds");
    art.popup.Load("msgbox.dds");
    art.slot.Load("slot.dds");
    art.crosshair.Load("clw.dds");
    Cut(art.nameplateBar, art.crosshair, {1, 32, 82, 37});
    art.ranking.Load("RankingIcon.dds");
    for (size_t icon = 0; icon < art.rankingIcons.size(); ++icon)
        Cut(art.rankingIcons[icon], art.ranking, GetRankingIconRect(icon));
    art.star.Load("Star01.DDS");
    Cut(art.starSprite, art.star, {0, 0, 15, 15});
    art.mercenary.Load("mercenary.DDS");
    Cut(art.mercenarySprite, art.mercenary, {0, 0, 32, 18});
    SetTextureFolder(folder);
}

CGameProcess::~CGameProcess()
{
    ClearWorldObjects();
}

void CGameProcess::ClearWorldObjects()
{
    worldTextures.clear();
    hudElements.clear();
    RemoveMarkers(questTalkMarkers);
    RemoveMarkers(questOfferMarkers);
    // The casts of the last world wait for effects and creatures that are gone with it.
    GetCastList().Clear();
    // Only the pointer is dropped; nothing is deleted through it.
    castingEffect = nullptr;
}

void CGameProcess::SetSlotValue(int32_t slot, int32_t value)
{
    CPostEffect* effects = CSceneLayer::GetPostEffect();
    // Without a post effect, or for a slot outside the screen effects, the call does nothing; any
    // value but 0 switches the effect on.
    if (effects && slot >= 0 && static_cast<size_t>(slot) < kScreenEffectCount)
        effects->SetEffect(static_cast<ScreenEffect>(slot), value != 0);
}
