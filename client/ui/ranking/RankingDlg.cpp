/*
 * Builds and paints the ranking window and keeps the rows last stored for each class filter.
 * Choosing a class or clicking a page button only sends a request through Request; the list stays
 * as it is until SetEntries stores a page of rows and ShowEntries draws them. The two must run in
 * that order, because ShowEntries numbers its rows from the page that SetEntries sets. Combo
 * items, class filters and slots in m_pages are three different numberings, and ClassesOf,
 * FilterOfItem and FilterIndex convert between them.
 */
#include "client/ui/ranking/RankingDlg.h"

#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIComboBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/WindowLayout.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CommunityPackets.h"
#include "common/base/Format.h"

#include <algorithm>

namespace
{
using Control = CRankingDlg::Control;

// The window constructed last, or null; it is not owned here.
CRankingDlg* g_rankingDlg = nullptr;

constexpr int kAllClassesText = 2227;
constexpr int kNoRankingText = 2236;
constexpr uint32_t kItemColour = 0xFF00FFFF;

constexpr GUISize kSize = {322, 413};
constexpr int kTitleHeight = 15;

/// The value column gives up 24 pixels of its width, so that the last column ends before the widest of the list's
/// scroll parts, the arrows, begins.
constexpr int kColumnWidths[] = {38, 73, 93, 54, 17};

ControlLayout PageButton(Control id, GUIPoint at, const StateRects& rects)
{
    ControlLayout line = PictureButton(id, at);
    return line.Images(kPageButtonSheet, rects[0], rects[1], rects[2], rects[3]);
}

// The two labels with kNoText get their text in Update, which finds them by their ids. A full page
// of 18 rows, each 18 pixels high, needs 324 pixels, more than the list's 264, so the list has to
// scroll.
const ControlLayout kControls[] = {
    Label({9, 18}, 1943),
    Label({9, 47}, 2011),
    ComboBox(Control::Classes, {61, 46}, {72, 15}),
    Label({147, 47}, 2237),
    Label({211, 47}, ControlLayout::kNoText, Control::ServerGroup),
    Label({190, 70}, 2238),
    Label({255, 70}, ControlLayout::kNoText, Control::RankingValue),
    Label({15, 94}, 2013),
    Label({60, 94}, 1141),
    Label({153, 94}, 1144),
    Label({234, 94}, 2239),
    Label({287, 94}, 192),
    ListView(Control::List, {13, 113}, {292, 264}, 5).RowHeight(18),
    PageButton(Control::Previous, {287, 387}, kPreviousPageRects),
    PageButton(Control::Next, {302, 387}, kNextPageRects),
};

// The classes that one race can filter by: a run of consecutive class ids whose names are
// consecutive texts in the same order.
struct RaceClasses
{
    int firstText;
    uint8_t firstClass;
    int count;
    // Height of the frame painted behind the open combo list. It has to fit the image of 148 rows
    // made in the constructor.
    int listHeight;
};

// Race 0 has classes 5 to 12 with texts 455 to 462, race 1 has classes 19 to 24 with texts 469 to
// 474. Another race has no classes, which leaves the combo box empty.
std::optional<RaceClasses> ClassesOf(int32_t race)
{
    if (race == 0)
        return RaceClasses{455, 5, 8, 147};
    if (race == 1)
        return RaceClasses{469, 19, 6, 116};
    return std::nullopt;
}

// The filters have gaps, so a filter's slot in m_pages is its position in kFilters: filter 12 has
// slot 8 and filter 19 has slot 9.
std::optional<size_t> FilterIndex(uint8_t filter)
{
    const auto found = std::ranges::find(CRankingDlg::kFilters, filter);
    if (found == CRankingDlg::kFilters.end())
        return std::nullopt;
    return static_cast<size_t>(found - CRankingDlg::kFilters.begin());
}

/// The frame's pieces are 256 wide: the window joins the left and the right half of each.
void BlitWide(CGUIImage& image, const SheetRect& piece, int y)
{
    const int half = image.GetWidth() / 2;
    const CGUIImage& sheet = GetImageList().GetImage(kControlSheet);
    image.Blit({piece.left, piece.top, piece.left + half, piece.bottom}, 0, y, sheet);
    // The right half is measured from the piece's right edge, so the outer borders of both sides
    // survive. At a width of 322 each half is 161 pixels; an odd width gives the extra pixel to
    // the right half.
    const int rest = image.GetWidth() - half;
    image.Blit({piece.right - rest, piece.top, piece.right, piece.bottom}, half, y, sheet);
}

CGUIImage PaintTitle()
{
    CGUIImage title = CGUIImage::CreateImage(kSize.width, kTitleHeight);
    BlitWide(title, kFrameTopRect, 0);
    return title;
}

CGUIImage PaintBody()
{
    const int height = kSize.height - kTitleHeight;
    CGUIImage body = CGUIImage::CreateImage(kSize.width, height);
    const int bottom = height - kFrameBottomRect.Height();
    // The last middle piece may reach below the start of the bottom piece, so the bottom piece is
    // painted afterwards to cover it.
    for (int y = 0; y < bottom; y += kFrameMiddleRect.Height())
        BlitWide(body, kFrameMiddleRect, y);
    BlitWide(body, kFrameBottomRect, bottom);
    // The box is measured from the body's top, the controls from the window's. With the title's 15
    // pixels its top is at 111, two pixels above the list at 113, and its size leaves the same two
    // pixels on every side.
    const BodyMark list[] = {Box({11, 96}, {296, 268})};
    PaintBodyMarks(body, list);
    return body;
}

// Without game data the player counts as race 0.
int32_t PlayerRace()
{
    const CGameData* game = FindGameData();
    return game ? game->own.race : 0;
}
} // namespace

CRankingDlg* GetRankingDlg()
{
    return g_rankingDlg;
}

CRankingDlg::CRankingDlg()
{
    SetSize(kSize.width, kSize.height);
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        SetPosition((manager->GetScreenWidth() - kSize.width) / 2, (manager->GetScreenHeight() - kSize.height) / 2);
    SetFrameType(1);
    SetTitleSprite(m_sprites.Make(PaintTitle()));
    SetBackgroundSprite(m_sprites.Make(PaintBody()));
    BuildControls(kControls);
    auto& combo = Get<CGUIComboBox>(Control::Classes);
    if (const std::optional<RaceClasses> classes = ClassesOf(PlayerRace()))
    {
        // The item for all classes comes first and the classes follow in id order; FilterOfItem
        // relies on these positions.
        combo.AddItem(TableText(kAllClassesText), kItemColour, kItemColour, 0);
        for (int i = 0; i < classes->count; ++i)
            combo.AddItem(TableText(classes->firstText + i), kItemColour, kItemColour, 0);
        // The list opens over the rows of the ranking, which must not show through it.
        CGUIImage ground = CGUIImage::CreateImage(77, 148);
        ground.DrawFrame(0, 0, 76, classes->listHeight, 0xFF959595, 0xFF101010, 1);
        combo.GetDropList().SetBackground(m_sprites.Make(ground));
        combo.SetText(TableText(kAllClassesText));
    }
    g_rankingDlg = this;
}

CRankingDlg::~CRankingDlg()
{
    if (g_rankingDlg == this)
        g_rankingDlg = nullptr;
    // m_sprites is destroyed before the base class, so the frame must let go of these sprites
    // first.
    SetTitleSprite(nullptr);
    SetBackgroundSprite(nullptr);
}

std::optional<int32_t> CRankingDlg::FilterOfItem(int32_t race, int item)
{
    const std::optional<RaceClasses> classes = ClassesOf(race);
    // The item for all classes comes on top of the count, so an item equal to the count is still
    // valid.
    if (!classes || item < 0 || item > classes->count)
        return std::nullopt;
    // For race 0, item 3 gives 5 + 3 - 1 = 7, and the last item, 8, gives class 12.
    return item == 0 ? 0 : classes->firstClass + item - 1;
}

// Replaces the filter's former rows. The page is a single value for all filters, so ShowEntries
// should follow with the same filter.
void CRankingDlg::SetEntries(uint8_t classFilter, uint8_t page, std::span<const RankingEntry> entries)
{
    m_page = page;
    if (const std::optional<size_t> index = FilterIndex(classFilter))
        m_pages[*index].assign(entries.begin(), entries.end());
}

void CRankingDlg::ShowEntries(uint8_t classFilter)
{
    auto& list = Get<CGUIListView>(Control::List);
    // Cleared before the filter is checked, so an unknown filter leaves an empty list and not the
    // former rows.
    list.Clear();
    const std::optional<size_t> index = FilterIndex(classFilter);
    if (!index)
        return;
    int row = 0;
    for (const RankingEntry& entry : m_pages[*index])
    {
        // Ranks run on across pages, which count from 0: the first row of page 2 is 2 * 18 + 1 =
        // 37.
        const std::string cells[] = {
            Format("%d", m_page * kRowsPerPage + 1 + row),
            GetClassNameText(entry.classId),
            entry.name,
            Format("%d", entry.value),
            Format("%d", entry.smallValue),
        };
        // The cells, kColumnWidths and the 5 given to ListView must change together.
        for (int column = 0; column < 5; ++column)
            list.SetCell(column, cells[column], kColumnWidths[column], ControlLayout::kWhite);
        ++row;
    }
}

// Asks for a page, counted from 0, of the class in m_classFilter, which fits a byte because
// filters end at 24. The character id is 0 while there is no network data.
void CRankingDlg::Request(uint8_t page)
{
    const CNetworkData* network = FindNetworkData();
    SendCharRankingInfo(GameLink(), network ? network->ownCharacterId : 0, static_cast<uint8_t>(m_classFilter), page);
}

void CRankingDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    const CClientApp* app = FindClientApp();
    // Both labels are read afresh on each update while the window is visible, so they follow the
    // game state without being notified. A ranking value of 0 stands for no ranking and shows a
    // text instead of the number.
    const int32_t group = app ? app->GetLaunchArguments().serverGroup : -1;
    Get<CGUILabel>(Control::ServerGroup).SetText(TableText(ServerGroupNameText(group)));
    const CGameData* game = FindGameData();
    const int32_t value = game ? game->services.rankingValue : 0;
    Get<CGUILabel>(Control::RankingValue).SetText(value == 0 ? TableText(kNoRankingText) : Format("%d", value));
}

// The page buttons count from the page stored last, not from the one requested last: with page 3
// stored, two quick clicks on Next both ask for page 4.
void CRankingDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::Previous) && event.kind == ControlEventKind::Click)
        Request(static_cast<uint8_t>(m_page - 1));
    else if (event.Is(Control::Next) && event.kind == ControlEventKind::Click)
        Request(static_cast<uint8_t>(m_page + 1));
    else if (event.Is(Control::Classes) && event.kind == ControlEventKind::Selected)
    {
        if (const std::optional<int32_t> filter = FilterOfItem(PlayerRace(), event.value))
        {
            // Set before Request, which reads it. A new class starts again at page 0; an item
            // without a filter changes nothing and sends nothing.
            m_classFilter = *filter;
            Request(0);
        }
    }
}
