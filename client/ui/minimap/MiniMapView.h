#pragma once

// The mini map's geometry and choices, apart from drawing: which world tile a position lies in, where each of the
// nine tiles goes in the window, which mark a creature gets, and how a mark is cut at the map's edge.

#include "client/engine/world/format/WorldGrid.h"
#include "client/gui/format/InterfaceSheets.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace MiniMap
{
/// World units along one side of a tile: a tile covers one sector of the world.
constexpr int kTileUnits = kSectorSize;
constexpr int kTileSlots = 9;
constexpr int kStartZoom = 256;
constexpr int kMinZoom = 128;
constexpr int kMaxZoom = 512;
constexpr int kZoomStep = 20;
constexpr int kMarkerCount = 31;
constexpr int kMarkerInset = 4;
constexpr size_t kMaxQuestMarks = 32;

/// Marker sprites of the window itself.
enum Marker : int
{
    kArrow = 4,
    kFriend = 5,
    kNeutral = 6,
    kMonster = 7,
    kPartyMember = 8,
    kTargeted = 12,
    kEnemy = 23,
    kQuestAvailable = 29,
    kQuestRunning = 30,
};

/// The source rectangles of the 31 markers in the marker texture.
extern const std::array<SheetRect, kMarkerCount> kMarkerSources;

struct Tile
{
    int x = 0;
    int z = 0;
    bool operator==(const Tile&) const = default;
};

struct Offset
{
    int dx = 0;
    int dz = 0;
};

/// The order in which the slots are loaded and drawn: the player's own tile first.
constexpr std::array<int, kTileSlots> kSlotOrder = {4, 0, 1, 2, 3, 5, 6, 7, 8};

/// The tile offset of a slot: slot = (1 - dz) * 3 + (dx + 1).
constexpr Offset SlotOffset(int slot)
{
    return {slot % 3 - 1, 1 - slot / 3};
}

/// A world coordinate as the map works with it: one of any size is held at a far edge, beyond every zone, and one
/// that is no number is 0.
float HeldCoordinate(float value);

/// The tile of a world position, each quotient truncated toward zero.
Tile TileOf(float x, float z);

/// "%d_%d.dds" and "%d_%d_detail.dds" of a tile.
std::string TileName(Tile tile);
std::string DetailTileName(Tile tile);

struct ModeValues
{
    int width;
    int height;
    /// The interface image and rectangle of the background.
    int backgroundImage;
    SheetRect background;
    /// Map centre, window-relative.
    int centreX;
    int centreY;
    /// Mask size and vertical mask offset.
    int maskSize;
    int maskOffset;
    /// Marks are cut at this rectangle, window-relative.
    SheetRect clip;
    /// Zoom-in and zoom-out rectangles, window-relative, edges included.
    SheetRect zoomIn;
    SheetRect zoomOut;
};

/// -1 advances 0 -> 1 -> 2 -> 0; 1 and 2 stay; anything else is 0.
int NextSizeMode(int current, int requested);
const ModeValues& Mode(int mode);

/// The player's offset inside its tile, in pixels at the zoom.
struct PixelOffset
{
    int x;
    int z;
};
PixelOffset OffsetInTile(float x, float z, Tile tile, int zoom);

/// The window-relative rectangle that a slot's tile covers (left, top, right, bottom).
SheetRect TileRect(int slot, PixelOffset offset, int zoom, const ModeValues& mode);

/// The kinds of creature that the map tells apart.
enum class Kind
{
    Player,
    Npc,
    Monster,
    Summoned,
    Structure,
    Siege,
};

/// What the map knows of one creature when it chooses its mark.
struct CreatureFacts
{
    Kind kind = Kind::Player;
    /// 0 hostile.
    int relation = 1;
    bool inParty = false;
    /// Status effect 11: hidden.
    bool hidden = false;
    bool targeted = false;
    /// The monster prototype's kind, -1 without one.
    int prototypeKind = -1;
    uint32_t monsterId = 0;
    /// The player's own summoned creature, or one whose summoner is in the party.
    bool partySummon = false;
    bool hasNpcDefinition = false;
    /// The NPC's own icon, as its script names it.
    int npcIcon = 0;
    /// 0 none, 1 quest available, 2 quest in progress.
    int questMark = 0;
};

/// The monster of prototype kind 13 shows under the sighting level.
bool IsSighted(int sightingLevel, uint32_t monsterId);

/// The choice for one creature: a marker sprite, a quest mark, or nothing.
struct Choice
{
    /// -1 for none.
    int sprite = -1;
    /// 1 or 2 when the NPC shows a quest mark in place of its icon.
    int questMark = 0;
};
Choice ChooseMarker(const CreatureFacts& facts, int sightingLevel);

/// A marker sprite placed on the screen, cut to the map.
struct Mark
{
    int sprite;
    int x;
    int y;
    int width;
    int height;
};

/// Places a sprite of the given source at (x, y) and cuts it at the clip rectangle (screen pixels); empty when its
/// corner lies left of or above the rectangle, or when nothing of it is left.
std::optional<Mark> ClipMark(int sprite, const SheetRect& source, int x, int y, const SheetRect& clip);

struct QuestMark
{
    int mark;
    int x;
    int y;
};
} // namespace MiniMap
