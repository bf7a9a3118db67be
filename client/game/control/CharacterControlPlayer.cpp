// The control object's operations on the controlled creature and the registry.

#include "client/core/GameData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlSupport.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/control/VehicleControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/joystick/JoystickMap.h"
#include "client/ui/respawn/RespawnAreaDlg.h"
#include "common/base/Clock.h"
#include "common/base/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
/// Module updates wait so long after a mount switch.
constexpr int32_t kMountSwitchPause = 2000;
constexpr BYTE kSitKey = 'C';
constexpr uint8_t kRespawnAction = CreatureAction::Respawn;
} // namespace

// Hands the frame's input to the one module that m_mode selects; a mode without a case does
// nothing. While a mount switch is still settling, it returns before the switch, so no module sees
// input in any mode.
void CCharacterControl::Update(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y)
{
    if (CGameData* data = FindGameData())
    {
        // Zero means that no switch is pending. The reference lets the code below clear the stored
        // time itself once the pause is over, so later frames skip the comparison.
        uint32_t& switchTime = data->own.mountSwitchTime;
        if (switchTime != 0)
        {
            // Compared as a difference, so that a tick count that wrapped around still counts.
            if (std::abs(static_cast<int32_t>(TickCount() - switchTime)) < kMountSwitchPause)
                return;
            switchTime = 0;
        }
    }

    switch (m_mode)
    {
    case kPlayerMode:
        m_player->UpdateKeyboard(worldHasMouse, interfaceWord, x, y);
        return;
    case kLongSiegeWeaponMode:
        return m_longSiegeWeapon->Update(worldHasMouse, interfaceWord, x, y);
    case kShortSiegeWeaponMode:
        return m_shortSiegeWeapon->Update(worldHasMouse, interfaceWord, x, y);
    case kLongCastleWeaponMode:
        return m_longCastleWeapon->Update(worldHasMouse, interfaceWord, x, y);
    case kShortCastleWeaponMode:
        return m_shortCastleWeapon->Update(worldHasMouse, interfaceWord, x, y);
    case kDropShipMode:
        return m_dropShip->Update(worldHasMouse, interfaceWord, x, y);
    default:
        return;
    }
}

// The target and the countdowns are dropped even when there is no creature or the request fails.
// The effects and the move follow only once the request slot is filled and has answered true.
void CCharacterControl::RequestRespawn()
{
    ClearTarget();
    control::CancelCountdowns();
    TAVCreature* creature = GetCreatureMgr().GetControlledCreature();
    if (!creature)
        return;
    const auto request = GetControlCallbacks().RequestRespawn;
    if (!request || !request(static_cast<int32_t>(creature->GetId())))
        return;
    if (CCreatureEffect* effects = creature->GetEffect())
        effects->UpdateEnchantEffects({}, true, 0, 0);
    SendMove(kRespawnAction, kRespawnAction, creature->GetDirection(), creature->GetPosition());
}

// Handles at most one of two things per call: sitting or standing for a living creature, or
// opening the death window for a dead one.
void CCharacterControl::UpdateSitAndRespawn(bool allowSit)
{
    TAVCreature* creature = GetCreatureMgr().GetControlledCreature();
    if (!creature)
        return;
    const CInputState& input = CInputState::GetInstance();
    if (allowSit && !control::HasEnchant(*creature, StatusEffect::Stun) && creature->GetMountState() == 0 &&
        !creature->motion.dead && (input.IsKeyDownEdge(kSitKey) || CJoystickMap::IsActionDown(JoystickAction::Sit)))
    {
        ClearTarget();
        creature->SitOrStand();
        control::CancelCountdowns();
        // Read after SitOrStand, so the message carries the actions that the channels hold after
        // the change.
        SendMove(static_cast<uint8_t>(creature->channels.upper), static_cast<uint8_t>(creature->channels.lower),
                 creature->GetDirection(), creature->GetPosition());
        return;
    }
    // The death motion keeps the upper channel busy for as long as the creature is dead: once it has played out, the
    // channel counts as free, or the death window could never show.
    const CY3DGeneralChrModel* model = creature->GetModel();
    // Without a model only the busy flag decides.
    const bool upperFree = !creature->channels.upperBusy || (model && model->IsMotionEnded(0));
    if (creature->motion.dead && upperFree && input.IsLButtonPressed())
    {
        if (CGameScene* scene = GetGameScene())
            if (CRespawnAreaDlg* death = scene->GetRespawnAreaDlg())
                death->Show(true);
    }
}

// Normalizes the caller's vector in place, even when there is no creature or model to turn.
void CCharacterControl::TurnPlayerToward(CVector3& direction)
{
    direction = direction.GetNormalized();
    TAVCreature* creature = GetCreatureMgr().GetControlledCreature();
    CY3DGeneralChrModel* model = creature ? creature->GetModel() : nullptr;
    if (!model)
        return;
    // The clamp keeps a rounding overshoot such as 1.0000001 from making acos return NaN.
    float angle = std::acos(std::clamp(direction.x, -1.0f, 1.0f));
    // acos covers only half a circle, so the sign of z picks the other half. For (0, 0, 1) the
    // angle π/2 becomes 3π/2 and the model gets π; for (0, 0, -1) it stays π/2 and the model gets
    // 0.
    if (direction.z >= 0)
        angle = 2 * kPi - angle;
    model->SetDirection(angle - kHalfPi);
}

// Copies the castle's nation into the character data of the NPCs of its camp. An unknown castle
// changes nothing, and an NPC without a record is skipped.
void CCharacterControl::ApplyCampNationToNpcs(int32_t castleId, int32_t /*ignored*/)
{
    const CCastle* castle = CCastleMgr::GetInstance().GetCastle(static_cast<uint32_t>(castleId));
    if (!castle)
        return;
    CCharDataManager& records = GetCreatureMgr().GetCharDataMgr();
    for (const CNPCInfo& npc : CNPCMgr::GetInstance().GetNPCs())
    {
        // The camp key is matched against the castle's own index, not against the id passed in.
        if (!npc.belongsToCamp || npc.campKey != castle->GetIndex())
            continue;
        if (CharData* record = records.GetCharData(npc.id))
            record->identity.nation = static_cast<int8_t>(castle->nation);
    }
}

void CCharacterControl::TouchAllCreatures(int32_t /*ignoredA*/, int32_t /*ignoredB*/)
{
    CCreatureManager& creatures = GetCreatureMgr();
    std::vector<uint32_t> ids;
    // The ids are gathered into a local list first, so the loop does not walk the manager's own
    // container during the lookups.
    creatures.GetCreatureIdList(ids);
    for (const uint32_t id : ids)
        creatures.GetCreature(id);
}

// The pointer refers to the creature's own position, so it must not be kept beyond the creature's
// life; null when the id finds none.
const CVector3* GetCreaturePositionById(int32_t id)
{
    TAVCreature* creature = control::FindCreature(id);
    return creature ? &creature->GetPosition() : nullptr;
}

bool IsKeyDown(int key)
{
    const CInputState& input = CInputState::GetInstance();
    // Only the low byte counts: 0x141 asks for key 0x41. While the input is inactive every key
    // reads as up.
    return input.IsActive() && input.IsKeyDown(static_cast<BYTE>(key & 0xFF));
}

// Attack words 3 and 4 pick one of four bow sounds with a wider range, 200 the jump sound, and any
// other value one of five hit sounds.
void CCharacterControl::PlayHitSound(uint16_t attackWord, const CVector3& position)
{
    constexpr size_t kBuffers = 10;
    // Written into a name that keeps its memory from blow to blow.
    std::string& name = m_hitSoundName;
    name = GetDataPaths().SoundPath;
    float nearest = 1000;
    float farthest = 2000;
    if (attackWord == 3 || attackWord == 4)
    {
        // The remainder 0 to 3 added to '0' gives one digit, so the names run from Bowhit0.wav to
        // Bowhit3.wav; ten or more variants would need another way to form the number.
        name.append("Bowhit").push_back(static_cast<char>('0' + Random() % 4));
        name.append(".wav");
        nearest = 2000;
        farthest = 2500;
    }
    else if (attackWord == 200)
        name.append("jump2.wav");
    else
    {
        name.append("Attacked").push_back(static_cast<char>('0' + Random() % 5));
        name.append(".mnd");
    }
    CSound3D* sound = CSoundMgr::GetInstance().GetSound3D(name, kBuffers);
    if (!sound)
        return;
    sound->Play();
    sound->SetPosition(position);
    sound->SetMinDistance(nearest);
    sound->SetMaxDistance(farthest);
}
