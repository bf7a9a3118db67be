// The head-up windows, the chat, the party window and the quick-slot bar cut pictures from the main sheet, and the
// standard controls, the maps, the option, respawn and character windows from the control sheet. The sample art paints
// each at its rectangle: two rectangles that meet would paint one picture over the other.

#include "client/gui/format/ControlSheet.h"
#include "client/ui/character/CharacterArt.h"
#include "client/ui/chat/ChatArt.h"
#include "client/ui/community/PartyArt.h"
#include "client/ui/hud/HudArt.h"
#include "client/ui/largemap/LargeMapArt.h"
#include "client/ui/minimap/MiniMapArt.h"
#include "client/ui/minimap/MiniMapView.h"
#include "client/ui/option/OptionArt.h"
#include "client/ui/quickslot/QuickSlotArt.h"
#include "client/ui/respawn/RespawnArt.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// A rectangle cut from a sheet, with a label that serves only the failure message; several pieces
// may carry the same one.
struct Piece
{
    std::string owner;
    SheetRect rect;
};

// Adds the distinct rectangles of one control. Repeats are dropped within a single call only: a
// button whose hover and pressed states share a picture adds it once, but two controls using the
// same rectangle add it twice and are reported as overlapping.
void AddStates(std::vector<Piece>& pieces, const std::string& owner, const HudArt::StateRects& rects)
{
    // A state that repeats another's picture is cut from the same place.
    std::set<std::tuple<int, int, int, int>> seen;
    // The insert reports true only for a rectangle not seen before, so the first of each is kept,
    // in the order of the states.
    for (const SheetRect& rect : rects)
        if (seen.insert({rect.left, rect.top, rect.right, rect.bottom}).second)
            pieces.push_back({owner, rect});
}

// Right and bottom are exclusive, so neighbours that only touch do not meet: a piece ending at 16
// and one starting at 16 share no pixel.
bool Meet(const SheetRect& a, const SheetRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Compares each pair once, by starting the inner loop just after the outer. Failures do not stop
// the loops, so one run lists every clash on the sheet.
void ExpectApart(const std::vector<Piece>& pieces)
{
    for (size_t first = 0; first < pieces.size(); ++first)
    {
        const SheetRect& a = pieces[first].rect;
        // The sheet is taken as 256 pixels square. A right or bottom of 256 is allowed, being one
        // past the last pixel, 255.
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= 256 && a.bottom <= 256) << pieces[first].owner;
        for (size_t second = first + 1; second < pieces.size(); ++second)
            EXPECT_FALSE(Meet(a, pieces[second].rect))
                << pieces[first].owner << " (" << a.left << ", " << a.top << ") and " << pieces[second].owner << " ("
                << pieces[second].rect.left << ", " << pieces[second].rect.top << ")";
    }
}

TEST(SheetPictures, NoTwoPicturesOfTheMainSheetShareAPixel)
{
    // Rectangles can only clash if they are cut from the same sheet. Should one of these pictures
    // move to another, the build stops here instead of the test comparing unrelated coordinates.
    static_assert(ChatArt::kButtonSheet == HudArt::kMainSheet && PartyArt::kButtonSheet == HudArt::kMainSheet &&
                  QuickSlotArt::kHorizontalSheet == HudArt::kMainSheet);
    // The same condition for the mini map, checked when the test runs; without it the background's
    // rectangle would mean nothing in this list.
    ASSERT_EQ(MiniMap::Mode(0).backgroundImage, HudArt::kMainSheet);

    // Pictures without separate states go in directly. The controls that have several follow
    // through AddStates.
    std::vector<Piece> pieces = {
        {"status bar", HudArt::kStatusLeft},    {"status bar", HudArt::kStatusRight},
        {"button bar", HudArt::kBarHorizontal}, {"mini map", MiniMap::Mode(0).background},
        {"quick slots", QuickSlotArt::kCell},   {"quick slots", QuickSlotArt::kEndCap},
        {"quick slots", QuickSlotArt::kDigits},
    };
    for (int button = 0; button < HudArt::kBarButtonCount; ++button)
        AddStates(pieces, "bar button " + std::to_string(button), HudArt::HorizontalButtonRects(button));
    AddStates(pieces, "layout toggle", HudArt::kLayoutToggleRects);
    AddStates(pieces, "chat collapse", ChatArt::kCollapseRects);
    AddStates(pieces, "close", kCloseButtonRects);
    AddStates(pieces, "zoom in", MiniMapArt::kZoomInRects);
    AddStates(pieces, "zoom out", MiniMapArt::kZoomOutRects);
    // The party button keeps its states as four separate constants, so they are gathered into a
    // set here.
    AddStates(pieces, "party button",
              {PartyArt::kButtonNormal, PartyArt::kButtonPressed, PartyArt::kButtonHover, PartyArt::kButtonDisabled});
    ExpectApart(pieces);
}

TEST(SheetPictures, NoTwoPicturesOfTheControlSheetShareAPixel)
{
    // As with the main sheet, the comparison holds only while these all name the control sheet.
    static_assert(ChatArt::kLayoutButtonSheet == kControlSheet && HudArt::kCompoSheet == kControlSheet &&
                  OptionArt::kSheet == kControlSheet && LargeMapArt::kCompoSheet == kControlSheet &&
                  RespawnArt::kSheet == kControlSheet);

    // The frame's top, middle strip and bottom are one picture, cut in three; window titles cut it again.
    std::vector<Piece> pieces = {
        {"frame", {0, 0, 256, kFrameBottomRect.bottom}},
        {"scroll thumb", kScrollThumbRect},
        {"suited mark", kSuitedMarkRect},
        {"class marker", CharacterArt::kClassMarkerRect},
        {"gauge bar", OptionArt::kGaugeBar},
        {"respawn wait bar", RespawnArt::kWaitBar},
        {"respawn point", LargeMapArt::kRespawnPointButton},
        {"second nation's choice", LargeMapArt::kSecondNationButton},
    };
    // Pushed directly, without AddStates, so two equal choice pictures would count as an overlap.
    for (const SheetRect& picture : LargeMapArt::kChoicePictures)
        pieces.push_back({"choice picture", picture});
    AddStates(pieces, "scroll up", kScrollUpRects);
    AddStates(pieces, "scroll down", kScrollDownRects);
    // Picked by index, so reordering kCheckBoxRects changes which pictures are compared.
    AddStates(pieces, "check box", {kCheckBoxRects[0], kCheckBoxRects[1], kCheckBoxRects[4], kCheckBoxRects[5]});
    AddStates(pieces, "candidates left", kCandidateLeftRects);
    AddStates(pieces, "candidates right", kCandidateRightRects);
    AddStates(pieces, "plus", kPlusRects);
    AddStates(pieces, "minus", kMinusRects);
    // Each width class has its own four tab pictures, states 0 to 3. TabRect's result is
    // dereferenced unchecked, so every class in kTabRows must have a rectangle for all four.
    for (const TabRow& row : kTabRows)
        AddStates(pieces, "tab class " + std::to_string(row.widthClass),
                  {*TabRect(row.widthClass, 0), *TabRect(row.widthClass, 1), *TabRect(row.widthClass, 2),
                   *TabRect(row.widthClass, 3)});
    AddStates(pieces, "chat layout", ChatArt::kLayoutRects);
    AddStates(pieces, "mini map size", MiniMapArt::kSizeButtonRects);
    AddStates(pieces, "level lower", OptionArt::kLowerRects);
    AddStates(pieces, "level raise", OptionArt::kRaiseRects);
    AddStates(pieces, "attribute raise", CharacterArt::kRaiseButtonRects);
    // Runs once everything is gathered, since a picture is compared only with those in the same
    // list. A new picture on this sheet has to be added above to be covered.
    ExpectApart(pieces);
}
} // namespace
