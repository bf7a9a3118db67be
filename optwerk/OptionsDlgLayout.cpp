/*
 * Runs the dialog's labels, tab pages, quality lists and hints from one table, kRows, which ties a
 * control to its page, texts, fixed entries and Quality member. LoadTexts has to run before
 * SelectQuality, as it adds the entries that are then selected by index. SelectedQuality reads the
 * indexes back, and SelectSummary compares them with the presets. OnMouseMove looks up the row
 * under the pointer and shows its hint, unless MachineHint has one for this machine.
 */
#include "optwerk/OptionsDlg.h"

#include "common/base/Format.h"
#include "optwerk/ResourceIds.h"

#include <algorithm>
#include <commctrl.h>
#include <utility>
#include <uxtheme.h>

namespace
{
using Page = COptionsDlg::Page;

// The position of an entry is its value in Quality, so Off has to stay at 0 and On at 1. The same
// goes for kRanges and kTextures.
constexpr Text kOffOn[] = {Text::Off, Text::On};
// Indexed by the result of FindPreset: 0 for no match, then the presets in the order of kPresets.
constexpr Text kSummaries[] = {Text::Custom, Text::Low, Text::Medium, Text::High};
constexpr Text kRanges[] = {Text::Low, Text::Medium, Text::High};
constexpr Text kTextures[] = {Text::LowTextures, Text::FullTextures};
constexpr Text kWindowModes[] = {Text::FullScreen};
constexpr Text kLanguages[] = {Text::LanguageName};
// Has to follow the values of Page, which ShowTabPage uses as tab indexes.
constexpr Text kPageNames[] = {Text::SystemPage, Text::DisplayPage, Text::GraphicsPage, Text::EffectsPage};

/// A control with its label.
struct Row
{
    int control;
    Page page;
    Text label;
    Text hint; ///< Unless MachineHint has another.
    // Empty for a control that is filled elsewhere, such as the display lists.
    std::span<const Text> entries = {};
    // Null for a row that is no quality setting; SelectedQuality and SelectQuality pass over it.
    int Quality::*setting = nullptr;
};

// A row on Page::None belongs to no tab and stays hidden, but its list is still filled, and the
// one for IDC_GLOW still counts in SelectedQuality.
constexpr Row kRows[] = {
    {IDC_OS, Page::System, Text::Os, Text::HintOtherOs},
    {IDC_MEMORY, Page::System, Text::Memory, Text::HintEnoughMemory},
    {IDC_PROCESSOR, Page::System, Text::Processor, Text::HintProcessor},
    {IDC_DISK, Page::System, Text::Disk, Text::HintEnoughDisk},
    {IDC_DIRECTX, Page::System, Text::DirectX, Text::HintDirectX},
    {IDC_SOUND_CARD, Page::System, Text::SoundCard, Text::HintSoundCard},
    {IDC_ADAPTER, Page::Display, Text::Adapter, Text::HintAdapter},
    {IDC_RESOLUTION, Page::Display, Text::Resolution, Text::HintResolution},
    {IDC_DEPTH, Page::Display, Text::Depth, Text::HintDepth},
    {IDC_REFRESH, Page::Display, Text::Refresh, Text::HintRefresh},
    {IDC_SUMMARY, Page::None, Text::Summary, Text::HintSummary, kSummaries},
    {IDC_CHARACTER_SHADOWS, Page::Graphics, Text::CharacterShadows, Text::HintCharacterShadows, kOffOn,
     &Quality::characterShadows},
    {IDC_HOUSE_SHADOWS, Page::Graphics, Text::HouseShadows, Text::HintHouseShadows, kOffOn, &Quality::houseShadows},
    {IDC_VIEW_RANGE, Page::Graphics, Text::ViewRange, Text::HintViewRange, kRanges, &Quality::viewRange},
    {IDC_TEXTURES, Page::Graphics, Text::Textures, Text::HintTextures, kTextures, &Quality::textures},
    {IDC_PLANTS, Page::Graphics, Text::Plants, Text::HintPlants, kOffOn, &Quality::plants},
    {IDC_SCREEN_EFFECT, Page::Effects, Text::ScreenEffect, Text::HintScreenEffect, kOffOn, &Quality::screenEffect},
    {IDC_WATER_EFFECT, Page::Effects, Text::WaterEffect, Text::HintWaterEffect, kOffOn, &Quality::waterEffect},
    {IDC_GLOW, Page::None, Text::Glow, Text::HintGlow, kOffOn, &Quality::glow},
    {IDC_WEATHER, Page::Effects, Text::Weather, Text::HintWeather, kOffOn, &Quality::weather},
    {IDC_WINDOW_MODE, Page::None, Text::WindowMode, Text::HintWindowMode, kWindowModes},
    {IDC_LANGUAGE, Page::Display, Text::Language, Text::HintLanguage, kLanguages},
};

constexpr int kShaderLists[] = {IDC_SCREEN_EFFECT, IDC_WATER_EFFECT, IDC_GLOW};

/// By OsKind.
constexpr Text kOsHints[] = {Text::HintOtherOs, Text::HintWindows98, Text::HintWindowsMe, Text::HintWindows2000,
                             Text::HintWindowsXp};

constexpr uint64_t kEnoughMemoryMB = 256;
constexpr double kEnoughDiskGB = 2;

/// From the window's corner to that of its client area.
constexpr POINT kFrameSize{3, 29};

// The visibility test keeps controls of the other pages, hidden by ShowTabPage, from answering for
// a spot they share with a visible one.
bool IsUnder(HWND control, POINT screen)
{
    RECT rect;
    return IsWindowVisible(control) && GetWindowRect(control, &rect) && screen.x >= rect.left &&
           screen.x <= rect.right && screen.y >= rect.top && screen.y <= rect.bottom;
}
} // namespace

void COptionsDlg::LoadTexts() const
{
    SetWindowTextA(Handle(), Format("%s (%s)", LoadText(Text::Title), LoadText(Text::Edition)).c_str());
    SetItemText(IDOK, LoadText(Text::Ok));
    SetItemText(IDCANCEL, LoadText(Text::Cancel));
    SetItemText(IDC_MULTI_LANGUAGE, LoadText(Text::MultiLanguage));

    // Entries are added without clearing the lists first, so this is meant to run once per dialog;
    // a second run would add them again.
    for (const Row& row : kRows)
    {
        SetItemText(LABEL_OF(row.control), LoadText(row.label));
        for (const Text entry : row.entries)
            List(row.control).Add(LoadText(entry));
    }

    // The labels lie on the dialog's colour, and would show as patches on a themed page.
    SetWindowTheme(Item(IDC_PAGES), L" ", L" ");
    for (size_t page = 0; page < std::size(kPageNames); ++page)
    {
        // The tab item takes a writable pointer, so the text needs a named string that lives until
        // the message has been handled.
        std::string name = LoadText(kPageNames[page]);
        const TCITEMA tab{.mask = TCIF_TEXT, .pszText = name.data()};
        SendMessageA(Item(IDC_PAGES), TCM_INSERTITEMA, page, reinterpret_cast<LPARAM>(&tab));
    }
}

void COptionsDlg::ShowTabPage(Page page) const
{
    const auto show = [&](int control, Page own) { ShowWindow(Item(control), own == page ? SW_SHOW : SW_HIDE); };

    SendMessageA(Item(IDC_PAGES), TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    for (const Row& row : kRows)
    {
        show(row.control, row.page);
        show(LABEL_OF(row.control), row.page);
    }
    // The check box carries its own text and has no row in the table, so it is switched
    // separately.
    show(IDC_MULTI_LANGUAGE, Page::Display);

    if (page != Page::Effects)
        return;
    // Without shaders these lists are locked at entry 0, Off. That happens only when the effects
    // page is opened, but saving does not depend on it: ApplyTo is told about shaders as well and
    // stores 0 for the screen and water effects.
    for (const int control : kShaderLists)
    {
        EnableWindow(Item(control), HasShaders());
        if (!HasShaders())
            List(control).Select(0);
    }
}

// Each member of Quality has a row with its member pointer. One added without a row would keep its
// default of 0 here, whatever the player chose.
Quality COptionsDlg::SelectedQuality() const
{
    Quality quality;
    for (const Row& row : kRows)
    {
        if (row.setting)
            quality.*row.setting = List(row.control).Selection();
    }
    return quality;
}

void COptionsDlg::SelectQuality(const Quality& quality) const
{
    for (const Row& row : kRows)
    {
        if (row.setting)
            List(row.control).Select(quality.*row.setting);
    }
}

void COptionsDlg::SelectSummary() const
{
    const ModeRecord* mode = m_display.Mode();
    // At 1024 x 768 and 32 bits, with the first five settings at 1 and the other four at 0, this
    // selects entry 2, Medium. Without a mode there is nothing to compare, and Custom is selected.
    List(IDC_SUMMARY).Select(mode ? FindPreset(mode->width, mode->height, m_display.Depth(), SelectedQuality()) : 0);
}

void COptionsDlg::OnMouseMove(POINT client)
{
    RECT window;
    GetWindowRect(Handle(), &window);
    // With the window at (100, 100), the client point (10, 20) becomes (113, 149) on the screen,
    // the system that IsUnder's rectangles use.
    const POINT screen{window.left + client.x + kFrameSize.x, window.top + client.y + kFrameSize.y};
    const Row* row = std::ranges::find_if(kRows, [&](const Row& candidate) {
        return IsUnder(Item(candidate.control), screen) || IsUnder(Item(LABEL_OF(candidate.control)), screen);
    });

    // 0 stands for no row under the pointer and clears the hint.
    const int control = row == std::end(kRows) ? 0 : row->control;
    // The text is loaded and set only when the pointer moves on to another control, not on each
    // mouse message.
    if (std::exchange(m_hintedControl, control) != control)
        SetItemText(IDC_HINT, control ? LoadText(MachineHint(control).value_or(row->hint)) : "");
}

// Returns a text only where the machine decides it; nullopt makes OnMouseMove fall back to the
// hint of the row.
std::optional<Text> COptionsDlg::MachineHint(int control) const
{
    const auto unless = [](bool fine, Text warning) { return fine ? std::nullopt : std::optional(warning); };
    switch (control)
    {
    case IDC_OS:
        // The kind serves as an index, so kOsHints has to grow and be ordered along with OsKind.
        return kOsHints[static_cast<int>(m_machine.os.GetOsKind())];
    case IDC_MEMORY:
        return unless(m_machine.HasMemoryMB(kEnoughMemoryMB), Text::HintLittleMemory);
    case IDC_DISK:
        // The comparison is strict: exactly 2 GB still brings the warning.
        return unless(m_machine.GetDiskSizeGB() > kEnoughDiskGB, Text::HintLittleDisk);
    case IDC_DIRECTX:
        return unless(m_machine.HasRequiredDirectX(), Text::HintOldDirectX);
    case IDC_SOUND_CARD:
        return unless(!m_machine.soundCard.empty(), Text::HintNoSoundCard);
    case IDC_HOUSE_SHADOWS:
        return unless(m_machine.HasLargePageFile(), Text::HintNoHouseShadows);
    case IDC_TEXTURES:
        return unless(GetAbilities().fullTextures, Text::HintLowTextures);
    case IDC_SCREEN_EFFECT:
        return unless(HasShaders(), Text::HintNoScreenEffect);
    case IDC_WATER_EFFECT:
        return unless(HasShaders(), Text::HintNoWaterEffect);
    default:
        return std::nullopt;
    }
}
