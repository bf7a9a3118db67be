#pragma once

// The trade window of a guild's shop camp. The guild's manager lists goods on its grid, takes them back and sets the
// shop's tax; customers buy the goods, sell their own items to the camp and repair, paying the tax. Everybody present
// talks through its chat line.

#include "client/gamedata/slot/SlotItem.h"
#include "client/ui/slot/SlotShades.h"
#include "client/ui/trade/ItemTradeDlg.h"
#include "client/ui/trade/TradeGrid.h"

#include <array>
#include <cstdint>
#include <vector>

class CCampShopDlg : public CItemTradeDlg
{
public:
    enum class Control
    {
        ChatEdit = 0,
        ChatList,
        CustomerList,
        Tax,
        RepairCursor,
        RepairAll,
        TaxRate,
        GuildName,
    };

    enum class Mode : uint8_t
    {
        Customer = 0,
        Manager = 1,
    };

    static constexpr GUISize kSize = {380, 413};
    static constexpr trade::GridFrame kGrid = {{111, 67}, 10, 8, {111, 67, 372, 270}};
    static constexpr size_t kCellCount = 80;
    static constexpr uint64_t kEmptyCell = 0xFEFFFFFFFFFFFFFF;

    CCampShopDlg();
    ~CCampShopDlg() override;

    /// Enters the shop of a camp creature; false, with nothing changed but the partner (the window's and the game's),
    /// when the client lacks the creature, its character data or its guild.
    bool Open(uint32_t campCreatureId);
    /// The popup entry sets it before entering; hiding sets customer mode again.
    void SetMode(Mode mode) { m_mode = mode; }
    Mode GetMode() const { return m_mode; }
    uint32_t GetCampId() const { return m_campId; }

    void SetTaxRate(uint32_t rate);
    uint8_t GetTaxRate() const { return m_taxRate; }

    void SendTradeChat(std::string_view text) override;
    /// Refused, and the item freed, for a place taken apart from the kind or one that leaves the grid.
    void AddListedItem(SlotPtr item, bool withSound) override;
    /// The listed item at exactly that position word, or null.
    CSlotItem* FindListedItem(ItemPosWord position) const;
    /// Unlists the item and hands it to the caller; null when it is not listed.
    SlotPtr RemoveListedItem(const CSlotItem* item);
    const std::vector<SlotPtr>& GetListedItems() const { return m_listed; }
    uint64_t GetCell(int column, int line) const { return m_cells.at(static_cast<size_t>(line * 10 + column)); }

    std::optional<RepairTax> GetRepairTax() const override;

    /// The chat line's Return.
    void SendChatLine();
    void PressButton(Control button);

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Render(int x, int y) override;
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    /// Runs at most one answer; true when the frame's mouse handling is to be skipped.
    bool CheckAnswers();
    void SellHeldItem();
    void SetTax();
    void BuySelectedItem();
    void ListHeldItem();
    void DropHeldItem(int cursorX, int cursorY);
    void ClickListedItem(int cursorX, int cursorY, bool rightButton);
    void AskRegister(const CSlotItem& held, int cursorX, int cursorY);
    void AskSell(const CSlotItem& held);
    /// Whether an item of that size fits from that cell: nullopt when it leaves the grid, else whether all its cells
    /// are free.
    std::optional<bool> Fits(int column, int line, int width, int height) const;
    void MarkCells(const CSlotItem& item, uint64_t value);
    void ClearGoods();

    int32_t m_sellAnswer = 0;
    int32_t m_taxAnswer = 0;
    uint32_t m_taxValue = 0;
    int32_t m_buyAnswer = 0;
    uint32_t m_buyCount = 0;
    CSlotRef m_itemToBuy;
    int32_t m_registerAnswer = 0;
    uint32_t m_registerPrice = 0;
    uint8_t m_registerCell = 0;
    uint8_t m_taxRate = 0;
    uint32_t m_campId = 0;
    Mode m_mode = Mode::Customer;
    std::vector<SlotPtr> m_listed;
    std::array<uint64_t, kCellCount> m_cells{};
    /// Hiding the window while it is being built changes nothing around it.
    bool m_built = false;
};

CCampShopDlg* GetCampShopDlg();
