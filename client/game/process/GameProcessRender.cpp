// The game process's render passes and the aiming aids drawn over the world.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacter.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/core/SkillTargets.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/cast/CastList.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/AccountNotice.h"
#include "client/game/process/CrosshairRules.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/HudElement.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/core/GUIForm.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/scene/Scene.h"
#include "client/ui/slot/SlotItemView.h"
#include "common/base/GameTimers.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace
{
// The statue panel is drawn in these two zones only.
constexpr int kWarZone = 3;
constexpr int kSecondWarZone = 6;
constexpr uint32_t kNoticeColour = 0xFFFF00FF;
// Raises the light above the creature's position, which is where the light would otherwise be set.
constexpr float kHoverLightLift = 200.0f;
constexpr uint32_t kHoverLightColour = 0xFF00FF00;
constexpr float kHoverLightRange = 500.0f;
// The light is set again in each frame that the creature stays hovered, so this number only
// matters once the pointer leaves it.
constexpr int kHoverLightFrames = 6;
/// A charged skill whose grade cannot be charged.
constexpr int kNoChargeNotice = 19;
/// How the skill-effect target mode picks the creature that the order goes to.
constexpr int32_t kEffectTargetKind = 3;
constexpr float kEffectTargetRange = 2000.0f;

// Device states last until they are changed, and the previous frame ended with those of the
// screen. Each state that SetScreenRenderStates sets itself is therefore given its world value
// here; a state added to one of the two needs its counterpart in the other.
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

// The shared 2-D states come first and the rest is set on top of them, so these values win where
// both touch the same state.
void SetScreenRenderStates(IDirect3DDevice8* device)
{
    SetScreenStageStates(device);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    // Point sampling keeps interface art sharp, since its pixels are meant to fall on screen
    // pixels.
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    // Screen drawing passes the depth test everywhere, so the world's depth values cannot cut into
    // it.
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
}

/// The grade of the selected skill, or null when the slot holds no known skill.
const SkillGradeInfo* SelectedSkillGrade(const CSlotItem& selected, int grade)
{
    // Tested first because the skill id is meaningful only for a skill. The result points into the
    // skill table and is not the caller's to free. The grade is taken as given: DrawChargeGauge
    // checks its charge stage before it calls.
    if (!selected.IsSkill())
        return nullptr;
    const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(selected.GetSkillID(false));
    return skill ? &skill->Grade(grade) : nullptr;
}

/// A siege item serves only while the siege runs, and then only those who take part in it.
bool MeetsSiegeRule(const CSlotItem& selected, const TAVCreature& own)
{
    const uint8_t rule = selected.GetInfo().warRestriction;
    const bool siege = CWarState::GetInstance().IsSiegeTime();
    // Rule 1 fails outside the siege; another rule passes there. During the siege any rule but 0
    // asks for a firstWar mark on the own character, so rule 0 is the only one that passes at all
    // times.
    if (rule == 1 && !siege)
        return false;
    return rule == 0 || !siege || own.marks.firstWar != 0;
}

/// The game state's mark effects borrow from the world's effects, which a zone change empties.
CEffectScript* LiveEffect(CEffectScript* effect)
{
    // Gives null for an effect that is gone, and PlaceAt and Park accept null, so callers need no
    // test of their own. The lookup has to be made anew in each frame and its result not stored.
    return effect && !GetEffectMgr().IsWorldEffectGone(effect) ? effect : nullptr;
}

void PlaceAt(CEffectScript* effect, const CVector3& position)
{
    if (!effect)
        return;
    // Start and end are set to the same point, so the effect stands in one place and does not
    // stretch between two.
    effect->SetStartPosition(position.x, position.y, position.z);
    effect->SetEndPosition(position.x, position.y, position.z);
}

// Moves the effect to a default position instead of deleting it, so that the same object can be
// placed again later.
void Park(CEffectScript* effect)
{
    PlaceAt(effect, {});
}

bool InWorldRenderPhase(const CGameData& data)
{
    return data.characterSelect.step == EntryStep::kInWorld;
}
} // namespace

// Draws the scene with the world states, then switches to the screen states for all that lies over
// it. Outside the world phase it only sets the states and leaves. The windows' upper layer is not
// part of this pass; RenderOverlayPass adds it.
void CGameProcess::Render(IDirect3DDevice8* device)
{
    SetWorldRenderStates(device);
    CGameData& data = GetGameData();
    if (!InWorldRenderPhase(data))
        return;
    // There may be no scene layer; the overlays are drawn all the same.
    if (CSceneLayer* layer = data.GetSceneLayer())
    {
        layer->RenderReflection();
        layer->Render();
    }
    // Has to stand between the scene and the overlays: with the world states still set, labels
    // would be subject to fog, lighting and the depth test.
    SetScreenRenderStates(device);
    RenderCharacterOverlays(device);
    UpdateHoverLight();
    UpdateTargetMarkers();
    RenderStatuePanel(device);
    // The calls above can leave other states on the device, so the shared 2-D part is set again
    // before the last overlays.
    SetScreenStageStates(device);
    RenderOverlays(device);
}

// Draws the first entry of hudElements and no other. Whoever fills that list must keep the panel
// in front.
void CGameProcess::RenderStatuePanel(IDirect3DDevice8* device)
{
    const int zone = GetNetworkData().zone.zone;
    if (zone != kWarZone && zone != kSecondWarZone)
        return;
    // Not while the character login or the step after it waits for the server.
    if (const CClientSocket* socket = CClientSocket::GetInstance())
        if (const auto status = static_cast<uint32_t>(socket->GetStatus()); status == 3 || status == 6)
            return;
    // The list can be empty or hold an empty first place, and both mean that there is no panel to
    // draw.
    if (hudElements.empty() || !hudElements.front())
        return;
    const HudFrame frame{BaseGraphicsLayer::GetScreenWidth(), BaseGraphicsLayer::GetScreenHeight(),
                         static_cast<int>(GetTimerTicks(GameTimer::Game))};
    hudElements.front()->Render(device, frame);
}

// The order of the calls is the order of the layers: crosshair, popup menu, carried item, then
// tooltip or hint on top. It has the same phase test as Render, so neither draws before the player
// is in the world.
void CGameProcess::RenderOverlayPass(IDirect3DDevice8* device)
{
    if (!InWorldRenderPhase(GetGameData()))
        return;
    UpdateCrosshair(device);
    // Over the windows, which would otherwise hide its lower entries from the pointer that chooses them.
    if (popup.open)
        RenderPopupMenu(device);
    if (CSlotItem* picked = GetGameData().GetPickedItem())
    {
        const POINT mouse = CInputState::GetInstance().GetCursorPosition();
        // The carried item takes the cursor's position just before it is drawn, so that it follows
        // the pointer without a frame's delay. Its coordinates are 16 bits wide, hence the casts.
        picked->x = static_cast<int16_t>(mouse.x);
        picked->y = static_cast<int16_t>(mouse.y);
        RenderSlot(*picked, device);
    }
    // The hint is tried only when no tooltip was drawn, so the two cannot overlap.
    if (!DrawCurrentTooltip(device))
        RenderGuiHint(device);
}

void CGameProcess::RenderGuiHint(IDirect3DDevice8* device)
{
    const CGUIManager* manager = CGUIManager::GetInstance();
    if (!manager || manager->GetHintText().empty())
        return;
    // The manager keeps the last hint that it was told, after the pointer has left the control and after the control
    // has gone: it shows only while the pointer rests on a control that is still shown.
    const CGUIObject* hovered = manager->GetHovered();
    // A control can be visible itself while its form is closed, so both are asked. A control
    // without a form needs only its own visibility.
    if (!hovered || !hovered->IsVisible() || (hovered->GetParentForm() && !hovered->GetParentForm()->IsVisible()))
        return;
    const POINT mouse = CInputState::GetInstance().GetCursorPosition();
    // The pointer must also lie in the rectangle that was given with the hint, which need not be
    // the whole control.
    if (!manager->GetHintRect().Contains(mouse.x, mouse.y))
        return;
    // Made at the first hint and kept, so later hints only change its text.
    if (!hintBox)
        hintBox = std::make_unique<CGUITooltipBox>();
    hintBox->SetText(manager->GetHintText(), 0, 0);
    hintBox->Draw(device);
}

// Draws the scene behind the character selection and, in its first step, a strip with the
// account's remaining time. The scene is drawn without the reflection pass that Render makes.
void CGameProcess::RenderCharSelectWorld(IDirect3DDevice8* device)
{
    SetWorldRenderStates(device);
    CGameData& data = GetGameData();
    if (CSceneLayer* layer = data.GetSceneLayer())
        layer->Render();
    SetScreenRenderStates(device);

    const CNetworkData& network = GetNetworkData();
    // The notice needs all three: selection step 0, service type 0 and a server type other than 2.
    // Otherwise only the scene is drawn.
    if (data.characterSelect.step != 0 || network.GetServiceType() != 0 || network.GetServerType() == ServerType{2})
        return;
    AccountNoticeInput account{
        .billingKind = static_cast<char>(network.account.billingKind),
        .billingOwner = network.account.billingDetail,
        // The minutes that the login gave; the billing countdown runs only in the world.
        .remainingSeconds = data.account.billingMinutes * 60,
    };
    // Without an expiry date the three fields keep their defaults, and AccountNoticeText has to
    // cope with that.
    if (const std::optional<std::tm>& expiry = data.account.expiryDate)
    {
        // std::tm counts years from 1900 and months from 0: a tm_year of 130 and a tm_mon of 2
        // become 2030 and 3. The day needs no change.
        account.expiryYear = expiry->tm_year + 1900;
        account.expiryMonth = expiry->tm_mon + 1;
        account.expiryDay = expiry->tm_mday;
    }
    const int width = BaseGraphicsLayer::GetScreenWidth();
    // The strip covers the same rows, 10 to 26, that the label below uses as margins; change them
    // together.
    DrawFilledRect(device, 1, 10, width - 1, 26, 0, 200);
    CGUILabel label;
    label.SetText(AccountNoticeText(account));
    label.SetTextColor(kNoticeColour);
    label.SetAutoSize(true);
    label.SetMargins(1, 10, width - 1, 26);
    // The text, the automatic size and the margins must be set before this call, which centres the
    // text in them and returns its rectangle. The label is then cut to that size before it is
    // drawn.
    const GUIRect text = label.SetAlign(GUIAlign::Centre);
    label.SetWidth(text.right - text.left);
    label.SetHeight(text.bottom - text.top);
    label.Render(label.GetX(), label.GetY());
}

void CGameProcess::DrawCrosshair(IDirect3DDevice8* device, int state)
{
    const CrosshairQuad quad = MakeCrosshairQuad(
        static_cast<CrosshairState>(state), BaseGraphicsLayer::GetScreenWidth(), BaseGraphicsLayer::GetScreenHeight());
    // The crosshair comes after other drawing that may have changed the states, so it sets its own
    // and does not rely on Render.
    SetScreenRenderStates(device);
    device->SetTexture(0, art.crosshair.GetTexture());
    // Takes away a texture that the scene may have left in the second stage, which could otherwise
    // be mixed into the crosshair.
    device->SetTexture(1, nullptr);
    std::array<ScreenVertex, 4> vertices{};
    const FloatRect& p = quad.pixels;
    const FloatRect& uv = quad.uv;
    // A triangle strip needs this order: top left, top right, bottom left, bottom right. The two
    // triangles then share the diagonal from top right to bottom left; going round the corners
    // instead would leave part of the square open.
    vertices[0] = {p.left, p.top, 0.1f, 0.1f, 0xFFFFFFFF, uv.left, uv.top};
    vertices[1] = {p.right, p.top, 0.1f, 0.1f, 0xFFFFFFFF, uv.right, uv.top};
    vertices[2] = {p.left, p.bottom, 0.1f, 0.1f, 0xFFFFFFFF, uv.left, uv.bottom};
    vertices[3] = {p.right, p.bottom, 0.1f, 0.1f, 0xFFFFFFFF, uv.right, uv.bottom};
    DrawVertices(device, D3DPT_TRIANGLESTRIP, vertices);
}

// Decides whether a crosshair shows and in which state, and draws at most one. The effect target
// mode goes first, then the hovered creature, then the bow's attack target; if none of them
// settles it, the crosshair is neutral.
void CGameProcess::UpdateCrosshair(IDirect3DDevice8* device)
{
    const CGameData& data = GetGameData();
    if (data.input.mouseInterface)
        return;
    const int linkedType = data.IsSelectedSkillLinked() ? data.GetSelectedSkillTypeValue() : 0;
    if (linkedType == 4 || linkedType == 1)
        return;
    bool aimedSkill = false;
    if (const CSlotItem* selected = data.status.GetSelectedItem())
    {
        const TAVCreature* own = FindOwnCreature();
        // An item that the siege rule bars hides the crosshair altogether, even with a bow in
        // hand.
        if (!own || !MeetsSiegeRule(*selected, *own))
            return;
        if (const SkillGradeInfo* grade = SelectedSkillGrade(*selected, selected->GetGrade()))
        {
            const auto kind = static_cast<uint32_t>(grade->target);
            // A skill is aimed when its target kind lies from 2 to 9 and its value is not 0: kind
            // 4 with value 0 is not aimed, and neither is kind 10.
            aimedSkill = kind >= 2 && kind <= 9 && grade->value != 0;
        }
    }
    // The ranged weapon aims too: with it the crosshair always shows.
    const bool aiming = data.status.HoldsBow();
    if (GetCharacterControl().status.skillEffectTargetMode)
    {
        // The crosshair chooses the enemy that the skill effect's order goes to, as the mouse does in mouse control.
        const CInputState& input = CInputState::GetInstance();
        const POINT cursor = input.GetCursorPosition();
        const int32_t picked = GetGameData().PickSkillTarget(
            {static_cast<float>(cursor.x), static_cast<float>(cursor.y)}, kEffectTargetKind, kEffectTargetRange);
        // Nothing picked gives a negative number, which is ruled out before the cast to an id. A
        // creature that is not hostile gets no order, and the code goes on to the ordinary
        // crosshair below.
        if (picked >= 0 && GetRelationToOwnCharacter(static_cast<CreatureId>(picked)) == 0)
        {
            DrawCrosshair(device, static_cast<int>(CrosshairState::Hostile));
            // The order goes out only while the pick is valid in this same frame, so a click
            // beside a foe sends nothing.
            if (input.IsLButtonPressed())
                SendSkillEffectChange(picked);
            return;
        }
    }
    else if (!aimedSkill && !aiming)
        return;
    // The hovered id may belong to a creature that has since gone, so it is looked up before its
    // relation is asked.
    if (targets.hover >= 0 && GetCreatureMgr().GetCreature(static_cast<uint32_t>(targets.hover)))
    {
        const int32_t relation = GetRelationToOwnCharacter(static_cast<CreatureId>(targets.hover));
        // Relation 0 gives the hostile crosshair and 2 the friendly one. Relation 1 does not
        // return here and can still turn hostile through the attack target.
        if (relation == 0 || relation == 2)
            return DrawCrosshair(device,
                                 static_cast<int>(relation == 0 ? CrosshairState::Hostile : CrosshairState::Friendly));
    }
    // The attack target counts only with a bow; with an aimed skill alone the crosshair stays
    // neutral unless a creature is hovered.
    const bool hostileInSight = aiming && targets.attack >= 0 &&
                                GetCreatureMgr().GetCreature(static_cast<uint32_t>(targets.attack)) &&
                                GetRelationToOwnCharacter(static_cast<CreatureId>(targets.attack)) == 0;
    DrawCrosshair(device, static_cast<int>(hostileInSight ? CrosshairState::Hostile : CrosshairState::Neutral));
}

// Lights the hovered creature unless it is hostile. When there is none to light, the target mark
// is parked instead.
void CGameProcess::UpdateHoverLight()
{
    CGameData& data = GetGameData();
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
    Park(LiveEffect(data.effects.targetMark));
}

// Keeps the two marks exclusive: the one that fits the skill target is placed on it and the other
// parked. Both are parked when the interface is hidden, no usable item is selected or the target
// has no position any more.
void CGameProcess::UpdateTargetMarkers()
{
    CGameData& data = GetGameData();
    CEffectScript* hostile = LiveEffect(data.effects.enemyMark);
    CEffectScript* friendly = LiveEffect(data.effects.playerMark);
    const CSlotItem* selected = data.status.GetSelectedItem();
    // Read anew in each frame, so that the mark follows a moving target.
    const CVector3* position = targets.skill >= 0 ? GetCreaturePositionById(targets.skill) : nullptr;
    if (data.display.interfaceHidden || !selected || !selected->usable || !position)
    {
        Park(hostile);
        Park(friendly);
        return;
    }
    const auto id = static_cast<uint32_t>(targets.skill);
    if (GetRelationToOwnCharacter(static_cast<CreatureId>(id)) == 0)
    {
        PlaceAt(hostile, *position);
        Park(friendly);
        // Fits the mark to the size of the monster: a scale of 1.5 with an effect scale of 2 gives
        // 3. The low 16 bits of the id name the prototype.
        if (hostile && IsMonsterKind(GetCreatureTypeFromId(id)))
            if (const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF))
                hostile->SetScale(monster->scale * monster->effectScale);
        return;
    }
    Park(hostile);
    const SkillGradeInfo* grade = SelectedSkillGrade(*selected, selected->GetGrade());
    // An item that is not a skill marks a friend. So does a skill other than Action or Gather,
    // unless it targets an enemy with value and extent both 0; an enemy skill with value 0 and
    // extent 5 still marks.
    const bool marksFriend =
        !grade || (grade->type != SkillType::Action && grade->type != SkillType::Gather &&
                   (grade->target != SkillTarget::Enemy || grade->value != 0 || grade->extent != 0));
    if (marksFriend)
        PlaceAt(friendly, *position);
    else
        Park(friendly);
}

// Besides drawing the gauge, this ends a charge that the grade does not allow, so it changes the
// game state and is not a mere drawing call.
void CGameProcess::DrawChargeGauge(IDirect3DDevice8* device)
{
    TAVCreature* own = FindOwnCreature();
    const CSlotItem* selected = GetGameData().status.GetSelectedItem();
    if (!own || !own->motion.casting || !selected)
        return;
    CCharacterControl& control = GetCharacterControl();
    CCharacterControl::SkillCharge& charge = control.charge;
    // The stage is negative or beyond the grades when there is nothing to draw. The test guards
    // both the grade lookup and the index into gauge.fills, and the sign is checked before the
    // cast.
    if (charge.stage < 0 || static_cast<size_t>(charge.stage) >= kSkillGradeCount)
        return;
    const SkillGradeInfo* grade = SelectedSkillGrade(*selected, charge.stage);
    if (!grade)
        return;
    // Also guards the division below, which would otherwise divide by 0.
    if (grade->chargeStep != 0)
    {
        // Whole steps only: a time of 1300 with a step of 400 gives 3. The figure shown stops at
        // kMaxChargeSteps, however long the charge is held.
        const int steps = charge.time / grade->chargeStep;
        if (const auto& fill = gauge.fills[static_cast<size_t>(charge.stage)])
            fill->DrawScaled(device);
        // Drawn after the fill so that the frame lies over its edges, and the number after both.
        if (gauge.frame)
            gauge.frame->DrawScaled(device);
        const RECT rect{gauge.x + 172, gauge.y + 14, gauge.x + 181, gauge.y + 25};
        CNativeEdit::GetInstance().DrawTexture(std::to_string(std::min<int>(steps, kMaxChargeSteps)), rect,
                                               DT_CENTER | DT_VCENTER, 0xFFFFFFFF);
        return;
    }
    // A grade without charge steps cannot be charged: the charge ends here.
    charge.pending = false;
    own->StopCasting();
    // Clears the flag that the first test of this function reads, so the next frame leaves at once
    // and the notice below is not shown again and again.
    own->motion.casting = false;
    // With the siege rule unmet the charge ends without a notice.
    if (!MeetsSiegeRule(*selected, *own))
        return;
    const SkillType type = grade->type;
    // Passive, Action and Gather skills end silently; for the other types the player is told.
    if (type != SkillType::Passive && type != SkillType::Action && type != SkillType::Gather)
        CMessageBox::Create().Show(TableText(kNoChargeNotice), MessageBoxStyle::kNotice);
}
