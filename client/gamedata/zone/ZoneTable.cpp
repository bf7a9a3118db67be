/*
 * Answers from constants which map and playing field a zone number loads, at which hour its day
 * starts and which text names it. The lookups scan short tables and share no state. The tables do
 * not cover the same zones: 14, 15 and 100 can be entered but have no name, so a caller has to
 * deal with each empty answer on its own.
 */
#include "client/gamedata/zone/ZoneTable.h"

#include <utility>

namespace
{
// The zone asked for stands apart from entry.mapZone, the map it loads, since the two can differ.
struct ZoneRow
{
    int zone;
    ZoneEntry entry;
};

// Zone 6 shares the map of zone 3, zone 14 that of zone 100 (without a playing field), and 17 and 18 that of 16.
constexpr ZoneRow kZones[] = {
    {1, {1, 47313, 18492, 338671, 306341}},
    {2, {2, 31507, 31507, 378084, 378084}},
    {3, {3, 59181, 57580, 222636, 224901}},
    {4, {4, 48430, 45270, 270453, 270536}},
    {5, {5, 45000, 45000, 332583, 334642}},
    {6, {3, 59181, 57580, 222636, 224901}},
    {8, {8, 36986.602f, 40274.801f, 374361.094f, 373129.906f, 0, ZoneExtra::MineralVeins}},
    {9, {9, 63000, 63000, 378000, 378000, 1}},
    {10, {10, 31711, 31783, 188999, 188999, 0, ZoneExtra::DeathMatch}},
    {11, {11, 157471, 95403, 225030, 188457, 0, ZoneExtra::WaitingRoom}},
    {12, {12, 32500, 32500, 376940, 377423.812f}},
    {13, {13, 31711, 31783, 188999, 188999, 0, ZoneExtra::Conquest}},
    {14, {100, 0, 0, 0, 0}},
    {15, {15, 47313, 18492, 338671, 306341}},
    {16, {16, 88000, 89000, 197000, 198000, 0, ZoneExtra::CastleMusic}},
    {17, {16, 88000, 89000, 197000, 198000, 0, ZoneExtra::CastleMusic}},
    {18, {16, 88000, 89000, 197000, 198000, 0, ZoneExtra::CastleMusic}},
    {100, {100, 0, 0, 0, 0}},
};
} // namespace

std::optional<ZoneEntry> FindZoneEntry(int zone)
{
    // The caller gets a copy of the entry. Zone 7 has no row, so it ends in the empty answer.
    for (const ZoneRow& row : kZones)
        if (row.zone == zone)
            return row.entry;
    return std::nullopt;
}

int ZoneStartHour(int zone)
{
    // Numbers without a table row also get 13; nothing is looked up here.
    return zone == 100 ? 17 : 13;
}

std::optional<int> ZoneNameTextNumber(uint8_t zone)
{
    // The shores beyond the third share its name.
    constexpr std::pair<uint8_t, int> kNames[] = {
        {1, 1154},  {2, 1155},  {3, 1156},  {4, 1157},  {5, 1158},  {6, 1159},  {8, 1160},  {9, 1166},
        {10, 2325}, {11, 1163}, {12, 2734}, {13, 2326}, {16, 1156}, {17, 1156}, {18, 1156},
    };
    for (const auto& [number, text] : kNames)
        if (number == zone)
            return text;
    return std::nullopt;
}
