/*
 * Lays out the launcher's window, paints it from the skin's bitmaps and answers the messages that
 * concern its look. LayoutControls has to run first, since it stores the dialog handle and loads
 * the bitmaps that painting uses. SetProgress only stores numbers and Animate invalidates the
 * areas that show them, so new state reaches the screen with the next WM_PAINT, which OnMessage
 * turns into one buffered OnPaint. OnMessage gives a value where the message is answered here and
 * nullopt where the caller's own handling goes on.
 */
#include "login/LauncherView.h"

#include "common/base/Clock.h"
#include "common/base/Random.h"
#include "login/ResourceIds.h"

#include <utility>

namespace
{
// The bitmap numbers are resource ids in the skin library. There is no size here because
// LayoutControls takes it from the loaded bitmaps.
struct ButtonLayout
{
    int control;
    POINT position;
    int normal;
    int hover;
    int pressed;
};

// LayoutControls reads this table by the index of m_buttons, so it needs a row for each of that
// array's seven elements. A new button means changing both.
constexpr ButtonLayout kButtons[] = {
    {IDC_NEW_ACCOUNT, {20, 542}, 1024, 1027, 1026}, {IDC_PASSWORD, {134, 542}, 1022, 1023, 1009},
    {IDC_SETUP, {245, 542}, 1021, 1020, 1008},      {IDC_FILE_CHECK, {319, 542}, 1018, 1019, 1007},
    {IDC_START, {520, 320}, 1013, 1012, 1011},      {IDC_MUSIC, {429, 542}, 1017, 1016, 1006},
    {IDC_END, {595, 542}, 1014, 1015, 1005},
};

constexpr int kBackgroundBitmap = 1000;
constexpr int kOverallBarBitmap = 1029;
constexpr int kFileBarBitmap = 1030;
constexpr int kFirstSplashBitmap = 1035;
constexpr int kSplashCount = 3;
constexpr int kBusyStripBitmap = 1039;

// Turns a corner and a size into edges: {34, 387} with {453, 16} becomes {34, 387, 487, 403}.
constexpr RECT At(POINT position, SIZE size)
{
    return {position.x, position.y, position.x + size.cx, position.y + size.cy};
}

constexpr int kBusyCellSize = 34;
constexpr int kBusyFrameCount = 21;

constexpr RECT kServerListRect = At({510, 55}, {135, 260});
constexpr RECT kStatusRect = At({34, 387}, {453, 16});
constexpr RECT kVersionRect = At({16, 7}, {120, 16});
constexpr RECT kNoticeRect{15, 30, 492, 369};
constexpr RECT kFileBarRect{31, 408, 495, 424};
constexpr RECT kOverallBarRect{31, 427, 495, 443};
constexpr RECT kBusyRect = At({499, 408}, {kBusyCellSize, kBusyCellSize});

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kStatusBackground = RGB(29, 29, 29);
constexpr COLORREF kServerText = RGB(200, 200, 200);

// Shows progress by narrowing the drawn width, with fractions cut off: a bar 400 pixels wide at 25
// percent is drawn 100 wide. Only the left and top of `place` count here; its full extent matters
// when Animate invalidates it.
void DrawBar(HDC context, HBITMAP bar, const RECT& place, float percent)
{
    const SIZE size = SizeOf(bar);
    DrawBitmap(context, bar, {place.left, place.top}, {static_cast<int>(size.cx * (percent * 0.01)), size.cy});
}
} // namespace

void CLauncherView::LayoutControls(HWND dialog)
{
    m_dialog = dialog;
    m_background = LoadSkinBitmap(m_skin.get(), kBackgroundBitmap);
    m_fileBar = LoadSkinBitmap(m_skin.get(), kFileBarBitmap);
    m_overallBar = LoadSkinBitmap(m_skin.get(), kOverallBarBitmap);
    m_busyStrip = LoadSkinBitmap(m_skin.get(), kBusyStripBitmap);

    const auto place = [&](CControl& control, int id, const RECT& rect) {
        control.Attach(GetDlgItem(dialog, id));
        control.Place(rect);
    };
    for (size_t index = 0; index < m_buttons.size(); ++index)
    {
        const ButtonLayout& layout = kButtons[index];
        // The bitmaps come first because the next line needs the button's Size() for its
        // rectangle.
        m_buttons[index].LoadBitmaps(m_skin.get(), layout.normal, layout.hover, layout.pressed);
        place(m_buttons[index], layout.control, At(layout.position, m_buttons[index].Size()));
    }
    place(m_servers, IDC_SERVERS, kServerListRect);
    place(m_status, IDC_STATUS, kStatusRect);
    place(m_version, IDC_VERSION, kVersionRect);

    const LOGFONTA font{.lfHeight = 16,
                        .lfWeight = FW_MEDIUM,
                        .lfCharSet = ANSI_CHARSET,
                        .lfQuality = ANTIALIASED_QUALITY,
                        .lfFaceName = "Arial"};
    // The labels are handed the bare font handle, so a member keeps the font alive after this
    // function returns.
    m_statusFont.reset(CreateFontIndirectA(&font));
    m_status.SetStyle({m_statusFont.get(), kStatusBackground, kStatusBackground, kWhite});
    m_version.SetStyle({m_statusFont.get(), kWhite, RGB(223, 223, 255), RGB(55, 55, 55), true});
    m_version.SetText("Client ver. : TEST");
}

// Uses nothing but the skin, which is loaded on construction, so it works before LayoutControls.
UniqueBitmap CLauncherView::LoadSplash() const
{
    SeedRandom(static_cast<uint32_t>(UnixTime()));
    return LoadSkinBitmap(m_skin.get(), kFirstSplashBitmap + RandomBelow(kSplashCount));
}

std::optional<LRESULT> CLauncherView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
        // Before LayoutControls there is no dialog to paint, and a minimised one shows none of
        // this, so the message is left to the caller.
        if (!m_dialog || IsIconic(m_dialog))
            return std::nullopt;
        PaintBuffered(m_dialog, [this](HDC context, const RECT&) { OnPaint(context); });
        return 0;
    case WM_ERASEBKGND:
        // TRUE claims the background as erased. OnPaint draws the background picture anyway, and
        // erasing before it would only flicker.
        return TRUE;
    case WM_CTLCOLORLISTBOX:
        return OnCtlColor(reinterpret_cast<HDC>(wParam));
    case WM_DRAWITEM:
        for (const CBitmapButton3& button : m_buttons)
        {
            if (const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam); item.hwndItem == button.Handle())
                button.DrawItem(item);
        }
        return TRUE;
    case WM_LBUTTONDOWN:
        // The window has no caption, so all of it serves as one.
        PostMessageA(m_dialog, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The order is that of layers: the background picture would cover the bars and the animation if it
// came later.
void CLauncherView::OnPaint(HDC context) const
{
    DrawBitmap(context, m_background.get());
    DrawBar(context, m_fileBar.get(), kFileBarRect, m_fileProgress);
    DrawBar(context, m_overallBar.get(), kOverallBarRect, m_overallProgress);
    DrawAnimationFrame(context);
}

void CLauncherView::DrawAnimationFrame(HDC context) const
{
    // The strip is a grid of 34-pixel cells read row by row. With a strip 238 wide there are 7
    // columns, so frame 16 lies at column 2, row 2, which is pixel (68, 68). A strip narrower than
    // one cell gives 0 columns, and the check below then avoids dividing by zero.
    const int columns = SizeOf(m_busyStrip.get()).cx / kBusyCellSize;
    if (columns > 0)
        DrawBitmap(context, m_busyStrip.get(), {kBusyRect.left, kBusyRect.top}, {kBusyCellSize, kBusyCellSize},
                   {m_animationFrame % columns * kBusyCellSize, m_animationFrame / columns * kBusyCellSize});
}

LRESULT CLauncherView::OnCtlColor(HDC context) const
{
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, kServerText);
    // Wine's list box ignores the brush and fills with this colour.
    SetBkColor(context, PixelOf(m_background.get(), {kServerListRect.left, kServerListRect.top}));
    // The null brush leaves the list's background unpainted, so that the dialog's picture can show
    // through.
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

// A list box without a background brush does not wipe its old text, so the dialog's area beneath
// is redrawn along with the list. Otherwise the former selection could stay visible.
void CLauncherView::OnServerListSelChange() const
{
    m_servers.Invalidate();
    InvalidateRect(m_dialog, &kServerListRect, FALSE);
}

void CLauncherView::SetProgress(float file, float overall)
{
    m_fileProgress = file;
    m_overallProgress = overall;
}

void CLauncherView::Animate(bool busy)
{
    // The frame runs from 0 to 20 and wraps, and it rests while idle. The bars are invalidated
    // either way, so the last progress values still get drawn after the work has ended.
    if (busy)
        m_animationFrame = (m_animationFrame + 1) % kBusyFrameCount;
    for (const RECT& rect : {kBusyRect, kFileBarRect, kOverallBarRect})
        InvalidateRect(m_dialog, &rect, FALSE);
}

void CLauncherView::ShowNoticePage(const std::string& address)
{
    // The exchange sets the flag and gives its former value, so only the first call creates the
    // control.
    if (!std::exchange(m_noticeCreated, true))
        m_notice.Create(m_dialog, kNoticeRect, IDC_NOTICE);
    m_notice.Navigate(address);
}
