#include "client/scene/charselect/SlotFigures.h"

#include "client/core/GameData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "common/base/Format.h"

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
    return IsSlot(slot) ? GetCreatureMgr().GetCreatureBySerial(static_cast<uint32_t>(slot)) : nullptr;
}

TAVCreature* GetSlotFigure(int32_t slot)
{
    TAVCreature* creature = GetSlotCreature(slot);
    return creature && creature->GetModel() ? creature : nullptr;
}

CY3DGeneralChrModel* ReloadFigure(TAVCreature& creature, const std::string& modelFile, const std::string& face,
                                  const std::string& hair)
{
    CCreatureManager& creatures = GetCreatureMgr();
    if (CY3DGeneralChrModel* old = creature.GetModel())
        creatures.ReleaseModel(old, false);
    creature.SetModelName(modelFile);
    creature.SetFaceName(face);
    creature.SetHairName(hair);
    return creatures.LoadCreatureModel(creature);
}

void PlaceAtSlot(TAVCreature& creature, int32_t slot)
{
    const CGameData* game = FindGameData();
    if (!game || !IsSlot(slot))
        return;
    const CharacterSelectState& select = game->characterSelect;
    creature.SetPosition(select.slotPositions[static_cast<size_t>(slot)]);
    creature.SetDirection(select.slotDirections[static_cast<size_t>(slot)]);
    creature.SetWeaponState(WeaponState::Away);
}

void PutPlaceholder(TAVCreature& creature, int32_t slot)
{
    if (ReloadFigure(creature, kPlaceholderModel, "FACE01", "HAIR01"))
        creature.ChangeEquipment({}, 0, true);
    PlaceAtSlot(creature, slot);
}

void FlyToSlot(int32_t slot)
{
    Fly(kOverviewCamera, Format("CharacterSelect%d.csf", slot + 1));
}

void FlyBackFromSlot(int32_t slot)
{
    Fly(std::nullopt, Format("Back_CharacterSelect%d.csf", slot + 1));
}

std::string HairName(int number)
{
    return Format("HAIR%02d", number);
}

std::string FaceName(int number)
{
    return Format("FACE%02d", number);
}
