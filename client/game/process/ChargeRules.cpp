/*
 * Decides how far a charged skill has come from the milliseconds spent in its stage, and turns
 * that time into a gauge share.
 */
#include "client/game/process/ChargeRules.h"

#include "client/gamedata/tables/SkillProtoType.h"

#include <algorithm>

namespace charge
{
Stage Advance(const SkillProtoType& skill, SkillStep step, int32_t stage, uint32_t elapsed)
{
    Stage result{.stage = stage, .time = static_cast<int32_t>(elapsed)};
    const int32_t grade = step.grade;
    // With a unit of 100 ms and six levels a grade, a lower stage is full at 600; the last stage
    // at level 3 is full at 300.
    const int64_t multiplier = stage == grade ? step.level : stage < grade ? kLevelsPerGrade : 0;
    const int64_t unit = skill.Grade(stage).chargeStep;
    const int64_t full = multiplier * unit;
    if (static_cast<int64_t>(elapsed) <= full)
    {
        result.growing = true;
        return result;
    }
    if (stage >= grade)
    {
        result.time = static_cast<int32_t>(full);
        result.held = true;
        return result;
    }
    const SkillGradeInfo& next = skill.Grade(stage + 1);
    // A stage delay of 200 then lets the stage rise only past 800 ms; until then no flag is set.
    if (static_cast<int64_t>(elapsed) > next.stageDelay + kLevelsPerGrade * unit)
    {
        result.stage = stage + 1;
        result.time = 0;
        result.rose = true;
    }
    return result;
}

float FillRatio(const SkillProtoType& skill, int32_t stage, int32_t time)
{
    const int32_t unit = skill.Grade(stage).chargeStep;
    if (unit == 0)
        return 0;
    // Divides by a whole grade even in the last stage, so level 3 of six holds at 0.5.
    return static_cast<float>(time) / static_cast<float>(kLevelsPerGrade * unit);
}
} // namespace charge
