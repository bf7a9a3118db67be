#pragma once

// The system menu (F11) and the option window with its three pages: refusals and display, effects, and sound.

#include "client/core/format/ClientOptions.h"
#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <array>
#include <cstdint>

/// The options that the option window edits: the record of "ClientOption.dat" and the refusal flags.
struct OptionWorkingCopy
{
    ClientOptions options;
    uint16_t refusals = 0;
};

/// The one working copy, which outlives the windows' visibility.
OptionWorkingCopy& GetOptionWorkingCopy();

class COptionDlg : public CGUIDialog
{
public:
    enum class Control
    {
        CharacterSelect = 0,
        Options = 1,
        Quit = 2,
        Close = 3,
    };

    COptionDlg();
    ~COptionDlg() override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    CHudSprites m_sprites;
};

class COptionTabDlg : public CGUIDialog
{
public:
    /// Controls of page p (0-2) have the identifier 100 * (p + 1) + the page's own number.
    static constexpr int PageControl(int page, int number) { return 100 * (page + 1) + number; }

    enum class Control
    {
        Tabs = 0,
        Page0 = 1,
        Page1 = 2,
        Page2 = 3,
        // Page 2's gauges and percent labels, by group: master, music, ambience.
        Gauge0 = 400,
        Gauge1,
        Gauge2,
        Percent0 = 410,
        Percent1,
        Percent2,
    };

    /// The three level groups, in the order of the page's rows.
    enum Group
    {
        Master = 0,
        Music = 1,
        Ambience = 2,
    };

    COptionTabDlg();
    ~COptionTabDlg() override;

    void Show(bool visible) override;
    void Update(bool& handled, bool& over) override;

    /// The three pages' boxes and the sound levels from the working copy, without reloading it.
    void ApplyOptions();
    /// Stores the working copy in the game state and "ClientOption.dat", and sends the refusal flags.
    void Save();
    int GetSelectedPage() const { return m_page; }
    float GetLevel(Group group) const { return m_levels[group]; }

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void LoadWorkingCopy();
    void SyncPage0();
    void SyncPage1();
    void SyncPage2();
    void SelectPage(int page);
    void UpdateSliders();
    void ShowLevel(Group group);
    void OnCheck(int page, int number, bool checked);

    CHudSprites m_sprites;
    int m_page = 0;
    std::array<float, 3> m_levels{1, 1, 1};
    std::array<float, 3> m_remembered{1, 1, 1};
};

COptionDlg* GetOptionDlg();
COptionTabDlg* GetOptionTabDlg();
