#include "client/game/handlers/FightSupport.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/creature/DamageNumber.h"
#include "client/game/handlers/CharInfoHandlers.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "common/base/math/Scalar.h"

#include <cmath>

namespace fight
{
TAVCreature* FindCreature(uint32_t id)
{
    return GetCreatureMgr().GetCreature(id);
}

CharData* FindRecord(uint32_t id)
{
    return GetCreatureMgr().GetCharDataMgr().GetCharData(id);
}

void AddChatLine(std::string_view text, int type)
{
    if (CGameScene* scene = GetGameScene())
        if (CChatDlg* chat = scene->GetChatDlg())
            chat->AddMessage(text, OwnCharacterId(), type);
}

void AddNumber(TAVCreature& creature, int32_t value, uint16_t kind, float scale, int32_t side)
{
    CDamageNumber* numbers = creature.GetDamageNumbers();
    if (!numbers)
        return;
    auto record = std::make_unique<DamageNumberRecord>();
    record->value = value;
    record->kind = kind;
    record->scale = scale;
    record->side = side;
    numbers->Add(std::move(record));
}

CVector3 BackFacing(float direction)
{
    const float a = -direction - kHalfPi;
    return {-std::cos(a), 0, -std::sin(a)};
}

float MonsterScale(TAVCreature& creature, bool recall)
{
    if (!IsMonsterKind(creature.GetKind()) || !creature.GetModel())
        return 0;
    const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(creature.GetId() & 0xFFFF);
    if (!monster)
        return 0;
    const CY3DGeneralChrModel& model = *creature.GetModel();
    return (recall ? model.GetScale() : model.GetEffectScale()) * monster->effectScale;
}

bool EffectSwitchFor(int32_t relation, bool& shown)
{
    const EffectSwitches& switches = GetGameData().GetEffectSwitches();
    switch (relation)
    {
    case 0:
        shown = switches.hostile;
        return true;
    case 1:
        shown = switches.neutral;
        return true;
    case 2:
        shown = switches.friendly;
        return true;
    default:
        return false;
    }
}
} // namespace fight

bool ShowSkillEffectOnCreature(uint32_t id, uint16_t skill, uint8_t grade)
{
    constexpr size_t kGrades = 5;
    TAVCreature* creature = fight::FindCreature(id);
    const SkillProtoType* info = CSkillMgr::GetInstance().GetSkillInfo(skill);
    if (!creature || !info || grade >= kGrades)
        return false;
    auto script = std::make_unique<CEffectScript>();
    if (!script->Load(std::string(info->grades[grade].effect.View()), true))
        return false;
    const CVector3 at = creature->GetPosition();
    script->SetStartPosition(at.x, at.y, at.z);
    script->SetEndPosition(at.x, at.y, at.z);
    script->StopLooping();
    return GetEffectMgr().AddWorldEffect(std::move(script)) != nullptr;
}

void ForgetLearnedSkills(CGameData& game)
{
    CCharStatus& status = game.status;
    InitSkillBlock(status.learnedSkills);
    for (SlotPtr& slot : status.skillSlots)
        slot.reset();
    for (size_t slot = 0; slot < kQuickSlotCount; ++slot)
        status.SetQuickSlot(slot, nullptr);
    status.SetSelectedItem(nullptr);
    if (const CSlotItem* picked = game.GetPickedItem(); picked && picked->IsSkill())
        game.TakePickedItem();
}
