#pragma once

// The player stall: its owner names and opens it, lists goods with their prices and takes them back; other players
// come in, buy and chat.

#include "client/ui/trade/ItemTradeDlg.h"
#include "client/ui/trade/TradeGrid.h"

class CStallDlg : public CItemTradeDlg
{
public:
    enum class Control
    {
        ChatEdit = 0,
        ChatList,
        CustomerList,
        OwnerName,
    };

    static constexpr GUISize kSize = {380, 413};
    static constexpr size_t kTitleLimit = 30;
    /// The goods' cells, ten by eight.
    static constexpr trade::GridFrame kGrid = {{111, 67}, 10, 8, {111, 67, 372, 270}};

    CStallDlg();
    ~CStallDlg() override;

    /// Opens the own stall (`owner` the own identifier) or enters another's. The own stall without a name asks for
    /// one first.
    void Open(uint32_t owner, std::string_view name);
    /// Runs the answer of the name question; every frame, from the in-game scene.
    void CheckNameAnswer();
    /// Before a stall item goes: a selection of it is dropped.
    void ForgetSelectedItem(const CSlotItem* item);

    void SendTradeChat(std::string_view text) override;
    /// Nothing when an item already lies at the same place.
    void AddListedItem(SlotPtr item, bool withSound) override;

    bool IsOwnStall() const;
    const std::string& GetOwnerName() const { return m_ownerName; }
    const CSlotItem* GetSelectedItem() const { return m_selected.Get(); }

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Render(int x, int y) override;
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void SendChatLine();
    void ListHeldItem();
    void SendListing();
    void BuyItem();
    void LayoutAndPickItems();
    void OfferItem(CSlotItem& item, bool rightButton);
    /// The stall's goods and customers are gone, the lists empty.
    void ClearStall();

    std::string m_nameBuffer;
    std::string m_ownerName;
    int32_t m_nameAnswer = 0;
    int32_t m_priceAnswer = 0;
    uint32_t m_price = 0;
    uint16_t m_targetIndex = 0;
    int32_t m_purchaseAnswer = 0;
    uint32_t m_purchaseQuantity = 0;
    CSlotRef m_selected;
    /// Hiding the window while it is being built changes nothing around it.
    bool m_built = false;
};

CStallDlg* GetStallDlg();
