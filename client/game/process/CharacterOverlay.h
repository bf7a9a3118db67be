#pragma once

// What every overlay of one creature needs, found once per creature and frame.

#include "client/gamedata/relation/RelationRules.h"
#include "client/gui/core/GUITypes.h"
#include "common/base/math/Vector3.h"

#include <cstdint>
#include <optional>

class TAVCreature;
struct CharData;

struct CharacterOverlay
{
    TAVCreature& creature;
    CharData& record;
    const CharData& ownRecord;
    Relation relation = Relation::Neutral;
    bool visibleName = false;
    bool optionAllows = false; ///< The option bit of the relation, or of a party member.
    int x = 0; ///< Where its plate stands: the label point, moved sideways so that the plate lies on the screen.
    int y = 0;
    int anchorX = 0;   ///< The label point itself, which its words are centred over.
    CVector3 screen{}; ///< The projected centre, where the damage numbers rise.
};

/// The row that a creature's floating numbers start at: above the head, just clear above what it shows of its name,
/// board, marks and words, `shown`, or at its label point `y` when it shows none, so that they climb away from them
/// and never through them.
int NumbersStart(const std::optional<GUIRect>& shown, int y);

/// The colours of the hit-point bars over the creatures.
namespace BarColour
{
constexpr uint32_t kPlayerFill = 0xFFFFFF55;
constexpr uint32_t kHostileFill = 0xFF2AE955;
constexpr uint32_t kBack = 0xFF302D65;
} // namespace BarColour
