#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

/// Where the head-up windows of the world stand, and which of them the player left open. The values live under the
/// client's registry key, each position packed as x | y << 16; a position is usable only on a screen of the stored
/// "Width" and "Height".
struct GameSceneLayout
{
    struct Point
    {
        int x = 0;
        int y = 0;
        bool operator==(const Point&) const = default;
    };

    /// Bits of the open-window mask ("VisibleFlag").
    enum VisibleBit : int
    {
        kQuickSlotVisible = 1,
        kStatusVisible = 2,
        kMiniMapVisible = 4,
        kEnchantVisible = 8,
        kSiegeTimeVisible = 16,
        kAllVisible = 31,
    };

    int screenWidth = 1024;
    int screenHeight = 768;
    Point buttonBar;
    Point quickSlot;
    Point status;
    int statusExtension = 0;
    Point enchant;
    Point miniMap;
    int miniMapType = 1;
    Point chat;
    Point siegeTime;
    int chatType = 1;
    int visibleMask = kAllVisible;
    bool buttonBarVertical = false;
    bool quickSlotVertical = false;

    /// The letterbox of the interface-hidden mode: the height of each bar and the row where the bottom one starts.
    int barHeight = 60;
    int bottomBarTop = 0;

    bool operator==(const GameSceneLayout&) const = default;
};

/// Reads one DWORD value by name; nothing when it is missing or unreadable.
using LayoutValueReader = std::function<std::optional<uint32_t>(std::string_view name)>;
/// Writes one DWORD value by name; a failed write is ignored.
using LayoutValueWriter = std::function<void(std::string_view name, uint32_t value)>;

/// The screen that the defaults are for when no size is stored: the one the client shows.
struct LayoutScreen
{
    int width = 1024;
    int height = 768;
};

/// The layout from the stored values, with the default of each window where its value is missing or off the screen.
GameSceneLayout ReadGameSceneLayout(const LayoutValueReader& read, LayoutScreen unstored = {});

/// Where the siege-time window stands on a screen of that width when no place is kept for it.
GameSceneLayout::Point DefaultSiegeTimePlace(int screenWidth);

/// A window's rectangle on the screen.
struct LayoutBox
{
    GameSceneLayout::Point at;
    int width = 0;
    int height = 0;

    int Right() const { return at.x + width; }
    int Bottom() const { return at.y + height; }
    bool Overlaps(const LayoutBox& other) const
    {
        return at.x < other.Right() && other.at.x < Right() && at.y < other.Bottom() && other.at.y < Bottom();
    }
};

/// The place nearest to the box's own where all of the window lies on the screen; a window larger than the screen
/// keeps its top left corner on it.
GameSceneLayout::Point KeepOnScreen(const LayoutBox& box, LayoutScreen screen);

/// Where a window that opens at the box stands clear of the mini map: at its own place when the two do not overlap or
/// when the window does not fit below the map, else just below the map.
GameSceneLayout::Point ClearOfMiniMap(const LayoutBox& box, const LayoutBox& miniMap, LayoutScreen screen);

/// The letterbox bars for a screen: the part of it that a picture of 16:9 leaves free, at least 60 pixels a bar.
void ComputeLetterbox(GameSceneLayout& layout);

inline uint32_t PackLayoutPoint(int x, int y)
{
    return (static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) & 0xFFFF) << 16;
}

/// What the windows show when the layout is saved; a window that does not exist is left out.
struct GameSceneWindowsState
{
    struct Window
    {
        GameSceneLayout::Point position;
        bool visible = false;
    };

    std::optional<Window> buttonBar;
    std::optional<Window> quickSlot;
    std::optional<Window> status;
    std::optional<Window> siegeTime;
    std::optional<Window> miniMap;
    std::optional<Window> enchant;
    std::optional<Window> chat;
    bool buttonBarVertical = false;
    bool quickSlotVertical = false;
    int miniMapType = 1;
    int chatType = 1;
    int statusExtension = 0;
};

/// Writes the places and the open-window mask, which comes from the windows' visibility at this moment.
void WriteGameSceneLayout(const GameSceneWindowsState& windows, const LayoutValueWriter& write);
