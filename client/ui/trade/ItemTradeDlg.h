#pragma once

// The common base of the windows in which a player sells goods to others: the stall and the camp shop. It keeps the
// chat list, the customer list and the table of customers, and declares what each shop window supplies.

#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CGUIEdit;
class CGUIListBox;

class CItemTradeDlg : public CGUIDialog
{
public:
    static constexpr size_t kCustomerCount = 10;
    /// More lines than this, and the oldest goes before the next is added.
    static constexpr int kChatLineLimit = 100;
    static constexpr uint32_t kCustomerColour = 0xFF64FF64;

    struct Customer
    {
        uint32_t id = 0; ///< 0 for a free entry; the used entries come first.
        std::string name;
    };

    /// What a shop window adds to the price of repairing everything at an NPC while it shows.
    struct RepairTax
    {
        uint8_t percent = 0;
        std::string shopName;
    };

    ~CItemTradeDlg() override;

    /// Keeps at most 101 lines, and scrolls so that the new one shows.
    void AddChatLine(std::string_view text, uint32_t argb);
    /// Nothing for an identifier already present, or with every entry used. The name is cut at 16 bytes or its first
    /// NUL.
    void AddCustomer(uint32_t id, std::string_view name);
    /// The entries behind it move up; nothing for an identifier that is not present.
    void RemoveCustomer(uint32_t id);
    void ClearCustomers();
    const std::array<Customer, kCustomerCount>& GetCustomers() const { return m_customers; }
    size_t GetCustomerCount() const;

    /// The owner of the shop being shown; the own identifier for the own stall.
    uint32_t GetTradePartner() const { return m_tradePartner; }

    /// Sends a line to the owner and every customer.
    virtual void SendTradeChat(std::string_view text) = 0;
    /// Lists goods in the window; this base only plays the item's sound when asked to, and lets the item go.
    virtual void AddListedItem(SlotPtr item, bool withSound);
    /// Nothing unless the window charges a tax on repairs while it shows.
    virtual std::optional<RepairTax> GetRepairTax() const { return std::nullopt; }

    CGUIEdit* GetChatEdit() const { return m_chatEdit; }
    CGUIListBox* GetChatList() const { return m_chatList; }
    CGUIListBox* GetCustomerList() const { return m_customerList; }

protected:
    CItemTradeDlg() = default;

    /// Centred on the screen, with frame type 1 and the wide frame's title and body, the marks drawn into the body.
    void SetUpTradeFrame(GUISize size, const std::vector<BodyMark>& marks);
    /// The derived window builds and owns the controls; the base only uses them, and gives the chat line black text
    /// on a light field.
    void SetTradeControls(CGUIEdit* chatEdit, CGUIListBox* chatList, CGUIListBox* customerList);
    void SetTradePartner(uint32_t id) { m_tradePartner = id; }
    /// The prototype's sound from "Sound\Item", unless it has none.
    static void PlayListedSound(const CSlotItem& item, bool withSound);

private:
    CHudSprites m_sprites;
    CGUIEdit* m_chatEdit = nullptr;
    CGUIListBox* m_chatList = nullptr;
    CGUIListBox* m_customerList = nullptr;
    uint32_t m_tradePartner = 0;
    std::array<Customer, kCustomerCount> m_customers{};
};
