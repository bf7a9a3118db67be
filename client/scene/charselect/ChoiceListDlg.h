#pragma once

#include "client/gui/window/GUIDialog.h"

#include <array>
#include <vector>

/// The channels of a game server group, each with a light for its load, and an OK button that asks for the chosen one.
/// The character select shows it when more than one channel is open, and the world after a zone move that offers
/// channels. It has no cancel: it stays until a channel is accepted.
class CChoiceListDlg : public CGUIDialog
{
public:
    enum class Control
    {
        List = 0,
        Ok = 1,
        FirstLight = 10,
    };

    enum class Load
    {
        Low,
        Middle,
        High,
    };

    CChoiceListDlg();
    ~CChoiceListDlg() override;

    static CChoiceListDlg* GetInstance();

    /// One row per open channel of the network data, in channel order.
    void Fill();
    void OnOK();

    /// The channel of each row.
    const std::vector<int>& GetRowChannels() const { return m_rowChannels; }

    /// Thousandths up to 509 are low, up to 709 middle, then high.
    static Load LoadOf(uint16_t thousandths);
    /// The text of a server kind's name, or 0 for a kind without one.
    static int ServerNameText(uint8_t serverKind);

protected:
    void OnControl(const ControlEvent& event) override;

private:
    std::array<CGUISprite*, 3> m_lights{};
    std::vector<int> m_rowChannels;
};
