#pragma once

// A window's controls, written as a table. Each line names the control's id, kind and place, and its text number or
// sheet pictures; the constexpr setters add what a kind needs beyond that:
//
//     constexpr ControlLayout kControls[] = {
//         Label({8, 18}, Text::Title),
//         Edit(Control::Name, {66, 119}, {125, 15}).MaxLength(15),
//         Button(Control::Confirm, {33, 177}, 5, Text::Confirm),
//         Button(Control::Close, {143, 177}, 5, Text::Close).Hint(Text::CloseHint),
//     };
//
// Texts are numbers of the text table. Colours are ARGB; the table's texts are white unless it says otherwise.

#include "client/gui/core/GUIRoot.h"
#include "client/gui/core/GUITypes.h"
#include "client/gui/format/InterfaceSheets.h"
#include "client/gui/widgets/GUILabelBase.h"

#include <array>
#include <cstdint>
#include <type_traits>

/// An id or a text number, given as a plain number or as a value of a feature's enum.
struct GUINumber
{
    constexpr GUINumber(int number) : value(number) {}
    template <class Enum>
    requires std::is_enum_v<Enum>
    constexpr GUINumber(Enum number) : value(static_cast<int>(number)) {}

    int value;
};

enum class ControlKind
{
    Button,
    Label,
    ImageLabel,
    IconLabel,
    Edit,
    CheckBox,
    ComboBox,
    ProgressBar,
    Panel,
    Tabs,
    ListBox,
    ListView,
};

struct ControlLayout
{
    static constexpr int kNoText = 0;
    static constexpr int kNoSheet = -1;
    static constexpr uint32_t kWhite = 0xFFFFFFFF;

    /// The pictures of a button, normal, pressed, hover and disabled, from the button sheet.
    constexpr ControlLayout& ButtonClass(int widthClass)
    {
        sheet = kButtonSheet;
        images = {ButtonRectNormal(widthClass), ButtonRectDown(widthClass), ButtonRectOver(widthClass),
                  ButtonRectDisabled(widthClass)};
        return *this;
    }
    /// A button's four pictures, or a check box's first four.
    constexpr ControlLayout& Images(int sheetNumber, const SheetRect& normal, const SheetRect& pressed,
                                    const SheetRect& hover, const SheetRect& disabled)
    {
        sheet = sheetNumber;
        images = {normal, pressed, hover, disabled};
        return *this;
    }
    /// One picture for every state.
    constexpr ControlLayout& Image(int sheetNumber, const SheetRect& rect)
    {
        return Images(sheetNumber, rect, rect, rect, rect);
    }
    constexpr ControlLayout& Hint(GUINumber text)
    {
        hint = text.value;
        return *this;
    }
    /// A tooltip in the window's list, under the text's number unless given an id. Placement 3 is for a control on a
    /// page, whose box then lies a page's depth lower.
    constexpr ControlLayout& Tooltip(GUINumber text, int placement = 2, int id = kNoText)
    {
        tooltip = text.value;
        tooltipPlacement = placement;
        tooltipId = id == kNoText ? text.value : id;
        return *this;
    }
    constexpr ControlLayout& Colour(uint32_t argb)
    {
        colour = argb;
        return *this;
    }
    /// A label placed inside a box of its parent, which it is not sized to.
    constexpr ControlLayout& Aligned(GUIAlign alignment, const GUIRect& layoutBox)
    {
        align = alignment;
        box = layoutBox;
        at = {layoutBox.left, layoutBox.top};
        return *this;
    }
    /// A label keeps its size instead of taking its text's.
    constexpr ControlLayout& FixedSize()
    {
        autoSize = false;
        return *this;
    }
    constexpr ControlLayout& MaxLength(int bytes)
    {
        maxLength = bytes;
        return *this;
    }
    constexpr ControlLayout& NumbersOnly()
    {
        numbersOnly = true;
        return *this;
    }
    constexpr ControlLayout& EnglishOnly()
    {
        englishOnly = true;
        return *this;
    }
    constexpr ControlLayout& Password(char mask = '*')
    {
        passwordMask = mask;
        return *this;
    }
    constexpr ControlLayout& GroupDigits()
    {
        groupsDigits = true;
        return *this;
    }
    /// A check box's caption centred on its picture.
    constexpr ControlLayout& CentredCaption()
    {
        centred = true;
        return *this;
    }
    constexpr ControlLayout& Hidden()
    {
        visible = false;
        return *this;
    }
    /// One more tab of a strip, captioned with a text.
    constexpr ControlLayout& Tab(GUINumber caption)
    {
        if (tabCount < static_cast<int>(tabs.size()))
            tabs[static_cast<size_t>(tabCount++)] = caption.value;
        return *this;
    }
    /// In pixels, for a list.
    constexpr ControlLayout& RowHeight(int pixels)
    {
        rowHeight = pixels;
        return *this;
    }
    /// A list without a scroll bar.
    constexpr ControlLayout& Unscrolled()
    {
        scrollBar = false;
        return *this;
    }
    /// The control lies on a panel of the table, which must come before it; its place is relative to the panel.
    constexpr ControlLayout& On(GUINumber panel)
    {
        parent = panel.value;
        return *this;
    }

    int id = CGUIRoot::kNoId;
    ControlKind kind = ControlKind::Label;
    GUIPoint at;
    /// 0 keeps the kind's own size: a button's picture, a label's text, 80 x 16 otherwise.
    GUISize size;
    int text = kNoText;
    int hint = kNoText;
    int tooltip = kNoText;
    int tooltipPlacement = 2;
    int tooltipId = kNoText;
    int sheet = kNoSheet;
    std::array<SheetRect, 4> images{};
    uint32_t colour = kWhite;
    GUIAlign align = GUIAlign::Anchored;
    GUIRect box;
    int maxLength = 0;
    int parent = CGUIRoot::kNoId;
    /// Of a tab strip: the captions, and the tabs' width class.
    std::array<int, 8> tabs{};
    int tabCount = 0;
    int tabClass = 0;
    /// Of a list; 0 keeps the list's own row height.
    int rowHeight = 0;
    int columns = 0;
    bool scrollBar = true;
    char passwordMask = 0;
    bool autoSize = true;
    bool numbersOnly = false;
    bool englishOnly = false;
    bool groupsDigits = false;
    bool centred = false;
    bool visible = true;
};

/// A standard button of the button sheet, in width class 2 to 6, with a caption.
constexpr ControlLayout Button(GUINumber id, GUIPoint at, int widthClass, GUINumber text = ControlLayout::kNoText)
{
    ControlLayout line{.id = id.value, .kind = ControlKind::Button, .at = at, .text = text.value};
    return line.ButtonClass(widthClass);
}

/// A button whose pictures are cut with Images, or the skins when there are none.
constexpr ControlLayout PictureButton(GUINumber id, GUIPoint at, GUISize size = {},
                                      GUINumber text = ControlLayout::kNoText)
{
    return {.id = id.value, .kind = ControlKind::Button, .at = at, .size = size, .text = text.value};
}

/// A label sized to its text, at its place.
constexpr ControlLayout Label(GUIPoint at, GUINumber text = ControlLayout::kNoText, GUINumber id = CGUIRoot::kNoId)
{
    return {.id = id.value, .kind = ControlKind::Label, .at = at, .text = text.value};
}

/// A label placed in a box of its parent.
constexpr ControlLayout Label(const GUIRect& box, GUIAlign align, GUINumber text = ControlLayout::kNoText,
                              GUINumber id = CGUIRoot::kNoId)
{
    ControlLayout line{.id = id.value, .kind = ControlKind::Label, .text = text.value};
    return line.Aligned(align, box);
}

constexpr ControlLayout ImageLabel(GUINumber id, GUIPoint at, GUISize size)
{
    return {.id = id.value, .kind = ControlKind::ImageLabel, .at = at, .size = size, .autoSize = false};
}

constexpr ControlLayout IconLabel(GUINumber id, GUIPoint at, GUISize size)
{
    return {.id = id.value, .kind = ControlKind::IconLabel, .at = at, .size = size, .autoSize = false};
}

/// Black, with white text.
constexpr ControlLayout Edit(GUINumber id, GUIPoint at, GUISize size)
{
    return {.id = id.value, .kind = ControlKind::Edit, .at = at, .size = size};
}

/// The box from the control sheet, with its caption to the right.
constexpr ControlLayout CheckBox(GUINumber id, GUIPoint at, GUINumber text = ControlLayout::kNoText)
{
    return {.id = id.value, .kind = ControlKind::CheckBox, .at = at, .size = {16, 16}, .text = text.value};
}

constexpr ControlLayout ComboBox(GUINumber id, GUIPoint at, GUISize size)
{
    return {.id = id.value, .kind = ControlKind::ComboBox, .at = at, .size = size};
}

constexpr ControlLayout ProgressBar(GUINumber id, GUIPoint at, GUISize size)
{
    return {.id = id.value, .kind = ControlKind::ProgressBar, .at = at, .size = size};
}

constexpr ControlLayout Panel(GUINumber id, GUIPoint at, GUISize size)
{
    return {.id = id.value, .kind = ControlKind::Panel, .at = at, .size = size};
}

/// A strip of tabs in width class 2 to 5, added with Tab.
constexpr ControlLayout Tabs(GUINumber id, GUIPoint at, GUISize size, int widthClass)
{
    return {.id = id.value, .kind = ControlKind::Tabs, .at = at, .size = size, .tabClass = widthClass};
}

/// A text list, with a scroll bar unless Unscrolled.
constexpr ControlLayout ListBox(GUINumber id, GUIPoint at, GUISize size)
{
    return {.id = id.value, .kind = ControlKind::ListBox, .at = at, .size = size};
}

/// A list of rows of that many cells, with a scroll bar unless Unscrolled.
constexpr ControlLayout ListView(GUINumber id, GUIPoint at, GUISize size, int columns)
{
    return {.id = id.value, .kind = ControlKind::ListView, .at = at, .size = size, .columns = columns};
}
