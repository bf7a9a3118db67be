// The game process's render passes and the aiming aids drawn over the world.

#include "client/core/CharacterQuestions.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/CrosshairRules.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/HudElement.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/scene/Scene.h"
#include "common/base/GameTimers.h"

namespace
{
constexpr int kWarZone = 3;
constexpr int kSecondWarZone = 6;
constexpr uint32_t kNoticeColour = 0xFFFF00FF;
constexpr float kHoverLightLift = 200.0f;
constexpr uint32_t kHoverLightColour = 0xFF00FF00;
constexpr float kHoverLightRange = 500.0f;
constexpr int kHoverLightFrames = 6;

void SetWorldRenderStates(IDirect3DDevice8* device)
{
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
}

/// The stage and blending part of the screen states, which also close the overlays: the scenes' 2-D states.
void SetScreenStageStates(IDirect3DDevice8* device)
{
    CScene::SetRenderStates2D(device);
}

void SetScreenRenderStates(IDirect3DDevice8* device)
{
    SetScreenStageStates(device);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
}

bool InWorldRenderPhase(const CGameData& data)
{
    return data.characterSelect.step == EntryStep::kInWorld;
}
} // namespace

void CGameProcess::Render(IDirect3DDevice8* device)
{
    SetWorldRenderStates(device);
    CGameData& data = GetGameData();
    if (!InWorldRenderPhase(data))
        return;
    if (CSceneLayer* layer = data.GetSceneLayer())
    {
        layer->RenderReflection();
        layer->Render();
    }
    SetScreenRenderStates(device);
    RenderCharacterOverlays(device);
    UpdateHoverLight();
    UpdateTargetMarkers();
    RenderStatuePanel(device);
    SetScreenStageStates(device);
    RenderOverlays(device);
}

void CGameProcess::RenderStatuePanel(IDirect3DDevice8* device)
{
    const int zone = GetNetworkData().zone.zone;
    if (zone != kWarZone && zone != kSecondWarZone)
        return;
    // TODO(L): not while the client status is 3 or 6 (the connection's status, once it is reachable).
    if (hudElements.empty() || !hudElements.front())
        return;
    const HudFrame frame{BaseGraphicsLayer::GetScreenWidth(), BaseGraphicsLayer::GetScreenHeight(),
                         static_cast<int>(GetTimerTicks(GameTimer::Game))};
    hudElements.front()->Render(device, frame);
}

void CGameProcess::RenderOverlayPass(IDirect3DDevice8* device)
{
    if (!InWorldRenderPhase(GetGameData()))
        return;
    UpdateCrosshair(device);
    // TODO(O): the item held at the cursor draws itself there.
    if (CGUITooltipBox* hint = CurrentTooltip().Get())
        hint->Draw(device);
}

void CGameProcess::RenderCharSelectWorld(IDirect3DDevice8* device)
{
    SetWorldRenderStates(device);
    CGameData& data = GetGameData();
    if (CSceneLayer* layer = data.GetSceneLayer())
        layer->Render();
    SetScreenRenderStates(device);

    const CNetworkData& network = GetNetworkData();
    if (data.characterSelect.step != 0 || network.GetServiceType() != 0 || network.GetServerType() == ServerType{2})
        return;
    // TODO(L): the account's expiry date and remaining seconds, once the core keeps them.
    const AccountNoticeInput account{
        .billingKind = static_cast<char>(network.account.billingKind),
        .billingOwner = network.account.billingDetail,
    };
    const int width = BaseGraphicsLayer::GetScreenWidth();
    DrawFilledRect(device, 1, 10, width - 1, 26, 0, 200);
    CGUILabel label;
    label.SetText(AccountNoticeText(account));
    label.SetTextColor(kNoticeColour);
    label.SetAutoSize(true);
    label.SetMargins(1, 10, width - 1, 26);
    const GUIRect text = label.SetAlign(GUIAlign::Centre);
    label.SetWidth(text.right - text.left);
    label.SetHeight(text.bottom - text.top);
    label.Render(label.GetX(), label.GetY());
}

void CGameProcess::DrawCrosshair(IDirect3DDevice8* device, int state)
{
    const CrosshairQuad quad = MakeCrosshairQuad(
        static_cast<CrosshairState>(state), BaseGraphicsLayer::GetScreenWidth(), BaseGraphicsLayer::GetScreenHeight());
    SetScreenRenderStates(device);
    device->SetTexture(0, art.crosshair.GetTexture());
    device->SetTexture(1, nullptr);
    std::array<ScreenVertex, 4> vertices{};
    const FloatRect& p = quad.pixels;
    const FloatRect& uv = quad.uv;
    vertices[0] = {p.left, p.top, 0.1f, 0.1f, 0xFFFFFFFF, uv.left, uv.top};
    vertices[1] = {p.right, p.top, 0.1f, 0.1f, 0xFFFFFFFF, uv.right, uv.top};
    vertices[2] = {p.left, p.bottom, 0.1f, 0.1f, 0xFFFFFFFF, uv.left, uv.bottom};
    vertices[3] = {p.right, p.bottom, 0.1f, 0.1f, 0xFFFFFFFF, uv.right, uv.bottom};
    DrawVertices(device, D3DPT_TRIANGLESTRIP, vertices);
}

void CGameProcess::UpdateCrosshair(IDirect3DDevice8* device)
{
    const CGameData& data = GetGameData();
    if (data.input.mouseInterface)
        return;
    const int linkedType = data.IsSelectedSkillLinked() ? data.GetSelectedSkillTypeValue() : 0;
    if (linkedType == 4 || linkedType == 1)
        return;
    // TODO(L): the selected skill's requirements and aim, the control's aim mode and the creature under the mouse
    // choose the hostile and friendly states.
    DrawCrosshair(device, static_cast<int>(CrosshairState::Neutral));
}

void CGameProcess::UpdateHoverLight()
{
    const CGameData& data = GetGameData();
    if (!data.display.interfaceHidden && targets.hover >= 0)
    {
        const auto id = static_cast<uint32_t>(targets.hover);
        TAVCreature* creature = GetCreatureMgr().GetCreature(id);
        if (creature && creature->GetModel() && GetRelationToOwnCharacter(id) != 0)
        {
            const CVector3 position = creature->GetPosition();
            CSceneLayer::SetCharacterLight(creature->GetModel(), {position.x, position.y + kHoverLightLift, position.z},
                                           kHoverLightColour, kHoverLightRange, kHoverLightFrames);
            return;
        }
    }
    // TODO(L): park the hover marker at the origin, once the game state can tell that its effect still lives.
}

void CGameProcess::UpdateTargetMarkers()
{
    // TODO(L): the hostile and friendly target markers follow the selected target.
}
