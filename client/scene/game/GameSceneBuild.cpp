#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/inventory/ItemTooltip.h"
#include "client/ui/slot/SlotItemView.h"

// The header of every window of the table, which the build lists.
#include "GameSceneWindowHeaders.h"

#include <iterator>
#include <memory>

namespace
{
/// A window as the scene makes it; the windows that need more than their class are below.
template <class Window>
std::unique_ptr<Window> Make(CGameScene& /*scene*/)
{
    return std::make_unique<Window>();
}

// The head-up windows stand where the layout keeps them.
template <>
std::unique_ptr<CStatusDlg> Make(CGameScene& scene)
{
    const GameSceneLayout& layout = scene.GetLayout();
    return std::make_unique<CStatusDlg>(layout.status.x, layout.status.y, layout.statusExtension);
}

template <>
std::unique_ptr<CDlgControl> Make(CGameScene& scene)
{
    const GameSceneLayout& layout = scene.GetLayout();
    return std::make_unique<CDlgControl>(layout.buttonBar.x, layout.buttonBar.y, layout.buttonBarVertical ? 1 : 0);
}

template <>
std::unique_ptr<CQuickSlotDlg> Make(CGameScene& scene)
{
    const GameSceneLayout& layout = scene.GetLayout();
    return std::make_unique<CQuickSlotDlg>(layout.quickSlot.x, layout.quickSlot.y, layout.quickSlotVertical);
}

template <>
std::unique_ptr<CEnchantDlg> Make(CGameScene& scene)
{
    const GameSceneLayout& layout = scene.GetLayout();
    return std::make_unique<CEnchantDlg>(layout.enchant.x, layout.enchant.y);
}

template <>
std::unique_ptr<CSiegeTimeDlg> Make(CGameScene& scene)
{
    const GameSceneLayout& layout = scene.GetLayout();
    return std::make_unique<CSiegeTimeDlg>(layout.siegeTime.x, layout.siegeTime.y);
}

template <>
std::unique_ptr<CChatDlg> Make(CGameScene& scene)
{
    const GameSceneLayout& layout = scene.GetLayout();
    return std::make_unique<CChatDlg>(layout.chat.x, layout.chat.y, layout.chatType);
}

template <>
std::unique_ptr<CMiniMapDlg> Make(CGameScene& scene)
{
    const GameSceneLayout& layout = scene.GetLayout();
    return std::make_unique<CMiniMapDlg>(layout.miniMap.x, layout.miniMap.y, layout.miniMapType);
}

template <>
std::unique_ptr<CJoystickDlg> Make(CGameScene& /*scene*/)
{
    const CClientApp* app = FindClientApp();
    return std::make_unique<CJoystickDlg>(app && app->UsesJoystick());
}

template <>
std::unique_ptr<CPartyDlg> Make(CGameScene& scene)
{
    auto party = std::make_unique<CPartyDlg>();
    // The party window draws its members' effects with the status-effect window's small icons.
    party->SetEffectIcons([&scene](int effect, int x, int y) {
        const CEnchantDlg* icons = scene.GetEnchantDlg();
        return icons && icons->DrawSmallIcon(effect, x, y);
    });
    return party;
}

/// What the scene does with a window once it is in its slot; most need nothing.
void Finish(CGUIWindow& /*window*/) {}

void Finish(CChatDlg& chat)
{
    chat.GetInputEdit().SetFocusState(false);
}
} // namespace

template <class Window, int step, uint32_t traits>
void CGameScene::Build()
{
    if constexpr (step != 0)
    {
        if (!(traits & GameSceneWindow::OnlyIfEmpty) || !Get<Window>())
            Put(Make<Window>(*this));
        Window& window = *Get<Window>();
        if constexpr ((traits & GameSceneWindow::StartsHidden) != 0)
            window.Show(false);
        Finish(window);
    }
}

void CGameScene::BuildWindows()
{
    // Each window is built hidden, at the place kept for it, in the order of the table's build steps: that of the
    // windows' first appearance, which some of them rely on when they look each other up.
    using enum GameSceneWindow::Trait;
    using enum GameSceneLayout::VisibleBit;
    using GameSceneWindow::Kept;
    using GameSceneWindow::Key;
#define GAME_SCENE_BUILDER(name, build, esc, traits) &CGameScene::Build<C##name, build, traits>,
    static constexpr void (CGameScene::*kBuilders[])() = {GAME_SCENE_WINDOWS(GAME_SCENE_BUILDER)};
#undef GAME_SCENE_BUILDER
    static_assert(std::size(kBuilders) == kSlotCount);

    SetSlotTooltipMaker(MakeItemTooltip);
    for (const size_t slot : GameSceneWindow::kBuildOrder)
        (this->*kBuilders[slot])();
    FitHeadUpWindows();
}

CRankingDlg* CGameScene::CreateInventoryWindows()
{
    std::get<TGameSceneSlot<CInvenSkillDlg>>(m_slots).Clear();
    std::get<TGameSceneSlot<CRankingDlg>>(m_slots).Clear();
    const CGameData* game = FindGameData();
    Put(std::make_unique<CInvenSkillDlg>(game ? game->status.character.profile.race : 0));
    GetInvenSkillDlg()->Show(false);
    Put(std::make_unique<CRankingDlg>());
    GetRankingDlg()->Show(false);
    PlaceInventory();
    return GetRankingDlg();
}
