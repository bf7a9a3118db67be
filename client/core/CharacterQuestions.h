#pragma once

// The answers that the game state gives the creature and control code through their callback tables
// (client/game/creature/CreatureCallbacks.h, client/game/control/ControlCallbacks.h), and the senders of the own
// character's moves and attacks.

#include "client/game/control/ControlCallbacks.h"
#include "client/game/creature/CreatureCallbacks.h"
#include "client/net/protocol/WireTypes.h"

#include <array>

class TAVCreature;

#include <string_view>

class CSlotItem;

/// "NO_WEAPON_B" for a missing or unknown weapon.
std::string_view GetWeaponMotionType(std::string_view weapon, std::string_view secondHand, int32_t classId);
/// The type of a hand weapon, 11 to 20; 0 for anything else.
int32_t GetWeaponTypeByItemName(std::string_view itemName);
/// The kind without a table look-up, testing the bits in another order than `GetCreatureTypeFromId`: bits 30 and 28
/// together give an NPC here and a siege object there.
CreatureKind GetCreatureKindFromIdBits(CreatureId id);
/// The corners of a monster's box on the ground, y 0; a default box without a prototype.
CVector3 GetMonsterBoundsMin(CVector3* out, CreatureId id);
CVector3 GetMonsterBoundsMax(CVector3* out, CreatureId id);
/// False while a weapon of the active set is worn out.
bool CanAttackWithCurrentWeapon();

bool HasOwnCreature();
/// Sends the own move when it differs from the last or that is more than a second old. 0 without an own creature.
int32_t SendOwnMove(uint8_t upperAction, uint8_t lowerAction, float direction, const CVector3& position);
/// A skill's attack with grade and charge level 0 goes out with charge level 1, unless the selected skill is a toggle.
bool SendOwnAttack(const OwnAttack& attack);
/// By the server kind: cancels a respawn wait, or asks to respawn.
bool RequestRespawn(CreatureId id);
/// While the skill-effect switch is on; always clears the pending value and answers 1.
int32_t SendSkillEffectChange(int32_t value);
/// A ground item closer than 300 units in the horizontal plane.
bool PickUpFieldItem(int32_t instanceId);
void ResetCreatureLinkState(TAVCreature* creature);

/// Control slots 1 to 4 and 26, which `CNetworkData::InstallGameCallbacks` fills.
void InstallGameCallbacks(ControlCallbacks& control);
/// Control slot 5, which each new game process fills.
void InstallFieldItemPickUp(ControlCallbacks& control);

// The skill-target rules of the world.

/// A `Relation`; 2 for the own character without asking the rules.
int32_t GetRelationToOwnCharacter(CreatureId id);
bool IsValidSkillTarget(TAVCreature& creature, int32_t targetKind);
void OnTargetCreatureChanged(int32_t* target);
void UpdateSelectedSkillRange(int32_t* target, int32_t unused);
bool CanUseSelectedSkill(int32_t mode);
/// Sets the creature's name mark by the name display mode.
void ApplyNameDisplayMode(TAVCreature& creature, int32_t mode);

// The world's key switches.

void SwitchWeaponSetByKey();
/// Copies the weapon set, riding flag and equipment of the player's status to the own creature; 0 without one.
int32_t RefreshOwnEquipmentView();
/// Marks the terrain's view sector as unknown and loads the sectors around the camera at once.
void ResetTerrainSectors();

/// Starts the cool-down display of a skill on every slot that shows it or its parent and linked skills.
void StartSkillCooldownById(uint16_t skill, uint16_t grade, bool hold);
