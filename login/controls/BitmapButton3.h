#pragma once

#include "login/controls/Control.h"
#include "login/controls/Drawing.h"

#include <array>

/// An owner-drawn button with one picture each for normal, hover and pressed.
class CBitmapButton3 : public CControl
{
public:
    void LoadBitmaps(HMODULE skin, int normal, int hover, int pressed);
    SIZE Size() const { return SizeOf(m_bitmaps[Normal].get()); }

    /// For the dialog to call on WM_DRAWITEM.
    void DrawItem(const DRAWITEMSTRUCT& item) const;

private:
    enum State
    {
        Normal,
        Hover,
        Pressed,
    };

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(POINT point);
    /// Takes the state that the pointer's place calls for, after something else may have held the mouse.
    void FollowPointer();
    void Show(State state);

    std::array<UniqueBitmap, 3> m_bitmaps;
    State m_state = Normal;
    /// The button holds the mouse capture while the pointer is on it, in order to see it leave.
    bool m_tracking = false;
};
