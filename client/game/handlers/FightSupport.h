#pragma once

// What the fight, status and skill handlers share: the error word, the chat lines, the records and the numbers.

#include "client/core/NetworkData.h"
#include "client/game/handlers/KeepReply.h"
#include "client/net/protocol/Reply.h"
#include "client/ui/chat/ChatTypes.h"
#include "common/base/math/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>

class CEffectScript;
class CGameData;
class TAVCreature;
struct CharData;

namespace fight
{
/// The source file that the creature load and unload log names for the fight handlers.
constexpr std::string_view kFightSourceFile = ".\\EventHandler\\GameProcess\\FightProcess";

TAVCreature* FindCreature(uint32_t id);
CharData* FindRecord(uint32_t id);
/// A line of the chat window, sent by the own character; nothing without the window.
void AddChatLine(std::string_view text, int type);
/// A floating number over the creature.
void AddNumber(TAVCreature& creature, int32_t value, uint16_t kind, float scale, int32_t side = 0);
/// The way an effect faces from a creature of that direction: the negated unit vector of -direction - pi/2.
CVector3 BackFacing(float direction);
/// A monster's effects are scaled by its prototype's effect scale times a scale of its model: the model's effect scale,
/// or its plain scale for a recall. 0 for any other creature and without a model.
float MonsterScale(TAVCreature& creature, bool recall = false);
/// The effect-display switch for a creature of that relation (0 hostile, 1 neutral, 2 friendly); false for others.
bool EffectSwitchFor(int32_t relation, bool& shown);
} // namespace fight

/// Before a new set of learned skills: the skill block goes, with every object that showed one of its skills (the skill
/// slots, all twenty quick slots, the selected slot and a skill held at the cursor).
void ForgetLearnedSkills(CGameData& game);

/// The grade's effect played once at the creature, for 900 ms; false when the creature is not in view or the skill or
/// grade is unknown.
bool ShowSkillEffectOnCreature(uint32_t id, uint16_t skill, uint8_t grade);
