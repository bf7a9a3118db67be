#pragma once

#include "client/gamedata/war/WarState.h"

// Two bands of quest identifiers are offered five at a time, in rotation.
constexpr uint32_t kRotationBandA = 0xE00;
constexpr uint32_t kRotationBandB = 0xF00;
/// How many identifiers a band holds, from its first.
constexpr uint32_t kRotationBandSize = 0x100;
constexpr uint32_t kQuestsPerRotation = 5;

constexpr bool IsInRotation(uint32_t questId, uint32_t band, uint32_t rotation)
{
    return questId >= band && (questId - band) / kQuestsPerRotation + 1 == rotation;
}

/// Picks the quests of one band that are on offer. There is one for each band.
class CQuestRotation
{
public:
    void Update(uint8_t noticeKind, const WarRecord& record) { m_schedule.Update(noticeKind, record); }

    /// 0 offers nothing.
    uint32_t GetCurrentValue() const { return m_schedule.state; }
    const WarSchedule& GetSchedule() const { return m_schedule; }
    bool IsOfferedA(uint32_t questId) const { return IsInRotation(questId, kRotationBandA, GetCurrentValue()); }
    bool IsOfferedB(uint32_t questId) const { return IsInRotation(questId, kRotationBandB, GetCurrentValue()); }

private:
    WarSchedule m_schedule;
};

inline CQuestRotation& GetQuestRotationA()
{
    static CQuestRotation rotation;
    return rotation;
}

inline CQuestRotation& GetQuestRotationB()
{
    static CQuestRotation rotation;
    return rotation;
}
