/*
 * Turns named 32-bit values into a complete window layout and turns the state of the live windows
 * back into such values. Reading settles the screen size first, because each stored position is
 * checked against it and most defaults are measured from its right or bottom edge; the letterbox
 * is computed last from the same size. Storage is reached only through the reader and writer
 * passed in, and no state is kept between calls. Writing leaves "Width" and "Height" alone.
 */
#include "client/scene/game/GameSceneLayout.h"

#include <algorithm>

namespace
{
// A stored screen size outside this range would size the letterbox pictures absurdly; it counts as absent.
constexpr uint32_t kMinScreenWidth = 640;
constexpr uint32_t kMinScreenHeight = 480;
constexpr uint32_t kMaxScreenSide = 4096;
constexpr int kMinBarHeight = 60;

using Point = GameSceneLayout::Point;

// Both halves come out as 0 to 65535, so ReadPoint needs no test for negatives: an x of -1 packs
// to 0xFFFF and returns as 65535, beyond the right edge.
Point Unpack(uint32_t value)
{
    return {static_cast<int>(value & 0xFFFF), static_cast<int>(value >> 16)};
}

/// The stored position when it lies on the screen.
std::optional<Point> ReadPoint(const LayoutValueReader& read, std::string_view name, const GameSceneLayout& layout)
{
    const auto value = read(name);
    if (!value)
        return std::nullopt;
    const Point point = Unpack(*value);
    // Only the top left corner is tested; a window may still reach past the right or bottom edge.
    if (point.x >= layout.screenWidth || point.y >= layout.screenHeight)
        return std::nullopt;
    return point;
}

int DefaultChatX(int chatType, int width)
{
    return chatType == 0 || chatType == 2 ? width - 319 : width - 563;
}
} // namespace

GameSceneLayout ReadGameSceneLayout(const LayoutValueReader& read, LayoutScreen unstored)
{
    GameSceneLayout layout;

    const auto vertical = read("Vertical");
    if (vertical)
    {
        // The low half is the button bar, the high half the quick slot: 0x00010000 turns only the
        // quick slot vertical.
        layout.buttonBarVertical = (*vertical & 0xFFFF) == 1;
        layout.quickSlotVertical = (*vertical >> 16) == 1;
    }

    const auto width = read("Width");
    if (width && *width >= kMinScreenWidth && *width <= kMaxScreenSide)
        layout.screenWidth = static_cast<int>(*width);
    else
    {
        // Without a usable width the stored orientations are dropped too. Height is judged
        // separately and leaves them alone.
        layout.screenWidth = unstored.width;
        layout.buttonBarVertical = false;
        layout.quickSlotVertical = false;
    }
    const auto height = read("Height");
    layout.screenHeight = height && *height >= kMinScreenHeight && *height <= kMaxScreenSide ? static_cast<int>(*height)
                                                                                             : unstored.height;
    const int w = layout.screenWidth;
    const int h = layout.screenHeight;

    if (const auto point = ReadPoint(read, "DlgControl", layout))
        layout.buttonBar = *point;
    else
    {
        layout.buttonBar = {w - 245, h - 41};
        // The default place goes with the horizontal bar, so a stored vertical flag must not
        // survive it.
        layout.buttonBarVertical = false;
    }

    layout.siegeTime = ReadPoint(read, "SiegeTime", layout).value_or(DefaultSiegeTimePlace(w));

    if (const auto point = ReadPoint(read, "QuickSlot", layout))
        layout.quickSlot = *point;
    else
    {
        layout.quickSlot = {w - 563, h - 41};
        layout.quickSlotVertical = false;
    }

    layout.status = ReadPoint(read, "Status", layout).value_or(Point{0, 0});

    if (const auto point = ReadPoint(read, "Map", layout))
    {
        layout.miniMap = *point;
        // The stored type counts only together with a usable position.
        layout.miniMapType = static_cast<int>(read("MapType").value_or(1));
    }
    else
    {
        layout.miniMap = {w - 140, 0};
        layout.miniMapType = 1;
    }

    layout.enchant = ReadPoint(read, "Enchant", layout).value_or(Point{240, 0});

    // A chat type outside the four layouts falls back to the default one, so that the chat window always has a place.
    const auto chatType = read("ChatDlgType");
    // Settled before the position, since the default x depends on it: on a width of 1024, type 1
    // gives 461 and type 2 gives 705.
    layout.chatType = chatType && *chatType <= 3 ? static_cast<int>(*chatType) : 1;
    if (const auto point = ReadPoint(read, "Chat", layout))
        layout.chat = *point;
    else
        layout.chat = {DefaultChatX(layout.chatType, w), h - 163};

    layout.statusExtension = static_cast<int>(read("StatusDlgExLv").value_or(0));
    layout.visibleMask = static_cast<int>(read("VisibleFlag").value_or(GameSceneLayout::kAllVisible));

    ComputeLetterbox(layout);
    return layout;
}

Point DefaultSiegeTimePlace(int screenWidth)
{
    return {screenWidth - 256, 130};
}

Point KeepOnScreen(const LayoutBox& box, LayoutScreen screen)
{
    // The outer max must come last: a window 1200 wide on a 1024 screen gives min(x, -176), which
    // max lifts to 0.
    return {std::max(0, std::min(box.at.x, screen.width - box.width)),
            std::max(0, std::min(box.at.y, screen.height - box.height))};
}

Point ClearOfMiniMap(const LayoutBox& box, const LayoutBox& miniMap, LayoutScreen screen)
{
    if (!box.Overlaps(miniMap))
        return box.at;
    // Overlaps is strict, so a window whose top equals the map's bottom no longer overlaps it.
    if (miniMap.Bottom() + box.height <= screen.height)
        return {box.at.x, miniMap.Bottom()};
    return box.at;
}

void ComputeLetterbox(GameSceneLayout& layout)
{
    const auto w = static_cast<unsigned>(layout.screenWidth);
    const auto h = static_cast<unsigned>(layout.screenHeight);
    // Doubles let the difference go negative on wide screens, where unsigned arithmetic would
    // wrap. 1024x768 gives 99.6, cut to 99, with the bottom bar at 669; 1920x1080 gives 6, raised
    // to 60.
    const double bar = (static_cast<double>(h) - static_cast<double>(w) * static_cast<double>(0.5555556f)) * 0.5;
    const int barHeight = static_cast<int>(bar);
    if (barHeight < kMinBarHeight)
    {
        layout.barHeight = kMinBarHeight;
        layout.bottomBarTop = layout.screenHeight - kMinBarHeight;
        return;
    }
    layout.barHeight = barHeight;
    layout.bottomBarTop = layout.screenHeight - barHeight;
}

void WriteGameSceneLayout(const GameSceneWindowsState& windows, const LayoutValueWriter& write)
{
    // Starts full and only loses bits, so a window that does not exist counts as shown. With
    // status and mini map hidden, 31 becomes 25.
    int mask = GameSceneLayout::kAllVisible;
    const auto save = [&](const std::optional<GameSceneWindowsState::Window>& window, std::string_view name, int bit) {
        if (!window)
            return;
        write(name, PackLayoutPoint(window->position.x, window->position.y));
        if (bit && !window->visible)
            mask &= ~bit;
    };

    save(windows.buttonBar, "DlgControl", 0);
    save(windows.quickSlot, "QuickSlot", GameSceneLayout::kQuickSlotVisible);
    save(windows.status, "Status", GameSceneLayout::kStatusVisible);
    save(windows.siegeTime, "SiegeTime", GameSceneLayout::kSiegeTimeVisible);
    save(windows.miniMap, "Map", GameSceneLayout::kMiniMapVisible);
    if (windows.miniMap)
        write("MapType", static_cast<uint32_t>(windows.miniMapType));
    save(windows.enchant, "Enchant", GameSceneLayout::kEnchantVisible);
    save(windows.chat, "Chat", 0);
    // One value holds both flags, so it is written only when both are known.
    if (windows.buttonBar && windows.quickSlot)
        write("Vertical", (windows.quickSlotVertical ? 1u : 0u) << 16 | (windows.buttonBarVertical ? 1u : 0u));
    if (windows.chat)
        write("ChatDlgType", static_cast<uint32_t>(windows.chatType));
    if (windows.status)
        write("StatusDlgExLv", static_cast<uint32_t>(windows.statusExtension));
    // Must follow every save call, since those clear the bits.
    if (windows.buttonBar)
        write("VisibleFlag", static_cast<uint32_t>(mask));
}
