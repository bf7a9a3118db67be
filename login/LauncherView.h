#pragma once

#include "login/controls/BitmapButton3.h"
#include "login/controls/GradientLabel.h"
#include "login/controls/HtmlCtrl.h"
#include "login/controls/TranListBox.h"

/// The look of the launcher's window: the skin from "Faceplate.dll", the controls and their places.
class CLauncherView
{
public:
    static constexpr SIZE kWindowSize{662, 580};

    void LayoutControls(HWND dialog);
    /// One of three, at random.
    UniqueBitmap LoadSplash() const;

    /// Takes the dialog's messages that concern drawing and dragging.
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnServerListSelChange() const;

    void SetStatusText(const std::string& text) { m_status.SetText(text); }
    /// In percent.
    void SetProgress(float file, float overall);
    /// Redraws the bars and the busy animation, which moves on while there is work.
    void Animate(bool busy);

    /// Creates the web view at the first call.
    void ShowNoticePage(const std::string& address);
    void CloseNoticePage() { m_notice.Destroy(); }

    const CTranListBox& ServerList() const { return m_servers; }

private:
    void OnPaint(HDC context) const;
    void DrawAnimationFrame(HDC context) const;
    LRESULT OnCtlColor(HDC context) const;

    UniqueLibrary m_skin{LoadLibraryA("Faceplate.dll")};
    UniqueBitmap m_background;
    UniqueBitmap m_fileBar;
    UniqueBitmap m_overallBar;
    UniqueBitmap m_busyStrip;
    UniqueGdiObject<HFONT> m_statusFont;

    HWND m_dialog = nullptr;
    std::array<CBitmapButton3, 7> m_buttons;
    CGradientLabel m_status;
    CGradientLabel m_version;
    CTranListBox m_servers;
    CHtmlCtrl m_notice;
    bool m_noticeCreated = false;

    float m_fileProgress = 0;
    float m_overallProgress = 0;
    int m_animationFrame = 0;
};
