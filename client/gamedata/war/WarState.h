#pragma once

#include "client/net/protocol/WarPackets.h"
#include "common/base/SingleInstance.h"

#include <optional>

/// What the server last said about one kind of war, or about a quest rotation.
struct WarSchedule
{
    uint8_t state = 0;
    uint32_t id = 0;
    uint32_t value = 0; ///< For the first two kinds of war, the milliseconds left.

    /// Takes on a record that is present, in a notice of a kind that carries schedules. Returns whether it did.
    bool Update(uint8_t noticeKind, const WarRecord& record);
    bool operator==(const WarSchedule&) const = default;
};

constexpr bool IsWarStateSiege(uint8_t state)
{
    return state == 5 || state == 6;
}

constexpr bool IsWarStateReady(uint8_t state)
{
    return state == 2 || state == 3;
}

/// The five kinds of war. It outlasts changes of zone.
class CWarState : public CSingleInstance<CWarState>
{
public:
    void Update(uint8_t noticeKind, const std::array<WarRecord, kWarKindCount>& records);
    // Of kinds 0 and 1, in milliseconds.
    void CountDownA(float elapsed) { CountDown(m_wars[0], elapsed); }
    void CountDownB(float elapsed) { CountDown(m_wars[1], elapsed); }

    const std::array<WarSchedule, kWarKindCount>& GetWars() const { return m_wars; }
    bool IsWarTime() const { return IsWarStateOn(m_wars[0].state); }
    bool IsKind1Running() const { return IsWarStateOn(m_wars[1].state); }
    bool IsSiegeTime() const { return IsWarStateSiege(m_wars[1].state); }
    bool IsKind2Active() const { return IsWarStateReady(m_wars[2].state); }
    static constexpr bool IsWarStateOn(uint8_t state) { return state == 3 || state == 4; }

    /// When the war messages of each slot (nation 1, then the others) last made a chat line.
    std::array<std::optional<uint32_t>, 2> messageLineTimes{};

private:
    static void CountDown(WarSchedule& war, float elapsed);

    std::array<WarSchedule, kWarKindCount> m_wars{};
};
