#pragma once

// The stages of a charged skill: each stage below the skill's grade fills in six charge units and moves on after the
// next grade's stage delay; the last stage fills to the skill's level and holds there.

#include "client/gamedata/skill/SkillIds.h"

#include <cstdint>

struct SkillProtoType;

namespace charge
{
/// The charge of one frame.
struct Stage
{
    int32_t stage = 0;
    int32_t time = 0;     ///< Milliseconds in the stage.
    bool held = false;    ///< The last stage is full: the time stays.
    bool rose = false;    ///< The charge reached `stage` this frame.
    bool growing = false; ///< The stage still fills.
};

/// `elapsed` milliseconds into `stage` of a skill used at `step`; the stage must name a grade row.
Stage Advance(const SkillProtoType& skill, SkillStep step, int32_t stage, uint32_t elapsed);

/// The share of the stage's fill, 0 to 1; a grade without a charge unit fills nothing.
float FillRatio(const SkillProtoType& skill, int32_t stage, int32_t time);
} // namespace charge
