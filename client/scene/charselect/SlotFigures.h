#pragma once

// The figures of the five character slots in the character-select world, and the camera's flights between them.

#include "client/game/creature/AVCreature.h"

#include <string>

class TAVCreature;

constexpr char kPlaceholderModel[] = "NPC_ChrSelect.GCMDS";

/// The creature standing in a slot, or null.
TAVCreature* GetSlotCreature(int32_t slot);
/// The slot's creature when it has a model.
TAVCreature* GetSlotFigure(int32_t slot);

/// The slot figure that the screen point lies on, from its feet to the top of its head and as wide as it reaches
/// out; the one nearest the camera when several overlap there, null when none.
TAVCreature* FindSlotFigureAt(float x, float y);

/// Gives the creature another model: its old one goes back to the pool, the new one is made from `modelFile` with
/// that face and hair. Null when no model could be made.
CY3DGeneralChrModel* ReloadFigure(TAVCreature& creature, const std::string& modelFile, const std::string& face,
                                  const std::string& hair);
/// Puts the creature at the slot's place and direction, weapon away.
void PlaceAtSlot(TAVCreature& creature, int32_t slot);
/// The placeholder figure with an empty outfit, at its slot.
void PutPlaceholder(TAVCreature& creature, int32_t slot);

/// The camera flies from the overview to the slot's character.
void FlyToSlot(int32_t slot);
/// The camera flies from the slot back to the overview.
void FlyBackFromSlot(int32_t slot);

/// "HAIR%02d" and "FACE%02d".
std::string HairName(int number);
std::string FaceName(int number);
