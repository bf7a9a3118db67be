#include "client/ui/trade/ShopDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ShopPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/trade/ItemTradeDlg.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace
{
using Control = CShopDlg::Control;

enum class Text
{
    RepairAllAsk = 161,
    RepairAllTooDear = 162,
    NotSellable = 135,
    SaleTooRich = 217,
    NotEnoughGold = 252,
    SellFor = 253,
    HowMany = 254,
    BuyFor = 255,
    BuyForCurrency = 256,
    FromQuickSlot = 257,
    NotEnoughCurrency = 258,
    SellEquipment = 259,
    CurrencyCaption = 2150,
    NothingToRepair = 2151,
    Refresh = 2152,
    RepairMode = 2153,
    RepairAll = 2154,
    SkillForSale = 2755,
    NoTokens = 2793,
    CampRepairAsk = 2999,
    BuyForTokens = 3167,
};

/// Which of the slot's markers says what the goods are paid with.
constexpr size_t kGoodsMarker = 0;
constexpr uint32_t kShopGoods = 0x1;
constexpr uint32_t kCurrencyGoods = 0x2;
constexpr uint32_t kTokenGoods = 0x4;

constexpr int kNoticeType = 129;
constexpr uint32_t kLargestGold = std::numeric_limits<uint32_t>::max();
/// Prices are figured with this single-precision hundredth, so that every build truncates alike.
constexpr double kHundredth = static_cast<double>(0.01f);
constexpr size_t kTradeTaxEntry = 0;
constexpr size_t kRepairTaxEntry = 1;
constexpr uint16_t kFirstTokenId = 3401;
constexpr uint16_t kSecondTokenId = 3402;
constexpr int kFirstEquipmentType = 3;
constexpr int kLastEquipmentType = 40;
constexpr int kRankSheet = 18;

CShopDlg* g_shopDlg = nullptr;

/// The tab captions by line, copied from the text table when the window is built; 0 leaves a caption empty.
constexpr std::array<std::array<int, CShopDlg::kTabCount>, 16> kCaptionTexts = {{
    {2095, 2096, 0, 0},
    {2097, 2098, 0, 0},
    {2099, 2100, 0, 0},
    {2101, 2102, 0, 0},
    {2103, 0, 0, 0},
    {2104, 2105, 2106, 0},
    {2107, 2108, 2109, 2110},
    {2111, 2112, 2113, 2114},
    {2115, 0, 0, 0},
    {2116, 2117, 2118, 2119},
    {2127, 2128, 2129, 2130},
    {2120, 0, 0, 0},
    {2121, 2122, 2123, 0},
    {2124, 2125, 2126, 0},
    {2104, 0, 0, 0},
    {2104, 0, 0, 0},
}};

enum class KindEffect
{
    None,
    Repair,
    RepairRefresh,
    Tokens,
    SecondGoldPrice,
    SecondCurrency,
};

struct KindRule
{
    uint16_t kind;
    int line; ///< -1 keeps the captions.
    KindEffect effect;
};

constexpr KindRule kKindRules[] = {
    {11, 7, KindEffect::RepairRefresh},
    {61, 9, KindEffect::RepairRefresh},
    {12, 6, KindEffect::RepairRefresh},
    {62, 10, KindEffect::RepairRefresh},
    {13, 5, KindEffect::Repair},
    {63, 15, KindEffect::Repair},
    {131, 14, KindEffect::None},
    {31, 4, KindEffect::None},
    {81, 11, KindEffect::None},
    {32, 3, KindEffect::None},
    {82, 12, KindEffect::None},
    {33, 2, KindEffect::None},
    {83, 13, KindEffect::None},
    {34, 0, KindEffect::None},
    {35, 1, KindEffect::None},
    {123, 4, KindEffect::Tokens},
    {128, 11, KindEffect::Tokens},
    {124, 3, KindEffect::Tokens},
    {129, 12, KindEffect::Tokens},
    {125, 2, KindEffect::Tokens},
    {130, 13, KindEffect::Tokens},
    {126, 0, KindEffect::Tokens},
    {127, 1, KindEffect::Tokens},
    {66, 9, KindEffect::SecondGoldPrice},
    {67, 10, KindEffect::SecondGoldPrice},
    {68, 15, KindEffect::SecondGoldPrice},
    {16, 7, KindEffect::SecondGoldPrice},
    {17, 6, KindEffect::SecondGoldPrice},
    {18, 5, KindEffect::SecondGoldPrice},
    {27, 8, KindEffect::SecondCurrency},
    {77, 8, KindEffect::SecondCurrency},
    {28, 7, KindEffect::SecondCurrency},
    {29, 6, KindEffect::SecondCurrency},
    {78, 9, KindEffect::SecondCurrency},
    {79, 10, KindEffect::SecondCurrency},
    {47, -1, KindEffect::None},
};

constexpr SheetRect kPreviousRects[] = {{0, 0, 13, 13}, {0, 26, 13, 39}, {0, 13, 13, 26}, {0, 0, 13, 13}};
constexpr SheetRect kNextRects[] = {{13, 0, 26, 13}, {13, 26, 26, 39}, {13, 13, 26, 26}, {13, 0, 26, 13}};

ControlLayout PageButton(Control id, GUIPoint at, const SheetRect (&rects)[4])
{
    ControlLayout line = PictureButton(id, at);
    return line.Images(kRankSheet, rects[0], rects[1], rects[2], rects[3]);
}

const ControlLayout kControls[] = {
    Tabs(Control::Tabs, {1, 15}, {252, 31}, 3)
        .Tab(ControlLayout::kNoText)
        .Tab(ControlLayout::kNoText)
        .Tab(ControlLayout::kNoText)
        .Tab(ControlLayout::kNoText),
    Button(Control::Refresh, {28, 397}, 3, Text::Refresh).Hidden(),
    Button(Control::RepairMode, {102, 397}, 3, Text::RepairMode).Hidden(),
    Button(Control::RepairAll, {176, 397}, 3, Text::RepairAll).Hidden(),
    PageButton(Control::PreviousPage, {134, 373}, kPreviousRects),
    PageButton(Control::NextPage, {219, 373}, kNextRects),
    Label({158, 374}, ControlLayout::kNoText, Control::PageLabel),
    Label({35, 379}, Text::CurrencyCaption, Control::CurrencyCaption).Hidden(),
    Label({135, 379, 239, 395}, GUIAlign::Right, ControlLayout::kNoText, Control::CurrencyAmount).Hidden(),
};

CGameData& Game()
{
    return GetGameData();
}

uint32_t Truncated(double value)
{
    if (!(value > 0))
        return 0;
    return value >= static_cast<double>(kLargestGold) ? kLargestGold : static_cast<uint32_t>(value);
}

/// `base` plus a percentage of it.
uint32_t WithTax(uint32_t base, uint32_t percent)
{
    return trade::AddGold(base, Truncated(percent * kHundredth * base));
}

bool IsClientIdle()
{
    const CClientSocket* socket = CClientSocket::GetInstance();
    return !socket || socket->GetStatus() == ClientStatus::Idle;
}

int PageCountOf(const CNPCInfo* npc, uint8_t shop, int tab)
{
    if (!npc || shop >= npc->GetShopLayout().size())
        return 0;
    const ShopTab& tabs = npc->GetShopLayout()[shop];
    if (tab < 0 || static_cast<size_t>(tab) >= tabs.size())
        return 0;
    return static_cast<int>(std::min(tabs[static_cast<size_t>(tab)].size(), CShopDlg::kPageLimit));
}

/// The repair price of everything worn in the set, or nothing for a set that does not exist.
std::optional<uint64_t> RepairCost(const CCharStatus& status)
{
    if (status.weaponSet > 1)
        return std::nullopt;
    uint64_t total = 0;
    for (size_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    {
        const bool otherHand = (EquipSlot::IsMainHand(slot) && slot != EquipSlot::MainHand(status.weaponSet)) ||
                               (EquipSlot::IsOffHand(slot) && slot != EquipSlot::OffHand(status.weaponSet));
        const CSlotItem* item = status.GetEquipItem(slot);
        if (otherHand || !item || !item->IsRepairable() || item->GetCount() >= item->GetMaxDurability())
            continue;
        total += item->GetItem().GetRepairPrice();
    }
    return total;
}

/// The camp shop's tax on repairs, while it shows.
std::optional<CItemTradeDlg::RepairTax> CampRepairTax()
{
    const CGameScene* scene = GetGameScene();
    const auto* camp = scene ? dynamic_cast<const CItemTradeDlg*>(scene->GetWindowOf<CCampShopDlg>()) : nullptr;
    if (!camp || !camp->IsVisible())
        return std::nullopt;
    return camp->GetRepairTax();
}
} // namespace

CShopDlg* GetShopDlg()
{
    return g_shopDlg;
}

CShopDlg::CShopDlg()
{
    std::vector<BodyMark> normal = {Box({156, 356}, {62, 18})};
    std::vector<BodyMark> currency = {Box({33, 362}, {208, 20})};
    trade::AddCellFrames(normal, {kGrid.origin.x, kGrid.origin.y - 16}, kGrid.columns, kGrid.lines);
    trade::AddCellFrames(currency, {kGrid.origin.x, kGrid.origin.y - 16}, kGrid.columns, kGrid.lines);
    const GUISize body = {kSize.width, kSize.height - kFrameTopRect.Height()};
    SetSize(kSize.width, kSize.height);
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        SetPosition(manager->GetScreenWidth() - 525, 135);
    // The tab strip lies where the paged windows have theirs.
    SetFrameType(5);
    SetTitleSprite(m_sprites.Make(trade::PaintWideTitle(kSize.width)));
    m_normalBody = m_sprites.Make(trade::PaintWideBody(body, normal));
    m_currencyBody = m_sprites.Make(trade::PaintWideBody(body, currency));
    SetBackgroundSprite(m_normalBody);
    for (size_t line = 0; line < kCaptionTexts.size(); ++line)
        for (size_t tab = 0; tab < kTabCount; ++tab)
            if (kCaptionTexts[line][tab] != 0)
                m_captions[line][tab] = TableText(kCaptionTexts[line][tab]).substr(0, 15);
    BuildControls(kControls);
    g_shopDlg = this;
    Show(false);
}

CShopDlg::~CShopDlg()
{
    if (g_shopDlg == this)
        g_shopDlg = nullptr;
    FreeSlots();
    SetTitleSprite(nullptr);
    SetBackgroundSprite(nullptr);
}

CNPCInfo* CShopDlg::FindShopNPC() const
{
    return m_npcId != 0 ? CNPCMgr::GetInstance().FindNPC(m_npcId) : nullptr;
}

int CShopDlg::GetPageCount(int tab) const
{
    return PageCountOf(FindShopNPC(), m_shopNumber, tab);
}

void CShopDlg::Open(uint32_t npcId, uint8_t shopNumber, uint16_t kind)
{
    m_purchaseAnswer = 0;
    m_dropSaleAnswer = 0;
    m_inventorySaleAnswer = 0;
    m_repairAllAnswer = 0;
    m_selected = {};
    m_quantity = 0;
    m_secondGoldPrice = false;
    m_secondCurrency = false;
    m_tokens = false;
    m_currentTab = 0;
    m_npcId = npcId;
    Game().services.npcId = npcId;
    m_shopNumber = shopNumber;

    ApplyKind(kind);
    Get<CGUITabControl>(Control::Tabs).Select(0);
    m_currentPage.fill(0);
    BuildSlots();
    LayoutPages();
    RefreshPageLabel();
    Find(Control::Refresh)->Show(m_refreshable);
}

void CShopDlg::SetCaptions(int line)
{
    auto& tabs = Get<CGUITabControl>(Control::Tabs);
    for (size_t tab = 0; tab < kTabCount; ++tab)
        if (CGUITabButton* button = tabs.GetTab(static_cast<int>(tab)))
            button->SetCaption(m_captions[static_cast<size_t>(line)][tab], true, true, ControlLayout::kWhite);
}

void CShopDlg::ApplyKind(uint16_t kind)
{
    SetBackgroundSprite(m_normalBody);
    m_refreshable = false;
    const auto rule = std::ranges::find(kKindRules, kind, &KindRule::kind);
    if (rule == std::end(kKindRules))
        return;
    if (rule->line >= 0)
        SetCaptions(rule->line);
    switch (rule->effect)
    {
    case KindEffect::RepairRefresh:
        m_refreshable = true;
        [[fallthrough]];
    case KindEffect::Repair:
        Find(Control::RepairMode)->Show(true);
        Find(Control::RepairAll)->Show(true);
        break;
    case KindEffect::Tokens:
        m_tokens = true;
        break;
    case KindEffect::SecondGoldPrice:
        m_secondGoldPrice = true;
        break;
    case KindEffect::SecondCurrency:
        m_secondCurrency = true;
        for (const Control id : {Control::PageLabel, Control::PreviousPage, Control::NextPage})
            Find(id)->Show(false);
        for (const Control id : {Control::CurrencyCaption, Control::CurrencyAmount})
            Find(id)->Show(true);
        SetBackgroundSprite(m_currencyBody);
        break;
    case KindEffect::None:
        break;
    }
}

void CShopDlg::FreeSlots()
{
    m_selected = {};
    m_slots.clear();
}

void CShopDlg::BuildSlots()
{
    FreeSlots();
    CNPCInfo* npc = FindShopNPC();
    if (!npc)
        return;
    npc->BuildShopItems();
    if (m_refreshable)
        npc->RefreshShopItems();
}

void CShopDlg::LayoutPages()
{
    m_slots.clear();
    m_layoutOrigin = {GetX(), GetY()};
    const CNPCInfo* npc = FindShopNPC();
    if (!npc || m_shopNumber >= npc->GetShopLayout().size())
        return;
    const ShopTab& tabs = npc->GetShopLayout()[m_shopNumber];
    const uint32_t goods = kShopGoods | (m_secondCurrency ? kCurrencyGoods : 0) | (m_tokens ? kTokenGoods : 0);
    for (size_t tab = 0; tab < std::min(tabs.size(), kTabCount); ++tab)
    {
        for (size_t page = 0; page < std::min(tabs[tab].size(), kPageLimit); ++page)
        {
            std::array<std::array<bool, 8>, 12> taken{};
            for (const std::unique_ptr<CItem>& item : tabs[tab][page].items)
            {
                if (!item || item->GetPrototypeID() == 0)
                    continue;
                const int width = std::max<int>(item->GetInfo().width, 1);
                const int height = std::max<int>(item->GetInfo().height, 1);
                const auto fits = [&](int x, int y) {
                    for (int dy = 0; dy < height; ++dy)
                        for (int dx = 0; dx < width; ++dx)
                            if (taken[static_cast<size_t>(y + dy)][static_cast<size_t>(x + dx)])
                                return false;
                    return true;
                };
                std::optional<GUIPoint> place;
                for (int y = 0; !place && y + height <= kGrid.lines; ++y)
                    for (int x = 0; !place && x + width <= kGrid.columns; ++x)
                        if (fits(x, y))
                            place = GUIPoint{x, y};
                if (!place)
                    continue;
                const auto tag = static_cast<ItemPosWord>((page * kTabCount + tab) << 12);
                SlotPtr slot = CSlotItem::CreateFromItem(*item, ItemPos{tag});
                if (!slot)
                    continue;
                slot->markers[kGoodsMarker] = goods;
                trade::PlaceSlotAt(*slot, GetX() + kGrid.origin.x, GetY() + kGrid.origin.y, place->x, place->y);
                for (int dy = 0; dy < height; ++dy)
                    for (int dx = 0; dx < width; ++dx)
                        taken[static_cast<size_t>(place->y + dy)][static_cast<size_t>(place->x + dx)] = true;
                m_slots.push_back(std::move(slot));
            }
        }
    }
}

std::vector<CSlotItem*> CShopDlg::GetPageSlots() const
{
    const int tag = GetCurrentPage() * static_cast<int>(kTabCount) + m_currentTab;
    std::vector<CSlotItem*> page;
    for (const SlotPtr& slot : m_slots)
        if (slot->GetPos().Tab() == tag)
            page.push_back(slot.get());
    return page;
}

void CShopDlg::RefreshPageLabel()
{
    Get<CGUILabel>(Control::PageLabel).SetText(Format("%3d / %3d", GetCurrentPage() + 1, GetPageCount(m_currentTab)));
}

void CShopDlg::SelectTab(int tab)
{
    if (tab < 0 || tab >= static_cast<int>(kTabCount))
        return;
    auto& tabs = Get<CGUITabControl>(Control::Tabs);
    const CGUITabButton* button = tabs.GetTab(tab);
    if (!button || button->GetCaption().empty())
        tab = 0;
    m_currentTab = tab;
    tabs.Select(tab);
    RefreshPageLabel();
}

void CShopDlg::Refresh()
{
    if (!m_refreshable)
        return;
    BuildSlots();
    LayoutPages();
}

uint8_t CShopDlg::GetTradeTax() const
{
    const CNPCInfo* npc = FindShopNPC();
    if (!npc || !npc->belongsToCamp)
        return 0;
    const CCastle* castle = CCastleMgr::GetInstance().GetCastleByIndex(npc->campKey);
    return castle ? castle->GetTaxEntryRate(kTradeTaxEntry) : 0;
}

uint8_t CShopDlg::GetRepairTax() const
{
    const CNPCInfo* npc = FindShopNPC();
    if (!npc || !npc->belongsToCamp)
        return 0;
    const CCastle* castle = CCastleMgr::GetInstance().GetCastleByIndex(npc->campKey);
    return castle ? castle->GetTaxEntryRate(kRepairTaxEntry) : 0;
}

uint32_t CShopDlg::GetGoldPrice(const CSlotItem& goods) const
{
    const uint8_t tax = GetTradeTax();
    if (m_secondGoldPrice)
        return WithTax(goods.GetInfo().secondGoldPrice, tax);
    const uint32_t percent = static_cast<uint16_t>(Game().services.tradeBonus);
    int64_t price = goods.GetItem().GetBuyPrice();
    if (goods.GetItem().GetPriceOverride() == 0 && price >= 10)
        price = std::max<int64_t>(0, price - Truncated(percent * kHundredth * static_cast<double>(price) + 0.1));
    return WithTax(static_cast<uint32_t>(price), tax);
}

uint32_t CShopDlg::GetSecondCurrencyPrice(const CSlotItem& goods) const
{
    return goods.GetInfo().secondCurrencyPrice;
}

uint64_t CShopDlg::GetSaleValue(const CSlotItem& item, uint32_t count) const
{
    const uint32_t unit = item.GetItem().GetSellPrice();
    const uint64_t units = item.IsStackable() ? count : 1;
    uint64_t value = uint64_t{unit} * units;
    if (unit >= 10)
    {
        const uint32_t percent = static_cast<uint16_t>(Game().services.tradeBonus);
        value += static_cast<uint64_t>(std::trunc(percent * kHundredth * static_cast<double>(value) + 0.1));
    }
    return value;
}

uint16_t CShopDlg::GetTokenId(const CSlotItem& goods)
{
    switch (goods.GetInfo().tokenKind)
    {
    case 2:
        return kFirstTokenId;
    case 3:
        return kSecondTokenId;
    default:
        return 0;
    }
}

void CShopDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    if (CGameScene* scene = GetGameScene())
        if (CGUIWindow* inventory = scene->GetWindowOf<CInvenSkillDlg>())
            inventory->Show(true); // TODO(O): on its item tab.
    SelectTab(0);
    for (const Control id : {Control::PageLabel, Control::PreviousPage, Control::NextPage})
        Find(id)->Show(true);
    for (const Control id :
         {Control::RepairMode, Control::RepairAll, Control::CurrencyCaption, Control::CurrencyAmount})
        Find(id)->Show(false);
    CGameData& game = Game();
    game.cursor.kind = 0;
    game.services.shopOpen = true;
    game.services.sellSelection = false;
    m_layoutOrigin = {GetX(), GetY()};
}

void CShopDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    Find(Control::RepairMode)->Show(false);
    Find(Control::RepairAll)->Show(false);
    m_secondGoldPrice = false;
    m_secondCurrency = false;
    m_tokens = false;
    if (CGameData* game = FindGameData())
    {
        game->services.shopOpen = false;
        game->services.sellSelection = false;
        game->cursor.kind = 0;
    }
    FreeSlots();
    m_layoutOrigin = {GetX(), GetY()};
}

void CShopDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    const int movedX = GetX() - m_layoutOrigin.x;
    const int movedY = GetY() - m_layoutOrigin.y;
    for (const SlotPtr& slot : m_slots)
    {
        slot->x = static_cast<int16_t>(slot->homeX + movedX);
        slot->y = static_cast<int16_t>(slot->homeY + movedY);
    }
    for (const CSlotItem* slot : GetPageSlots())
        trade::DrawSlot(*slot);
}

void CShopDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible() || trade::IsAnyBoxOpen())
        return;
    CGUIDialog::Update(handled, over);
    CGameData& game = Game();
    const CInputState& input = CInputState::GetInstance();

    if (m_inventorySaleAnswer != 0)
    {
        if (trade::IsAccepted(m_inventorySaleAnswer) && game.requests.guildSafe == 0)
            if (const CSlotItem* item = game.pending.saleItem.Get())
                SendSale(item->GetPos().word, game.pending.saleCount);
        if (trade::IsAnswered(m_inventorySaleAnswer))
        {
            if (trade::IsAccepted(m_inventorySaleAnswer))
                game.pending.saleCount = 0;
            m_inventorySaleAnswer = 0;
            game.pending.saleItem = {};
            return;
        }
    }
    if (m_dropSaleAnswer != 0)
    {
        const CSlotItem* held = game.GetPickedItem();
        if (trade::IsAccepted(m_dropSaleAnswer) && game.requests.guildSafe == 0 && held)
            SendSale(held->GetPos().word, held->IsStackable() ? held->GetCount() : 1);
        if (trade::IsAnswered(m_dropSaleAnswer))
        {
            m_dropSaleAnswer = 0;
            return;
        }
    }
    if (m_purchaseAnswer != 0)
    {
        if (trade::IsAccepted(m_purchaseAnswer))
            return Purchase();
        if (trade::IsDeclined(m_purchaseAnswer))
        {
            m_quantity = 0;
            m_purchaseAnswer = 0;
            m_selected = {};
            return;
        }
    }
    CheckRepairAllAnswer(game);

    if (game.services.shopOpen && game.services.sellSelection && game.pending.saleItem.Get())
    {
        game.services.sellSelection = false;
        if (game.requests.guildSafe == 0)
            SellFromInventory();
        return;
    }
    const POINT cursor = input.GetCursorPosition();
    if (kGrid.Contains(GetX(), GetY(), cursor.x, cursor.y) && input.IsLButtonEdge() && game.GetPickedItem())
        return SellFromCursor();
    if (IsClientIdle() && !game.GetPickedItem() && (input.IsLButtonEdge() || input.IsRButtonPressed()))
    {
        for (CSlotItem* slot : GetPageSlots())
            if (trade::IsSlotUnder(*slot, cursor.x, cursor.y))
                return BuyClick(*slot, !input.IsLButtonEdge());
    }
    if (input.IsRButtonPressed() && game.cursor.kind != 0)
        game.cursor.kind = 0;
    if (input.IsKeyDownEdge('R'))
        Refresh();
    Get<CGUILabel>(Control::CurrencyAmount).SetText(Format("%d", game.status.character.profile.mileage));
}

bool CShopDlg::CanAfford(const CSlotItem& goods, uint32_t quantity) const
{
    const CCharStatus& status = Game().status;
    if (m_tokens)
    {
        const CSlotItem* token = status.FindInventoryItemById(GetTokenId(goods));
        return token && token->GetCount() >= quantity;
    }
    if (m_secondCurrency)
        return uint64_t{GetSecondCurrencyPrice(goods)} * quantity <= status.character.profile.mileage;
    return uint64_t{GetGoldPrice(goods)} * quantity <= status.character.gold;
}

void CShopDlg::ShowShortfall() const
{
    trade::ShowNotice(TableText(m_tokens           ? Text::NoTokens
                                : m_secondCurrency ? Text::NotEnoughCurrency
                                                   : Text::NotEnoughGold));
}

void CShopDlg::BuyClick(CSlotItem& goods, bool rightButton)
{
    if (!CanAfford(goods, 1))
        return ShowShortfall();
    m_purchaseAnswer = 0;
    if (rightButton)
    {
        m_purchaseAnswer = kAnswerAccepted;
        m_selected = &goods;
        const bool shift = CInputState::GetInstance().IsKeyDown(VK_SHIFT);
        m_quantity = shift && goods.IsStackable() ? goods.GetMaxDurability() : 1;
        return;
    }
    m_selected = &goods;
    m_quantity = 0;
    if (goods.IsStackable())
        return trade::AskNumber(TableText(Text::HowMany), &m_purchaseAnswer, &m_quantity);
    if (m_tokens)
        return trade::Ask(FormatTableText(Text::BuyForTokens, goods.GetInfo().tokenKind + 1), &m_purchaseAnswer);
    if (m_secondCurrency)
        return trade::Ask(FormatTableText(Text::BuyForCurrency, FormatThousands(GetSecondCurrencyPrice(goods))),
                          &m_purchaseAnswer);
    trade::Ask(FormatTableText(Text::BuyFor, FormatThousands(GetGoldPrice(goods))), &m_purchaseAnswer);
}

void CShopDlg::Purchase()
{
    CGameData& game = Game();
    CSlotItem* goods = m_selected.Get();
    const auto finish = [this] {
        m_quantity = 0;
        m_purchaseAnswer = 0;
        m_selected = {};
    };
    if (!goods)
        return finish();
    const uint32_t quantity = goods->IsStackable() ? std::min<uint32_t>(m_quantity, goods->GetMaxDurability()) : 1;
    if (quantity == 0)
        return finish();
    if (!CanAfford(*goods, quantity))
    {
        ShowShortfall();
        return finish();
    }
    const uint32_t now = TickCount();
    if (now - m_lastPurchaseTime <= kPurchaseInterval || game.requests.guildSafe != 0)
        return finish();
    m_lastPurchaseTime = now;

    CharTradeItemRequest request{
        .partnerId = m_npcId,
        .kind = TradeKind::Buy,
        .prototypeId = goods->GetProtoID(),
        .count = static_cast<uint8_t>(quantity),
    };
    const int type = static_cast<int>(goods->GetType());
    Bytes record;
    if (m_secondCurrency)
        request.kind = TradeKind::BuyAlternative;
    else if (m_tokens)
    {
        const CSlotItem* token = game.status.FindInventoryItemById(GetTokenId(*goods));
        if (!token)
            return finish();
        request.kind = TradeKind::BuyWithItem;
        request.source = token->GetPos().word;
    }
    else if (m_refreshable && type >= kFirstEquipmentType && type <= kLastEquipmentType)
    {
        request.kind = TradeKind::BuyByRecord;
        record = goods->GetItem().ToRecord();
        request.item = record;
    }
    const bool reroll = request.kind == TradeKind::BuyByRecord;
    RequestTradeItem(request);
    if (reroll)
        RerollItem(*goods);
    finish();
}

void CShopDlg::RerollItem(CSlotItem& slot)
{
    CNPCInfo* npc = FindShopNPC();
    if (!npc || m_shopNumber >= npc->GetShopLayout().size())
        return;
    const ShopTab& tabs = npc->GetShopLayout()[m_shopNumber];
    const auto tab = static_cast<size_t>(m_currentTab);
    const auto page = static_cast<size_t>(GetCurrentPage());
    if (tab >= tabs.size() || page >= tabs[tab].size())
        return;
    for (const std::unique_ptr<CItem>& item : tabs[tab][page].items)
        if (item && item->GetPrototypeID() == slot.GetProtoID())
            return ApplyRolledGrade(slot, *item);
}

void CShopDlg::ApplyRolledGrade(CSlotItem& slot, CItem& source)
{
    CEquipment* equipment = source.AsEquipment();
    if (!equipment)
        return;
    const CNPCInfo* npc = FindShopNPC();
    const ItemGrade grade = npc->RollItemGrade(source.GetType());
    equipment->InitAttributesFromProto();
    equipment->ApplyGrade(grade, npc->GetDropBase(source.GetType(), grade));
    equipment->SetNumOrDurability(equipment->GetMaxNumOrDurability());
    const ItemPos kept = slot.GetPos();
    std::array<uint8_t, kMaxTradeItemSize> record{};
    if (const size_t size = source.Serialize(record); size != 0)
        slot.GetItem().Deserialize(ByteView(record.data(), size));
    slot.SetItemPos(kept);
}

bool CShopDlg::MaySell(const CSlotItem& item) const
{
    if (item.GetInfo().sellable == 0)
        trade::PrintNotice(TableText(Text::NotSellable), kNoticeType);
    else if (item.GetPos().Kind() == ContainerKind::QuickSlot)
        trade::PrintNotice(TableText(Text::FromQuickSlot), kNoticeType);
    else if (item.IsSkill())
        trade::PrintNotice(TableText(Text::SkillForSale), kNoticeType);
    else
        return true;
    return false;
}

void CShopDlg::SellFromInventory()
{
    CGameData& game = Game();
    CSlotItem* item = game.pending.saleItem.Get();
    if (!item)
        return;
    if (!MaySell(*item))
    {
        game.pending.saleItem = {};
        return;
    }
    const CInputState& input = CInputState::GetInstance();
    if (input.IsKeyDown(VK_CONTROL))
    {
        const CEquipment* equipment = item->GetItem().AsEquipment();
        if (!equipment || (equipment->GetGradeValue() > 4 && equipment->GetSocketCount() == 0))
            return SendSale(item->GetPos().word, 1);
        game.answers.tradeItemPartner = m_npcId;
        game.answers.tradeItemPos = item->GetPos().word;
        trade::Ask(TableText(Text::SellEquipment), &game.answers.tradeItem);
        return;
    }
    const uint8_t count = input.IsKeyDown(VK_SHIFT) && item->IsStackable() ? item->GetCount() : 1;
    game.pending.saleCount = count;
    const uint64_t value = GetSaleValue(*item, count);
    if (uint64_t{game.status.character.gold} + value > kLargestGold)
    {
        trade::ShowNotice(TableText(Text::SaleTooRich));
        game.pending.saleItem = {};
        return;
    }
    const auto shown = static_cast<uint32_t>(value);
    trade::Ask(FormatTableText(Text::SellFor, FormatThousands(shown), shown), &m_inventorySaleAnswer);
}

void CShopDlg::SellFromCursor()
{
    CGameData& game = Game();
    const CSlotItem* held = game.GetPickedItem();
    if (!held || !MaySell(*held))
        return;
    const uint64_t value = GetSaleValue(*held, held->IsStackable() ? held->GetCount() : 1);
    if (uint64_t{game.status.character.gold} + value > kLargestGold)
        return trade::ShowNotice(TableText(Text::SaleTooRich));
    const auto shown = static_cast<uint32_t>(value);
    trade::Ask(FormatTableText(Text::SellFor, FormatThousands(shown), shown), &m_dropSaleAnswer);
}

void CShopDlg::SendSale(ItemPosWord position, uint8_t count)
{
    RequestTradeItem({.partnerId = m_npcId, .kind = TradeKind::Sell, .source = position, .count = count});
}

void CShopDlg::AskRepairAll()
{
    CGameData& game = Game();
    const std::optional<uint64_t> cost = RepairCost(game.status);
    if (!cost || *cost == 0)
        return trade::ShowNotice(TableText(Text::NothingToRepair));
    const std::optional<CItemTradeDlg::RepairTax> camp = CampRepairTax();
    const uint32_t campPercent = camp ? camp->percent : 0;
    const auto part = [&](uint32_t percent) {
        return static_cast<uint64_t>(std::trunc(percent * kHundredth * static_cast<double>(*cost)));
    };
    const uint64_t total = *cost + part(campPercent) + part(GetRepairTax());
    if (game.status.character.gold <= total)
        return trade::ShowNotice(TableText(Text::RepairAllTooDear));
    const std::string price = FormatThousands(static_cast<uint32_t>(total));
    if (camp)
        return trade::Ask(FormatTableText(Text::CampRepairAsk, camp->shopName, price), &m_repairAllAnswer);
    trade::Ask(FormatTableText(Text::RepairAllAsk, price), &m_repairAllAnswer);
}

void CShopDlg::CheckRepairAllAnswer(CGameData& game)
{
    if (m_repairAllAnswer == 0)
        return;
    if (game.requests.guildSafe != 0)
    {
        m_repairAllAnswer = 0;
        return;
    }
    if (trade::IsAccepted(m_repairAllAnswer))
        SendCharRepairAllItem(GameLink(), m_npcId);
    if (trade::IsAnswered(m_repairAllAnswer))
        m_repairAllAnswer = 0;
}

void CShopDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    CGameData& game = Game();
    const int pages = GetPageCount(m_currentTab);
    int32_t& page = m_currentPage[static_cast<size_t>(m_currentTab)];
    switch (static_cast<Control>(event.id))
    {
    case Control::Tabs:
        SelectTab(event.value);
        break;
    case Control::RepairMode:
        if (game.cursor.kind == kRepairCursor)
            game.cursor.kind = 0;
        else
            game.cursor.kind = game.requests.guildSafe != 0 ? 0 : kRepairCursor;
        break;
    case Control::RepairAll:
        AskRepairAll();
        break;
    case Control::Refresh:
        Refresh();
        break;
    case Control::PreviousPage:
        page = page == 0 ? pages - 1 : page - 1;
        RefreshPageLabel();
        break;
    case Control::NextPage:
        page = page + 2 > pages ? 0 : page + 1;
        RefreshPageLabel();
        break;
    default:
        break;
    }
}
