#pragma once

// The NPC shop: the goods of one of an NPC's shops on pages of an 8 x 12 grid in up to four tabs, bought for gold,
// for the second currency or for tokens, and sold back. It also owns the repair mode and the repair of everything
// worn.

#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"
#include "client/ui/trade/TradeGrid.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CGameData;
struct CNPCInfo;

class CShopDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Tabs = 0,
        RepairMode = 1,
        RepairAll = 2,
        Refresh = 3,
        PreviousPage = 4,
        NextPage = 5,
        PageLabel,
        CurrencyCaption,
        CurrencyAmount,
    };

    static constexpr GUISize kSize = {269, 439};
    static constexpr size_t kTabCount = 4;
    static constexpr size_t kPageLimit = 4;
    static constexpr trade::GridFrame kGrid = {{30, 52}, 8, 12, {30, 52, 237, 364}};
    static constexpr uint32_t kPurchaseInterval = 500;

    CShopDlg();
    ~CShopDlg() override;

    /// After the window is shown: lays out the goods of the NPC's shop of that number. An unknown NPC or shop shows an
    /// empty shop.
    void Open(uint32_t npcId, uint8_t shopNumber, uint16_t kind);
    /// Asks whether to repair everything worn, at what price.
    void AskRepairAll();
    /// Runs the repair-all answer; every frame, and from the windows that start the question. The request names the
    /// NPC of the shop last opened, or `npcId` when a window of another NPC's service asked.
    void CheckRepairAllAnswer(CGameData& game, std::optional<uint32_t> npcId = std::nullopt);
    /// Gives the goods of the slot a new grade, as a refresh would.
    void RerollItem(CSlotItem& slot);

    // The price of one unit of goods, and what selling would bring; each saturates.
    uint32_t GetGoldPrice(const CSlotItem& goods) const;
    uint32_t GetSecondCurrencyPrice(const CSlotItem& goods) const;
    uint64_t GetSaleValue(const CSlotItem& item, uint32_t count) const;
    /// The token that the goods of a token shop ask for; 0 for none.
    static uint16_t GetTokenId(const CSlotItem& goods);

    uint32_t GetNpcId() const { return m_npcId; }
    int GetCurrentTab() const { return m_currentTab; }
    int GetCurrentPage() const { return m_currentPage[static_cast<size_t>(m_currentTab)]; }
    int GetPageCount(int tab) const;
    bool IsRefreshable() const { return m_refreshable; }
    bool UsesSecondGoldPrice() const { return m_secondGoldPrice; }
    bool UsesSecondCurrency() const { return m_secondCurrency; }
    bool UsesTokens() const { return m_tokens; }
    const std::vector<SlotPtr>& GetSlots() const { return m_slots; }
    /// The goods of the current page.
    std::vector<CSlotItem*> GetPageSlots() const;
    const std::string& GetCaption(size_t line, size_t tab) const { return m_captions.at(line).at(tab); }

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Render(int x, int y) override;
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    CNPCInfo* FindShopNPC() const;
    uint8_t GetTradeTax() const;
    uint8_t GetRepairTax() const;
    /// Whom the repair of everything is asked of.
    uint32_t GetRepairPartner() const;
    void SelectTab(int tab);
    void SetCaptions(int line);
    void ApplyKind(uint16_t kind);
    void BuildSlots();
    void LayoutPages();
    void RefreshPageLabel();
    void Refresh();
    void ApplyRolledGrade(CSlotItem& slot, CItem& source);
    void FreeSlots();

    void BuyClick(CSlotItem& goods, bool rightButton);
    void Purchase();
    void SellFromInventory();
    void SellFromCursor();
    /// Refusals of a sale, as chat lines; true when the item may be sold.
    bool MaySell(const CSlotItem& item) const;
    void ShowShortfall() const;
    bool CanAfford(const CSlotItem& goods, uint32_t quantity) const;
    void SendSale(ItemPosWord position, uint8_t count);

    CHudSprites m_sprites;
    CGUISprite* m_normalBody = nullptr;
    CGUISprite* m_currencyBody = nullptr;
    uint32_t m_lastPurchaseTime = 0;
    std::vector<SlotPtr> m_slots;
    CSlotRef m_selected;
    int32_t m_purchaseAnswer = 0;
    int32_t m_dropSaleAnswer = 0;
    int32_t m_inventorySaleAnswer = 0;
    uint8_t m_shopNumber = 0;
    int m_currentTab = 0;
    uint32_t m_quantity = 0;
    bool m_secondGoldPrice = false;
    bool m_secondCurrency = false;
    bool m_tokens = false;
    bool m_refreshable = false;
    int32_t m_repairAllAnswer = 0;
    uint32_t m_npcId = 0;
    GUIPoint m_layoutOrigin;
    std::array<std::array<std::string, kTabCount>, 16> m_captions;
    std::array<int32_t, kTabCount> m_currentPage{};
};

CShopDlg* GetShopDlg();
