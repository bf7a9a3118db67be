#pragma once

#include "login/controls/Control.h"

#include <string>

/// A list box that does not erase. Its dialog completes the transparency: it answers the colour request with the null
/// brush, and repaints behind the list when the selection changes.
class CTranListBox : public CControl
{
public:
    void Add(const std::string& line) const
    {
        SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }

    std::optional<size_t> Selection() const
    {
        const LRESULT line = SendMessageA(Handle(), LB_GETCURSEL, 0, 0);
        return line < 0 ? std::nullopt : std::optional<size_t>(line);
    }

private:
    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM) override
    {
        return message == WM_ERASEBKGND ? std::optional<LRESULT>(TRUE) : std::nullopt;
    }
};
