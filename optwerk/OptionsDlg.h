#pragma once

#include "common/platform/dialog/Dialog.h"
#include "common/platform/Handles.h"
#include "common/platform/Registry.h"
#include "optwerk/detect/DisplayChoice.h"
#include "optwerk/DropList.h"
#include "optwerk/Quality.h"
#include "optwerk/Texts.h"

/// The program's one window: it shows the machine, lets the player choose the display and the quality, and stores them.
class COptionsDlg : public CDialog
{
public:
    enum class Page
    {
        System,
        Display,
        Graphics,
        Effects,
        None,
    };

    COptionsDlg();

private:
    // OptionsDlg.cpp: start-up and events
    void OnInitDialog() override;
    void OnCommand(int control, int notification) override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTabSelChange();
    void FillSystemPage() const;
    void CreateSidePicture();
    void ApplyHardwareDefaults();
    Abilities GetAbilities() const;
    bool HasShaders() const;
    std::string LoadText(Text text) const;
    void ShowResourceMessage(Text text) const;
    CDropList List(int control) const { return CDropList(Item(control)); }

    // OptionsDlgLayout.cpp: labels, pages, quality lists and hints
    void LoadTexts() const;
    void ShowTabPage(Page page) const;
    Quality SelectedQuality() const;
    void SelectQuality(const Quality& quality) const;
    void SelectSummary() const;
    void OnMouseMove(POINT client);
    std::optional<Text> MachineHint(int control) const;

    // OptionsDlgDisplay.cpp: the four display lists, each of which shows m_display and refills those below it
    void ChooseFirstDisplay();
    void FillAdapterList() const;
    void FillResolutionList() const;
    void FillDepthList() const;
    void FillRefreshList() const;
    /// The refresh list's entry for a rate.
    std::string FormatRefresh(UINT rate) const;
    void OnAdapterChange();
    void OnResolutionChange();
    void OnDepthChange();
    void OnRefreshChange();
    bool SupportsTextureFormat(D3DFORMAT format) const;

    // OptionsDlgRegistry.cpp: the stored settings
    void ApplyStoredSettings(const CRegistryKey& key);
    void OnOK() override;
    void OnCancel() override;
    CRegistryKey OpenForWriting();
    bool WriteInstallFolder(const CRegistryKey& key) const;
    void WriteSettings(const CRegistryKey& key, const ModeRecord& mode) const;
    void ShowRegistryError(DWORD error) const;

    UniqueLibrary m_resources;
    UniqueGdiObject<HBITMAP> m_sidePicture;
    Machine m_machine;
    CDisplayChoice m_display;
    int m_hintedControl = 0;

    // The game keeps its window layout for one screen size, and it does not survive a change of that size.
    bool m_resetLayout = false;
    struct ScreenSize
    {
        UINT width = 0;
        UINT height = 0;
        bool operator==(const ScreenSize&) const = default;
    };
    /// The size that the stored layout was kept for: the stored one, else the one chosen at start.
    std::optional<ScreenSize> m_layoutScreen;
};
