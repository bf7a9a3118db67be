/*
 * Spreads the war records of a server notice over one schedule per kind, and lets the first two
 * kinds hold a time in milliseconds that counts down and stops at 0.
 */
#include "client/gamedata/war/WarState.h"

#include <algorithm>

namespace
{
constexpr size_t kCountedDownKinds = 2;

uint32_t ToMilliseconds(double time)
{
    // The limits apply before the cast, because converting a negative or too large double to an
    // unsigned integer is undefined.
    return time > 0 ? static_cast<uint32_t>(std::min<double>(time, UINT32_MAX)) : 0;
}
} // namespace

bool WarSchedule::Update(uint8_t noticeKind, const WarRecord& record)
{
    const bool applies = record.present && (noticeKind == 1 || noticeKind == 2 || noticeKind == 4);
    if (applies)
        *this = {record.state, record.id, record.seconds};
    return applies;
}

void CWarState::Update(uint8_t noticeKind, const std::array<WarRecord, kWarKindCount>& records)
{
    for (size_t kind = 0; kind < kWarKindCount; ++kind)
    {
        // Update has just stored plain seconds; kinds 0 and 1 replace them, so 90 becomes 90000.
        if (m_wars[kind].Update(noticeKind, records[kind]) && kind < kCountedDownKinds)
            m_wars[kind].value = ToMilliseconds(records[kind].seconds * 1000.0);
    }
}

void CWarState::CountDown(WarSchedule& war, float elapsed)
{
    // A double holds every 32-bit count exactly, which a float does not.
    war.value = ToMilliseconds(static_cast<double>(war.value) - elapsed);
}
