/*
 * Holds the mini map's tables and the arithmetic on them, with no drawing and no state of its own.
 * Positions are first held to a range, then split into a tile and a pixel offset within it, from
 * which each tile's rectangle follows. For creatures, ChooseMarker turns gathered facts into a
 * sprite number or quest mark, and ClipMark fits the sprite to the visible area.
 */
#include "client/ui/minimap/MiniMapView.h"

#include "common/base/Format.h"

#include <algorithm>
#include <cmath>

namespace MiniMap
{
// The place in this table is the marker number that scripts' NPC icons and the dialog use, so
// entries must not be reordered.
const std::array<SheetRect, kMarkerCount> kMarkerSources = {{
    {123, 0, 206, 104},   {105, 0, 121, 104},   {40, 156, 78, 183},   {221, 104, 238, 171}, {188, 136, 199, 152},
    {132, 156, 139, 163}, {121, 156, 128, 163}, {143, 156, 150, 163}, {154, 156, 161, 163}, {121, 135, 139, 152},
    {143, 135, 161, 152}, {165, 135, 183, 152}, {165, 156, 172, 163}, {121, 165, 133, 177}, {133, 165, 145, 177},
    {145, 165, 157, 177}, {157, 165, 169, 177}, {169, 165, 181, 177}, {158, 120, 170, 132}, {170, 120, 182, 132},
    {182, 120, 194, 132}, {194, 120, 206, 132}, {206, 120, 218, 132}, {174, 157, 179, 162}, {206, 132, 218, 144},
    {188, 136, 199, 152}, {206, 90, 218, 102},  {119, 135, 140, 154}, {218, 90, 230, 102},  {97, 165, 109, 177},
    {109, 165, 121, 177},
}};

namespace
{
const std::array<ModeValues, 3> kModes = {{
    {90, 114, 0, {163, 139, 253, 253}, 42, 52, 128, 2, {1, 5, 87, 91}, {73, 82, 86, 95}, {73, 96, 86, 108}},
    {114, 138, 3, {141, 0, 255, 138}, 54, 66, 164, 4, {1, 5, 113, 117}, {97, 106, 110, 119}, {97, 120, 110, 133}},
    {140, 164, 3, {0, 0, 140, 164}, 66, 78, 200, 6, {1, 5, 139, 143}, {123, 132, 136, 145}, {123, 146, 136, 159}},
}};
} // namespace

float HeldCoordinate(float value)
{
    // Far beyond every zone, and small enough that offsets of it times any zoom stay within an int.
    constexpr float kFarthest = 1 << 24;
    // NaN is sorted out first, because clamp would return it and the later casts to int need a
    // real number.
    return std::isnan(value) ? 0.0f : std::clamp(value, -kFarthest, kFarthest);
}

Tile TileOf(float x, float z)
{
    // The quotient of the integer position, truncated toward zero like every position the map shows.
    return {static_cast<int>(x) / kTileUnits, static_cast<int>(z) / kTileUnits};
}

std::string TileName(Tile tile)
{
    return Format("%d_%d.dds", tile.x, tile.z);
}

std::string DetailTileName(Tile tile)
{
    return Format("%d_%d_detail.dds", tile.x, tile.z);
}

int NextSizeMode(int current, int requested)
{
    if (requested == -1)
        return (current + 1) % 3;
    if (requested == 1 || requested == 2)
        return requested;
    return 0;
}

const ModeValues& Mode(int mode)
{
    // Clamped so that an out-of-range mode cannot index past the table.
    return kModes[static_cast<size_t>(std::clamp(mode, 0, 2))];
}

PixelOffset OffsetInTile(float x, float z, Tile tile, int zoom)
{
    const double units = kTileUnits;
    // A player a quarter of the way into a tile gets 32 at a zoom of 128. The fraction is cut only
    // after scaling.
    return {static_cast<int>((x - units * tile.x) / units * zoom),
            static_cast<int>((z - units * tile.z) / units * zoom)};
}

SheetRect TileRect(int slot, PixelOffset offset, int zoom, const ModeValues& mode)
{
    const Offset tile = SlotOffset(slot);
    // With a centre of 66, an offset of 32 and a zoom of 128, the player's own tile starts at 34
    // and the next one along x at 162. All slots share one offset, so their edges meet.
    const int left = mode.centreX - offset.x + tile.dx * zoom;
    const int bottom = mode.centreY + offset.z - tile.dz * zoom;
    return {left, bottom - zoom, left + zoom, bottom};
}

bool IsSighted(int sightingLevel, uint32_t monsterId)
{
    // The levels build on each other: monster 3280 needs level 2, while 3250 is already seen at
    // level 1.
    if (sightingLevel >= 3)
        return true;
    if (sightingLevel >= 2 && monsterId >= 3101 && monsterId <= 3300)
        return true;
    return sightingLevel >= 1 && monsterId >= 3101 && monsterId <= 3250;
}

Choice ChooseMarker(const CreatureFacts& facts, int sightingLevel)
{
    switch (facts.kind)
    {
    case Kind::Player:
        // Party membership and friendship are tested before hidden, so concealment only removes
        // enemies.
        if (facts.inParty)
            return {kPartyMember};
        if (facts.relation != 0)
            return {kFriend};
        if (facts.hidden)
            return {};
        return {facts.targeted ? kTargeted : kEnemy};
    case Kind::Npc:
        if (facts.relation == 0)
            return {};
        if (!facts.hasNpcDefinition)
            return {kNeutral};
        // Sprite -1 with a quest mark tells the caller to draw the mark in place of the icon.
        if (facts.questMark == 1 || facts.questMark == 2)
            return {-1, facts.questMark};
        // An icon that the script names outside the marker sheet shows nothing.
        if (facts.npcIcon < 0 || facts.npcIcon >= kMarkerCount)
            return {};
        return {facts.npcIcon};
    case Kind::Monster:
        if (facts.relation != 0)
            return {kNeutral};
        if (facts.hidden)
            return {};
        if (facts.prototypeKind == 12)
            return {kEnemy};
        // Only this prototype kind depends on the sighting level.
        if (facts.prototypeKind == 13)
            return IsSighted(sightingLevel, facts.monsterId) ? Choice{kMonster} : Choice{};
        return {kMonster};
    case Kind::Summoned:
        // Neither hidden nor relation matters for summoned creatures.
        return {facts.partySummon ? kPartyMember : kFriend};
    case Kind::Structure:
        if (facts.relation == 2)
            return {kFriend};
        if (facts.hidden)
            return {};
        return {kMonster};
    case Kind::Siege:
        return {};
    }
    return {};
}

std::optional<Mark> ClipMark(int sprite, const SheetRect& source, int x, int y, const SheetRect& clip)
{
    // The edges are treated differently: a mark starting left of or above the area is dropped
    // whole, while one crossing the right or bottom edge is cut. At x = 135 with a right edge of
    // 139, a 12 pixel marker keeps 4.
    if (x < clip.left || y < clip.top)
        return std::nullopt;
    const int width = std::min(source.Width(), clip.right - x);
    const int height = std::min(source.Height(), clip.bottom - y);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return Mark{sprite, x, y, width, height};
}
} // namespace MiniMap
