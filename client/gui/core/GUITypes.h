#pragma once

// The small values that every GUI event and drawing operation is made of.

struct GUIPoint
{
    int x = 0;
    int y = 0;

    bool operator==(const GUIPoint&) const = default;
};

struct GUISize
{
    int width = 0;
    int height = 0;

    bool operator==(const GUISize&) const = default;
};

struct GUIRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    /// The right and bottom edges count as inside.
    constexpr bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    constexpr GUIRect Moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const GUIRect&) const = default;
};

enum class GUIMouseButton
{
    Left,
    Right,
    Middle,
};

/// An event carries only the most significant of the keys and buttons held.
enum class GUIModifier
{
    None,
    Shift,
    Alt,
    Ctrl,
    LeftButton,
    RightButton,
    MiddleButton,
};

enum class GUIDrawState
{
    Normal,
    Pressed,
    Hover,
    Disabled,
    DisabledChecked,
    DisabledUnchecked,
};

enum class GUIKind
{
    Object = 0,
    Form = 1,
    Control = 2,
    CheckBox = 3,
    Edit = 4,
    Static = 5,
    DropList = 6,
    ComboBox = 7,
    CandidateBar = 8,
    List = 9,
    Panel = 16,
    RadioGroup = 17,
    IconLabel = 18, ///< A form's clicks pass over it.
    MessageBox = 19,
};
