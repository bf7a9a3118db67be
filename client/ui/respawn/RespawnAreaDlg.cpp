/*
 * Shows a small centred window with two buttons after a death: one requests the respawn through
 * the character control, the other sends a respawn info request for the own character. Show may
 * refuse to open it, while hiding always goes through. OnShow and OnHide switch the cursor mode in
 * the shared game data, so the window's visibility also decides how the mouse behaves.
 */
#include "client/ui/respawn/RespawnAreaDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/control/CharacterControl.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/respawn/RespawnWaitDlg.h"

namespace
{
using Control = CRespawnAreaDlg::Control;

enum class Text
{
    Respawn = 2567,
    ChoosePoint = 2568,
};

CRespawnAreaDlg* g_areaDlg = nullptr;

constexpr WindowLayout kLayout = {.size = {256, 95}, .frameType = 1, .centred = true};

const ControlLayout kControls[] = {
    Button(Control::Respawn, {87, 24}, 6, Text::Respawn),
    Button(Control::ChoosePoint, {87, 55}, 6, Text::ChoosePoint),
};

// Accepts null, so a window that the scene does not have counts as not shown.
bool IsShown(const CGUIWindow* window)
{
    return window && window->IsVisible();
}
} // namespace

CRespawnAreaDlg* GetRespawnAreaDlg()
{
    return g_areaDlg;
}

CRespawnAreaDlg::CRespawnAreaDlg()
{
    SetUpFrame(kLayout);
    BuildControls(kControls);
    g_areaDlg = this;
    // The window starts hidden and waits for a call of Show.
    CGUIDialog::Show(false);
}

CRespawnAreaDlg::~CRespawnAreaDlg()
{
    if (g_areaDlg == this)
        g_areaDlg = nullptr;
}

// Opening is refused while the large map or the wait window is visible, or while an authorization
// answer is pending. A refusal is silent and leaves the visibility as it was, so callers that need
// to know must ask IsVisible afterwards.
void CRespawnAreaDlg::Show(bool visible)
{
    if (visible)
    {
        const CGameScene* scene = GetGameScene();
        if (scene && (IsShown(scene->GetWindow<CLargeMapDlg>()) || IsShown(scene->GetWindow<CRespawnWaitDlg>())))
            return;
        if (const CGameData* game = FindGameData(); game && game->answers.IsAuthorizationPending())
            return;
    }
    CGUIDialog::Show(visible);
}

void CRespawnAreaDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    // The same mouse mode as the inventory window's.
    if (CGameData* game = FindGameData())
        game->input.releasedCursor = 1;
}

void CRespawnAreaDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    // A plain value and not a count: the last show or hide decides the mode.
    if (CGameData* game = FindGameData())
        game->input.releasedCursor = 0;
}

void CRespawnAreaDlg::OnControl(const ControlEvent& event)
{
    // Neither button hides the window here; each click only passes its request on.
    if (event.kind != ControlEventKind::Click || g_areaDlg == nullptr)
        return;
    if (event.Is(Control::Respawn))
        GetCharacterControl().RequestRespawn();
    else if (event.Is(Control::ChoosePoint))
        SendCharRespawnInfo(GameLink(), GetNetworkData().ownCharacterId);
}
