/*
 * Finds, dresses and places the creatures that stand in the character slots, and starts the camera
 * scripts that fly to a slot and back. A slot number doubles as the creature's serial in the
 * creature manager, so lookups go straight from one to the other. Picking by mouse projects each
 * figure onto the screen, while places and directions come from the game data's select state.
 * Changing a figure swaps its model and keeps the creature.
 */
#include "client/scene/charselect/SlotFigures.h"

#include "client/core/GameData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "common/base/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The overview camera, to which a flight to a slot returns.
constexpr CameraPose kOverviewCamera = {
    .eye = {138646.98f, 1200.160f, 144921.97f},
    .target = {138647.33f, 1200.137f, 144922.91f},
};

bool IsSlot(int32_t slot)
{
    return slot >= 0 && slot < static_cast<int32_t>(kCharacterSlotCount);
}

void Fly(const std::optional<CameraPose>& home, const std::string& script)
{
    CCameraScript* camera = CSceneLayer::GetCameraScript();
    if (!camera)
        return;
    camera->Reset(home);
    camera->Load(script);
    camera->Play(true, false, true);
    camera->ApplyKey();
}
} // namespace

TAVCreature* GetSlotCreature(int32_t slot)
{
    // The range check comes before the cast, which would turn -1 into a huge serial.
    return IsSlot(slot) ? GetCreatureMgr().GetCreatureBySerial(static_cast<uint32_t>(slot)) : nullptr;
}

TAVCreature* GetSlotFigure(int32_t slot)
{
    TAVCreature* creature = GetSlotCreature(slot);
    return creature && creature->GetModel() ? creature : nullptr;
}

TAVCreature* FindSlotFigureAt(float x, float y)
{
    const CVector3 eye = CViewCamera::GetInstance().GetPosition();
    TAVCreature* found = nullptr;
    // Starting at infinity lets the first figure hit win until a nearer one turns up; at equal
    // distance the lower slot stays.
    float nearest = std::numeric_limits<float>::infinity();
    for (int32_t slot = 0; slot < static_cast<int32_t>(kCharacterSlotCount); ++slot)
    {
        TAVCreature* creature = GetSlotFigure(slot);
        if (!creature)
            continue;
        const CY3DGeneralChrModel& model = *creature->GetModel();
        CVector3 lower, upper;
        model.GetBounds(lower, upper);
        const float height = upper.y;
        if (height <= 0)
            continue;
        // The figure turns, its bounds do not: as wide as it reaches out from its middle every way.
        const float reach = std::max({-lower.x, upper.x, -lower.z, upper.z});
        const CVector3 feet = model.GetPosition();
        CVector3 feetOnScreen, headOnScreen;
        BaseGraphicsLayer::ProjectToScreen(feet, feetOnScreen);
        BaseGraphicsLayer::ProjectToScreen(feet + CVector3{0, height, 0}, headOnScreen);
        // Screen y grows downwards, so an upright figure has its feet at the larger y. Feet with a
        // depth outside 0 to 1 lie outside the camera's depth range and are skipped.
        const float tall = feetOnScreen.y - headOnScreen.y;
        if (feetOnScreen.z < 0 || feetOnScreen.z > 1 || tall <= 0 || y < headOnScreen.y || y > feetOnScreen.y)
            continue;
        // The middle line is followed from feet to head, since perspective can tilt it. With feet
        // at (400, 500), head at (420, 300) and y = 350, the share is 0.75 and the middle 415. A
        // reach of 5 on a height of 20 scales to 50 pixels, so x from 365 to 465 hits.
        const float share = (feetOnScreen.y - y) / tall;
        const float middle = feetOnScreen.x + (headOnScreen.x - feetOnScreen.x) * share;
        const float distance = Vec3Distance(eye, feet);
        if (std::abs(x - middle) <= reach * tall / height && distance < nearest)
        {
            found = creature;
            nearest = distance;
        }
    }
    return found;
}

CY3DGeneralChrModel* ReloadFigure(TAVCreature& creature, const std::string& modelFile, const std::string& face,
                                  const std::string& hair)
{
    CCreatureManager& creatures = GetCreatureMgr();
    if (CY3DGeneralChrModel* old = creature.GetModel())
        creatures.ReleaseModel(old, false);
    // The loader receives only the creature, so all three names must be set before the call.
    creature.SetModelName(modelFile);
    creature.SetFaceName(face);
    creature.SetHairName(hair);
    return creatures.LoadCreatureModel(creature);
}

void PlaceAtSlot(TAVCreature& creature, int32_t slot)
{
    const CGameData* game = FindGameData();
    // Without game data or with a slot out of range the creature keeps its place, direction and
    // weapon state.
    if (!game || !IsSlot(slot))
        return;
    const CharacterSelectState& select = game->characterSelect;
    creature.SetPosition(select.slotPositions[static_cast<size_t>(slot)]);
    creature.SetDirection(select.slotDirections[static_cast<size_t>(slot)]);
    creature.SetWeaponState(WeaponState::Away);
}

void PutPlaceholder(TAVCreature& creature, int32_t slot)
{
    // The outfit is emptied only when a model was made, but the creature is placed either way.
    if (ReloadFigure(creature, kPlaceholderModel, "FACE01", "HAIR01"))
        creature.ChangeEquipment({}, 0, true);
    PlaceAtSlot(creature, slot);
}

void FlyToSlot(int32_t slot)
{
    // Script files count from 1, so slot 0 plays "CharacterSelect1.csf". This flight resets the
    // camera to the overview pose; the flight back passes no pose.
    Fly(kOverviewCamera, Format("CharacterSelect%d.csf", slot + 1));
}

void FlyBackFromSlot(int32_t slot)
{
    Fly(std::nullopt, Format("Back_CharacterSelect%d.csf", slot + 1));
}

std::string HairName(int number)
{
    // Numbers below 10 are padded: 3 gives "HAIR03" and 12 gives "HAIR12".
    return Format("HAIR%02d", number);
}

std::string FaceName(int number)
{
    return Format("FACE%02d", number);
}
