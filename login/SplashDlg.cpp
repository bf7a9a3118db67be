/*
 * Shows its picture in a centred topmost window and closes itself through OnOK after a fixed
 * number of timer ticks.
 */
#include "login/SplashDlg.h"

#include "login/ResourceIds.h"

namespace
{
constexpr SIZE kSize{463, 143};
constexpr UINT_PTR kTimer = 100101;
constexpr UINT kTickMs = 10;
constexpr int kTicks = 180;
} // namespace

CSplashDlg::CSplashDlg(UniqueBitmap picture) : CDialog(IDD_SPLASH), m_picture(std::move(picture)) {}

void CSplashDlg::OnInitDialog()
{
    ResizeAndCenter(kSize, HWND_TOPMOST);
    SetTimer(Handle(), kTimer, kTickMs, nullptr);
}

std::optional<LRESULT> CSplashDlg::OnMessage(UINT message, WPARAM, LPARAM)
{
    // 180 ticks of 10 ms make at least 1.8 seconds. Testing for equality lets OnOK run only once.
    if (message == WM_TIMER && ++m_ticks == kTicks)
    {
        KillTimer(Handle(), kTimer);
        OnOK();
    }
    if (message != WM_PAINT)
        return std::nullopt;
    PaintBuffered(Handle(), [this](HDC context, const RECT&) { DrawBitmap(context, m_picture.get()); });
    return 0;
}
