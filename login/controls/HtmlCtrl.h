#pragma once

#include "common/platform/ComPtr.h"
#include "common/platform/Handles.h"

#include <exdisp.h>
#include <string>

/// The system's web browser as a child control. Where there is none, it quietly shows nothing.
class CHtmlCtrl
{
public:
    virtual ~CHtmlCtrl() { Destroy(); }

    void Create(HWND parent, const RECT& rect, int id);
    void Destroy();
    void Navigate(const std::string& address) const;

    /// False cancels the navigation. A page talks to the program through "app:" links, which lead nowhere.
    bool OnBeforeNavigate2(std::string_view address);

protected:
    virtual void OnAppCommand(std::string_view /*command*/) {}

private:
    void ListenToBrowser();

    UniqueWindow m_window;
    ComPtr<IWebBrowser2> m_browser;
    ComPtr<IConnectionPoint> m_events;
    DWORD m_cookie = 0;
};
