#pragma once

// The exchange between two players: the partner's offer on the left, the own on the right, each an 8 x 4 grid, a gold
// amount, a lock mark and an accept mark. The server's echoes set the marks; its completion or cancellation closes the
// exchange, and the window stays until the player has taken every received item out.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"
#include "client/ui/trade/TradeGrid.h"

class CGUICheckBox;

class CExchangeDlg : public CGUIDialog
{
public:
    enum class Control
    {
        PartnerLock = 0,
        OwnLock = 1,
        PartnerAccept = 2,
        OwnAccept = 3,
        PartnerCancel = 4,
        OwnCancel = 5,
        Gold = 6,
        LeftTitle,
        RightTitle,
        PartnerName,
        OwnName,
        PartnerGold,
        OwnGold,
    };

    static constexpr GUISize kSize = {512, 256};
    static constexpr int kHalfWidth = 256;
    static constexpr trade::GridFrame kPartnerGrid = {{24, 77}, 8, 4, {24, 77, 230, 179}};
    static constexpr trade::GridFrame kOwnGrid = {{280, 77}, 8, 4, {280, 77, 486, 179}};

    CExchangeDlg();
    ~CExchangeDlg() override;

    // The server's echoes: the own identifier changes the own mark, any other the partner's.
    void SetAccepted(uint32_t character);
    void ClearAccepted(uint32_t character);
    void SetLocked(uint32_t character);
    void ClearLocked(uint32_t character);
    /// The partner's offer becomes the player's; the window shows only the own half from now on.
    void Complete();
    /// The partner's offer goes, the own gold comes back; the own items wait for the server.
    void Cancel();
    /// The answer to the server's close check: hides a closed exchange once the own side and the cursor are empty.
    void CloseIfEmpty();
    /// Places a slot of the partner's side on the screen.
    void PlaceOtherItem(CSlotItem& slot) const;

    bool IsClosed() const { return m_closed; }
    /// Whether the purse can take the partner's gold.
    static bool CanTakeOtherGold(uint32_t gold, uint32_t partnerOffer);
    bool HasRoomForOtherItems() const;

    void BuildFrame(int frameType) override;
    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Render(int x, int y) override;
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    CGUICheckBox& Mark(Control id) const;
    /// Without the click's effect.
    void SetMark(Control id, bool checked);
    void SetLayout(bool closed);
    /// Withdraws the own lock and acceptance before the own offer changes.
    void BeforeOfferChange();
    void ChangeGoldOffer();
    bool LayoutAndPickItems();
    bool DropOnOwnGrid();
    void OnLockClick();
    void OnAcceptClick();
    void OnCancelClick();
    void AskGold();
    void SendCommand(uint8_t kind) const;
    int OwnGridLeft() const { return m_closed ? kOwnGrid.origin.x - kHalfWidth : kOwnGrid.origin.x; }
    void ReportFullPurse() const;

    CHudSprites m_sprites;
    CGUISprite* m_wideTitle = nullptr;
    CGUISprite* m_wideBody = nullptr;
    CGUISprite* m_halfTitle = nullptr;
    CGUISprite* m_halfBody = nullptr;
    int32_t m_goldAnswer = 0;
    uint32_t m_goldAmount = 0;
    bool m_closed = false;
    bool m_halfLayout = false;
    bool m_settingMarks = false;
    GUIPoint m_layoutOrigin;
};

CExchangeDlg* GetExchangeDlg();
