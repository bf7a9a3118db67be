#pragma once

// The player's storage: up to four tabs of an 8 x 12 grid and the stored gold, behind a four-character password.

#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"
#include "client/ui/trade/TradeGrid.h"

#include <array>
#include <string_view>

class CStorageDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Tabs = 0,
        Withdraw = 1,
        Deposit = 2,
        Password = 3,
        Gold,
    };

    enum class PasswordMode
    {
        None = 0,
        Entry = 1,  ///< The password entry dialog is open.
        Change = 2, ///< The password set or change dialog is open.
    };

    static constexpr GUISize kSize = {256, 408};
    static constexpr size_t kTabCount = 4;
    static constexpr trade::GridFrame kGrid = {{23, 52}, 8, 12, {23, 52, 231, 364}};
    /// What the next tab costs, by the number owned.
    static constexpr std::array<uint32_t, kTabCount> kTabPrices = {0, 100000, 1000000, 5000000};
    static constexpr std::array<std::string_view, kTabCount> kTabNames = {"I", "II", "III", "IV"};

    CStorageDlg();
    ~CStorageDlg() override;

    /// Asks for the password, or has one set first.
    void Open();
    void ClearPasswordMode() { m_passwordMode = PasswordMode::None; }
    /// Names the owned tabs, and makes the last of them current.
    void SetTabCaptions();
    /// Set by the storage reply.
    void SetOpen(bool open) { m_open = open; }
    bool IsOpen() const { return m_open; }
    PasswordMode GetPasswordMode() const { return m_passwordMode; }
    int GetCurrentTab() const { return m_currentTab; }
    /// Sent with a new password.
    uint8_t GetPasswordFlag() const { return m_passwordFlag; }

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Render(int x, int y) override;
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void ChooseTab(int tab);
    bool RunAnswers();
    void SplitItem();
    bool LayoutAndPickItems();
    void DropHeldItem();
    void PutBack();

    CHudSprites m_sprites;
    int m_currentTab = 0;
    PasswordMode m_passwordMode = PasswordMode::None;
    int32_t m_tabAnswer = 0;
    CSlotRef m_splitItem;
    int32_t m_splitAnswer = 0;
    uint32_t m_splitCount = 0;
    int32_t m_depositAnswer = 0;
    int32_t m_withdrawAnswer = 0;
    uint32_t m_goldAmount = 0;
    uint8_t m_passwordFlag = 0;
    bool m_open = false;
    /// Hiding the window while it is being built changes nothing around it.
    bool m_built = false;
};

CStorageDlg* GetStorageDlg();
