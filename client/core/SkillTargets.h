#pragma once

// The skill-target rules of the world, which the control code asks through its callback table.

#include "client/net/protocol/WireTypes.h"

#include <cstdint>

class TAVCreature;

/// A `Relation`; 2 for the own character without asking the rules.
int32_t GetRelationToOwnCharacter(CreatureId id);
bool IsValidSkillTarget(TAVCreature& creature, int32_t targetKind);
void OnTargetCreatureChanged(int32_t* target);
void UpdateSelectedSkillRange(int32_t* target, int32_t unused);
bool CanUseSelectedSkill(int32_t mode);
/// Sets the creature's name mark by the name display mode.
void ApplyNameDisplayMode(TAVCreature& creature, int32_t mode);
