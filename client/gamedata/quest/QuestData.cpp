/*
 * Decides whether a character may take a quest, testing nation, class, quests already taken,
 * prerequisite and then level or fame, so that the first test to fail names the reason.
 */
#include "client/gamedata/quest/QuestData.h"

#include <algorithm>

namespace
{
/// A character this far below a quest's levels is not even told what they are.
constexpr uint32_t kFarLevelGap = 10;

bool AdmitsNation(uint32_t digits, uint32_t nation)
{
    // The test comes before the division, so a lone 0 is examined once and admits everyone; 13
    // admits nations 3 and 1.
    do
    {
        if (digits % 10 == 0 || digits % 10 == nation)
            return true;
        digits /= 10;
    } while (digits != 0);
    return false;
}

bool Contains(std::span<const uint16_t> quests, uint32_t id)
{
    return std::ranges::find(quests, id) != quests.end();
}
} // namespace

const QuestPhase* CQuestData::FindPhase(uint32_t number) const
{
    const auto found = std::ranges::find(phases, number, &QuestPhase::number);
    return found != phases.end() ? &*found : nullptr;
}

QuestAvailability CQuestData::CheckAvailability(const QuestCandidate& candidate) const
{
    using enum QuestAvailability;
    if (!AdmitsNation(nationDigits, candidate.nation))
        return WrongNation;
    if (!IsClassInMask(classMask, candidate.classId))
        return WrongClass;
    if (Contains(candidate.completed, id) || Contains(candidate.running, id))
        return AlreadyTaken;
    if (prerequisite != 0 && !Contains(candidate.completed, prerequisite))
        return PrerequisiteMissing;

    // A range counts if both its ends are set, and a level range settles the answer before fame is
    // looked at.
    if (minLevel != 0 && maxLevel != 0)
    {
        if (candidate.level > maxLevel)
            return LevelTooHigh;
        // With a minimum of 30, level 21 is 9 short and gives LevelTooLow; level 20 is 10 short
        // and gives LevelFarTooLow.
        if (candidate.level < minLevel)
            return minLevel - candidate.level < kFarLevelGap ? LevelTooLow : LevelFarTooLow;
        return Available;
    }
    if (minFame != 0 && maxFame != 0)
        return candidate.fame < minFame ? FameTooLow : candidate.fame > maxFame ? FameTooHigh : Available;
    return LevelTooLow;
}
