#pragma once

#include "common/platform/Win32.h"

#include <string>

/// Borrows a drop-down list control.
class CDropList
{
public:
    explicit CDropList(HWND control) : m_control(control) {}

    void Clear() const { Send(CB_RESETCONTENT); }
    void Add(const std::string& text) const { Send(CB_ADDSTRING, 0, text.c_str()); }

    /// -1 for none.
    int Selection() const { return Send(CB_GETCURSEL); }
    /// An index that does not exist leaves the list without a selection.
    void Select(int index) const { Send(CB_SETCURSEL, index < Send(CB_GETCOUNT) ? index : -1); }
    void Select(const std::string& text) const { Select(Send(CB_FINDSTRINGEXACT, -1, text.c_str())); }

private:
    int Send(UINT message, int index = 0, const char* text = nullptr) const
    {
        return static_cast<int>(SendMessageA(m_control, message, index, reinterpret_cast<LPARAM>(text)));
    }

    HWND m_control;
};
