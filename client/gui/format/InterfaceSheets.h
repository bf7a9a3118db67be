/*
 * Numbers the artwork sheets and works out where a button's faces lie on the button sheet. A
 * sheet's number is its position in the table, and constants here and in ControlSheet.h depend on
 * it: 4 is "Compo", 5 is "button01" and 18 is "Rank01". A name inserted in the middle would shift
 * all the numbers after it, so new names belong at the end. The functions are constexpr, which
 * lets other headers build constant tables from them.
 */
#pragma once

// The sheets of artwork from which windows cut their pictures.

#include <string_view>

/// By number. Each is a ".vxi" file in the interface folder.
inline constexpr std::string_view kInterfaceSheets[] = {
    "MainGui",
    "MainGui02",
    "MainGui03",
    "MiniGui",
    "Compo",
    "button01",
    "Inven_h_01",
    "Inven_a_01",
    "Inven_h_02",
    "Inven_h_03",
    "SkillSlot",
    "Stall01",
    "Stall02",
    "Stall03",
    "QuestSlot",
    "bsmith",
    "Chatwin_s",
    "Chatwin_l",
    "Rank01",
    "Rank02",
    "Rank03",
    "Exchg",
    "GuildCompo",
    "Logo01",
    "Logo02",
    "Logo03",
    "Logo04_08_12",
    "Logo05",
    "Logo06",
    "Logo07",
    "Logo09_10",
    "Logo11",
    "LoginMain01",
    "LoginMain02",
    "LoginMain03",
    "LoginMain04_08_12",
    "LoginMain05",
    "LoginMain06",
    "LoginMain07",
    "LoginMain09_10",
    "LoginMain11",
    "sz01",
    "sz02",
    "sz03",
    "sz04_08_12",
    "sz05",
    "sz06",
    "sz07",
    "sz09_10",
    "sz11",
    "cslct_h01_01",
    "cslct_h01_02",
    "cslct_h02_01",
    "cslct_h02_02",
    "cslct_h02_03",
    "cslct_a01_01",
    "cslct_a01_02",
    "cslct_a02_01",
    "cslct_a02_02",
    "cslct_a02_03",
    "nation_one",
    "nation_two",
    "nation_three",
    "SimplePnS",
    "Chslct",
    "Bgui01",
    "Bgui02",
    "Bgui03",
    "Bar",
    "IconCompo",
    "Camp_k",
    "Camp_m",
    "Camp_t",
    "Camp_a",
    "Camp_Simbol1",
    "Camp_Simbol2",
    "Camp_Simbol3",
    "Camp_Simbol4",
    "SkillSlot_alter",
    "tshop01",
    "tshop02",
    "tshop03",
};

/// Check boxes and frame pieces.
constexpr int kControlSheet = 4;
constexpr int kButtonSheet = 5;

/// The right and bottom edges lie outside.
struct SheetRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // With the right edge outside, a plain difference is enough: from 199 to 243 is 44 pixels.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    bool operator==(const SheetRect&) const = default;
};

/// Each button of the button sheet is a column of four faces. The width classes run from 2 (narrowest) to 6.
constexpr SheetRect ButtonFaceRect(int widthClass, int face)
{
    // The faces are stacked from the top as disabled, normal, hover, pressed, which is not the
    // order of the picture states in ControlSheet.h.
    constexpr int kHeight = 25;
    constexpr SheetRect kColumns[] = {
        {199, 0, 243, 100}, {144, 0, 199, 100}, {78, 0, 144, 100}, {0, 0, 78, 100}, {0, 148, 92, 248}};
    // An unknown class gives an empty rectangle, and the index below stays inside the table.
    if (widthClass < 2 || widthClass > 6)
        return {};
    // Class 4 with face 1 takes the column {78, 0, 144, 100} and gives {78, 25, 144, 50}. The face
    // must be 0 to 3, or the result leaves the column.
    const SheetRect& column = kColumns[widthClass - 2];
    return {column.left, column.top + face * kHeight, column.right, column.top + (face + 1) * kHeight};
}

constexpr SheetRect ButtonRectDisabled(int widthClass)
{
    return ButtonFaceRect(widthClass, 0);
}

constexpr SheetRect ButtonRectNormal(int widthClass)
{
    return ButtonFaceRect(widthClass, 1);
}

constexpr SheetRect ButtonRectOver(int widthClass)
{
    return ButtonFaceRect(widthClass, 2);
}

constexpr SheetRect ButtonRectDown(int widthClass)
{
    return ButtonFaceRect(widthClass, 3);
}
