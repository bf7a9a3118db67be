// The last step of the world's frame: what is under the cursor, the ground items, the held item and the control.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SkillTargets.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/PickRules.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gui/core/GUIEditBase.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/WireTypes.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/joystick/JoystickMap.h"
#include "common/base/GameTimers.h"

#include <utility>

namespace
{
enum class Text
{
    Undroppable = 64,
    BowNotice = 151,
    CrossbowNotice = 152,
};

constexpr float kHoverRange = 1000.0f;
constexpr int32_t kAttackKind = 3;
constexpr float kSiegeAttackRange = 7000.0f;
constexpr float kHighlightLift = 30.0f;
constexpr char kHighlightEffect[] = "inter-item.esf";

// The one highlight over the ground item in reach; the world's effect manager owns it once it is added.
CEffectScript* g_highlight = nullptr;

/// The world's effects are emptied with every zone, the highlight among them; it is then made again.
CEffectScript* LiveHighlight()
{
    if (g_highlight && GetEffectMgr().IsWorldEffectGone(g_highlight))
        g_highlight = nullptr;
    return g_highlight;
}

void ParkHighlight()
{
    if (LiveHighlight())
    {
        g_highlight->SetStartPosition(0, 0, 0);
        g_highlight->SetEndPosition(0, 0, 0);
    }
}

void LightFieldItem(const FieldItem& item)
{
    if (!LiveHighlight())
    {
        auto effect = std::make_unique<CEffectScript>();
        effect->Load(kHighlightEffect);
        g_highlight = CSceneLayer::AddWorldEffect(std::move(effect));
        if (!g_highlight)
            return;
    }
    const float height = CTerrain::GetInstance().GetHeight(item.position.x, item.position.z) + kHighlightLift;
    g_highlight->SetStartPosition(item.position.x, height, item.position.z);
    g_highlight->SetEndPosition(item.position.x, height, item.position.z);
}

bool ChatHasFocus()
{
    CGameScene* scene = GetGameScene();
    const CChatDlg* chat = scene ? scene->GetChatDlg() : nullptr;
    return chat && chat->IsInputFocused();
}

bool IsVisible(const CGUIWindow* window)
{
    return window && window->IsVisible();
}

CVector2 PickPoint()
{
    const POINT cursor = CInputState::GetInstance().GetCursorPosition();
    return {static_cast<float>(cursor.x), static_cast<float>(cursor.y)};
}

bool IsHostile(int32_t id)
{
    return GetRelationToOwnCharacter(static_cast<CreatureId>(id)) == 0;
}

/// The creature that the selected skill would be used on, or -1. A skill that the player would use on himself gives
/// way to an attack target under the point.
int32_t PickSelectedSkillTarget(CGameData& data, const CVector2& point, float attackRange)
{
    const CSlotItem* selected = data.status.GetSelectedItem();
    const SkillProtoType* skill =
        selected && selected->IsSkill() ? CSkillMgr::GetInstance().GetSkillInfo(selected->GetSkillID(false)) : nullptr;
    if (!skill)
        return -1;
    const SkillGradeInfo& grade = skill->Grade(selected->GetGrade());
    const int32_t target =
        data.PickSkillTarget(point, static_cast<int32_t>(grade.target), grade.value * kMetresToWorld);
    if (target == static_cast<int32_t>(GetNetworkData().ownCharacterId) &&
        data.PickSkillTarget(point, kAttackKind, attackRange) >= 0)
        return -1;
    return target;
}

void ShowTextBox(int text)
{
    CMessageBox::Create().Show(TableText(text), 0);
}
} // namespace

bool CGameProcess::PickNameplate()
{
    CCreatureManager& creatures = GetCreatureMgr();
    TAVCreature* own = creatures.GetCreature(GetNetworkData().ownCharacterId);
    if (!own)
        return false;
    targets.nameplateHovered = false;
    const CVector3 ownPosition = own->GetPosition();
    const CInputState& input = CInputState::GetInstance();

    std::vector<uint32_t>& ids = m_nameplateIds;
    creatures.GetCreatureIdList(ids);
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
    {
        TAVCreature* creature = creatures.GetCreature(*id);
        if (!creature || !creature->marks.visible || creature->motion.dead)
            continue;
        const CharData* record = creatures.GetCharDataMgr().GetCharData(*id);
        if (!record)
            continue;
        // The plate lies where the labels are drawn; a creature whose middle is off the screen has none drawn, so none
        // to point at either.
        if (Vec3Distance(creature->GetPosition(), ownPosition) >= kNameplateRange)
            continue;
        const std::optional<NameplateRect> plate = PlacedNameplateOf(*creature, *record);
        if (plate && input.IsMouseInRect(plate->left, plate->top, plate->right, plate->bottom))
        {
            targets.hover = static_cast<int32_t>(*id);
            targets.nameplateHovered = true;
        }
    }
    return targets.nameplateHovered;
}

void CGameProcess::HandleWorldClick(int* mouseTaken, int* inputTaken)
{
    CCreatureManager& creatures = GetCreatureMgr();
    CGameData& data = GetGameData();
    const uint32_t ownId = GetNetworkData().ownCharacterId;
    TAVCreature* own = creatures.GetCreature(ownId);
    if (!own || !creatures.GetCharDataMgr().GetCharData(ownId))
        return;
    CCharacterControl& control = GetCharacterControl();
    CPlayerControl& player = control.GetPlayerControl();
    const CInputState& input = CInputState::GetInstance();

    // A press counts for the creature it goes down on once the picking below has found it.
    if (input.IsLButtonPressed())
        targets.leftPressed = -1;

    // Targets.
    // The attack input attacks only while this is set; the repeat flag, lowered by a refused attack, asks for the
    // ranged weapon's notice.
    bool& attackAllowed = control.orders.attackEnabled;
    const ItemType weapon = data.status.GetWeaponKind();
    const bool bowInHand = weapon == ItemType::Bow || weapon == ItemType::Crossbow;
    if (*mouseTaken)
    {
        targets.hover =
            m_shiftFreesPointer ? data.PickSkillTarget(PickPoint(), CGameData::kAnyCreatureTarget, kHoverRange) : -1;
        // The attack under way keeps its target.
        targets.attack = control.orders.keepAttacking ? control.orders.keptAttackTarget : -1;
        if (!own->motion.casting)
            targets.skill = -1;
    }
    else if (data.input.mouseInterface)
    {
        targets.hover = control.orders.hoverTarget;
        targets.skill = player.skillTarget;
        targets.attack = player.attackTarget;
        if (!data.status.HoldsBow() || bowInHand)
            attackAllowed = true;
    }
    else
    {
        const CVector2 point = PickPoint();
        targets.hover = data.PickSkillTarget(point, CGameData::kAnyCreatureTarget, kHoverRange);
        OnTargetCreatureChanged(&targets.hover);
        const auto monsterKind = static_cast<uint16_t>(own->marks.monsterKind);
        const float attackRange = AttackPickRange(data.status.character.profile.classId, weapon);
        if (data.status.HoldsBow())
        {
            targets.attack = data.PickSkillTarget(point, kAttackKind, attackRange);
            attackAllowed = false;
            if (targets.attack >= 0 && !IsHostile(targets.attack))
                targets.attack = -1;
            else if (targets.attack >= 0)
                attackAllowed = bowInHand;
        }
        else if (IsCastleStructureId(monsterKind) || IsSiegeWeaponId(monsterKind))
        {
            targets.attack = data.PickSkillTarget(point, kAttackKind, kSiegeAttackRange);
            if (targets.attack >= 0 && !IsHostile(targets.attack))
                targets.attack = -1;
            attackAllowed = targets.attack >= 0;
        }
        else
        {
            targets.attack = -1;
            attackAllowed = true;
        }
        if (data.status.GetSelectedItem() && !own->motion.casting)
            targets.skill = PickSelectedSkillTarget(data, point, attackRange);
    }

    // A window that took the mouse keeps the click from the name labels, the ground items and the held item.
    if (!*mouseTaken)
    {
        PickNameplate();
        if (input.IsLButtonPressed())
            targets.nameplatePressed = targets.nameplateHovered ? targets.hover : -1;

        // Ground items.
        if (!own->motion.dead && !ChatHasFocus() && !data.GetPickedItem() && creatures.GetCreatureCount() != 0)
        {
            const CVector3 ownPosition = own->GetPosition();
            const auto inReach = [&](const FieldItem& item) {
                return IsFieldItemInReach(item.position.x - ownPosition.x, item.position.z - ownPosition.z);
            };
            const POINT cursor = input.GetCursorPosition();
            const FieldItem* candidate =
                data.FindFieldItemByObject(CSceneLayer::FindInstanceObject(cursor.x, cursor.y));
            if (candidate && !inReach(*candidate))
                candidate = nullptr;
            const bool underCursor = candidate != nullptr;
            if (!candidate)
            {
                ParkHighlight();
                for (const FieldItem& item : data.GetFieldItems())
                    if (inReach(item))
                    {
                        candidate = &item;
                        break;
                    }
            }
            if (candidate)
            {
                const bool click = input.IsLButtonPressed() && underCursor;
                const bool key = !ChatHasFocus() && (input.IsKeyDownEdge('E') || CJoystickMap::IsActionDown(28));
                if ((click || key) && PickUpFieldItem(candidate->instanceId))
                    return;
                LightFieldItem(*candidate);
            }
            targets.fieldItemCandidate = candidate ? candidate->instanceId : -1;

            // A label names its creature; a model under the pointer is the creature clicked, even where the
            // selected skill's range check took it from the hover target (a vehicle of the own guild, say).
            int32_t clicked =
                data.input.mouseInterface && !targets.nameplateHovered ? control.orders.pointedCreature : targets.hover;
            // The last frame's pick is none while the pointer lay on a plate, which a moving label can leave in this
            // frame: the figure under the pointer now is the one clicked.
            if (clicked == -1 && data.input.mouseInterface && !targets.nameplateHovered)
                if (const TAVCreature* pointed =
                        creatures.GetCreatureByModel(CSceneLayer::PickCharacter(cursor.x, cursor.y, own->GetModel())))
                    clicked = static_cast<int32_t>(pointed->GetId());
            // A button held on a creature draws the pointer onto it, and so onto its plate: a click is the plate's
            // only where it began there too.
            const bool onPlate = targets.nameplateHovered && targets.nameplatePressed == targets.hover;
            // A press on a plate, which the ground and the creatures behind it do not take, ends a run on as any
            // press in the world does; what the plate does is its release's.
            if (onPlate && data.input.mouseInterface && input.IsLButtonPressed() && !IsAnyGameWindowOpen())
                control.GetPlayerControl().EndRunOn();
            if (input.IsLButtonPressed())
                targets.leftPressed = clicked;
            if (clicked != -1)
            {
                if (IsAnyGameWindowOpen())
                    control.orders.hoverTarget = -1;
                else if (OnClickCharacter(clicked, onPlate))
                    return;
            }
        }

        // The held item.
        if (!own->motion.dead && data.GetPickedItem() && input.IsLButtonPressed())
        {
            CSlotItem* held = data.GetPickedItem();
            switch (DecideDrop(DescribeHeldItem(*held)))
            {
            case DropAction::Nothing:
                break;
            case DropAction::Release:
                data.SetPickedItem(nullptr, true);
                break;
            case DropAction::LeaveQuickSlot:
                RequestQuickSlotMove(held, 0, 0, 1);
                break;
            case DropAction::RefuseUndroppable:
                ShowTextBox(static_cast<int>(Text::Undroppable));
                break;
            case DropAction::AskFirst: {
                // The application's frame sends the drop once the player accepts.
                data.answers.dropPicked = 0;
                CMessageBox& box = CMessageBox::Create();
                box.Show(TableText(kDropQuestionText), MessageBoxStyle::kYesNo);
                box.answer = &data.answers.dropPicked;
                break;
            }
            case DropAction::Drop:
                if (CMessageBoxMgr::GetInstance().GetCount() == 0)
                {
                    const uint8_t count = held->IsStackable() ? held->GetCount() : 1;
                    const bool sent = RequestPullDown(count, held->GetPos().word);
                    data.requests.pullDown = sent ? 1 : 0;
                    // Only a request that went out waits for its reply; before, a refused one blocked the world for
                    // good.
                    if (sent)
                        if (CClientSocket* socket = CClientSocket::GetInstance())
                            socket->SetStatus(ClientStatus::MoveItem);
                }
                break;
            }
            return;
        }
    }
    else if (m_shiftFreesPointer && !own->motion.dead && !ChatHasFocus() && !data.GetPickedItem())
    {
        // Shift frees the pointer of the keyboard interface and keeps the world from striking, yet a Shift-click on
        // a character opens his menu there too.
        PickNameplate();
        if (input.IsLButtonPressed())
            targets.nameplatePressed = targets.nameplateHovered ? targets.hover : -1;
        const bool onPlate = targets.nameplateHovered && targets.nameplatePressed == targets.hover;
        // The freed pointer clicks the figure under it, as with the mouse interface: the hover pick finds a creature
        // only near the middle of its figure, and there less the farther it stands from the view.
        int32_t clicked = targets.hover;
        const POINT cursor = input.GetCursorPosition();
        if (!targets.nameplateHovered)
            if (const TAVCreature* pointed =
                    creatures.GetCreatureByModel(CSceneLayer::PickCharacter(cursor.x, cursor.y, own->GetModel())))
                clicked = static_cast<int32_t>(pointed->GetId());
        if (input.IsLButtonPressed())
            targets.leftPressed = clicked;
        if (clicked != -1 && !IsAnyGameWindowOpen() && OnClickCharacter(clicked, onPlate))
            return;
    }

    MoveHeldItemToCursor();

    // The control.
    CGameScene* scene = GetGameScene();
    const CGUIManager* gui = CGUIManager::GetInstance();
    const CCameraScript* script = CSceneLayer::GetCameraScript();
    // A name plate or board under the pointer is its creature's, as a window is its own: a press on it neither walks
    // to the ground behind it nor fights what stands there, and its release reaches the creature above. Where a
    // townsman's plate lies over his own figure, the press is on him, and the world takes it as it takes one on any
    // part of him: from afar, the character goes to him.
    bool onNameplate = data.input.mouseInterface && targets.nameplateHovered;
    if (onNameplate)
    {
        const POINT at = input.GetCursorPosition();
        const TAVCreature* pointed =
            creatures.GetCreatureByModel(CSceneLayer::PickCharacter(at.x, at.y, own->GetModel()));
        const CreatureKind kind = GetCreatureTypeFromId(static_cast<uint32_t>(targets.hover));
        onNameplate = !(pointed && static_cast<int32_t>(pointed->GetId()) == targets.hover &&
                        (kind == CreatureKind::Npc || kind == CreatureKind::StructureMonster));
    }
    const bool worldHasMouse =
        !*mouseTaken && !onNameplate && !(gui && gui->GetFocus() && gui->GetFocus()->HasFocus()) &&
        !(script && script->IsPlaying()) &&
        !(scene && (IsVisible(scene->GetWindow<CCastleCmdDlg>()) || IsVisible(scene->GetWindow<CCastleNoticeDlg>())));
    if (!control.freeCamera.on)
    {
        control.Update(worldHasMouse, *inputTaken, 0, 0);
        if (std::exchange(control.orders.interactionRequest, false))
            OpenMenuOnArrival(control.orders.interactionTarget);
    }
    else if (GetTimerTicks(control.GetSendTimer()) >= 1)
        // Frozen where an administrator put it: the character stands still and only says where it is.
        SendOwnMove(static_cast<uint8_t>(own->channels.upper), static_cast<uint8_t>(own->channels.lower),
                    own->GetDirection(), own->GetPosition());

    if (creatures.GetCreatureCount() != 0)
    {
        if (data.input.mouseInterface)
            targets.skill = player.skillTarget;
        if (!control.orders.attackRepeat)
        {
            if (weapon == ItemType::Bow || weapon == ItemType::Crossbow)
                if (CChatDlg* chat = scene ? scene->GetChatDlg() : nullptr)
                    chat->AddMessage(TableText(weapon == ItemType::Bow ? Text::BowNotice : Text::CrossbowNotice), ownId,
                                     ChatType::kNotice);
            control.orders.attackRepeat = true;
        }
        if (input.IsRButtonEdge())
            skillMessageShown = false;
        if (control.aim.release || control.charge.pending || own->motion.casting)
            UseSelectedSkill();
    }
}
