/*
 * Builds and runs the NPC shop window, from its kinds and captions to the goods on its pages and
 * the clicks on them. OnShow returns the window to a plain gold shop, and Open has to come after
 * it: Open clears the last shop's state, applies the kind, has the NPC build its items and places
 * them as slots. Update then turns question box answers, clicks and keys into purchases, sales and
 * repairs. Questions and trades meet in the answer fields, such as m_purchaseAnswer, where 0 means
 * that there is nothing to handle.
 */
#include "client/ui/trade/ShopDlg.h"

#include "client/ui/trade/ShopRules.h"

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
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/trade/ItemTradeDlg.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace shop;

namespace
{
// Set at the end of the constructor and cleared by the destructor, so GetShopDlg returns null
// outside that span.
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

// What ApplyKind changes besides the captions. A kind has one effect, so at most one of the second
// gold price, the second currency and the tokens is on at a time.
enum class KindEffect
{
    None,
    Repair,
    RepairRefresh,
    Tokens,
    SecondGoldPrice,
    SecondCurrency,
};

// One row per shop kind; `line` is an index into the 16 caption lines, and SetCaptions does not
// check it.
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

ControlLayout PageButton(Control id, GUIPoint at, const StateRects& rects)
{
    ControlLayout line = PictureButton(id, at);
    return line.Images(kPageButtonSheet, rects[0], rects[1], rects[2], rects[3]);
}

// The hidden controls depend on the kind: ApplyKind shows the repair and currency ones, Open the
// refresh button. The four tabs start without text because SetCaptions fills them in for each
// shop.
const ControlLayout kControls[] = {
    Tabs(Control::Tabs, {1, 15}, {252, 31}, 3)
        .Tab(ControlLayout::kNoText)
        .Tab(ControlLayout::kNoText)
        .Tab(ControlLayout::kNoText)
        .Tab(ControlLayout::kNoText),
    Button(Control::Refresh, {28, 397}, 3, Text::Refresh).Hidden(),
    Button(Control::RepairMode, {102, 397}, 3, Text::RepairMode).Hidden(),
    Button(Control::RepairAll, {176, 397}, 3, Text::RepairAll).Hidden(),
    PageButton(Control::PreviousPage, {134, 373}, kPreviousPageRects),
    PageButton(Control::NextPage, {219, 373}, kNextPageRects),
    Label({158, 374}, ControlLayout::kNoText, Control::PageLabel),
    Label({35, 379}, Text::CurrencyCaption, Control::CurrencyCaption).Hidden(),
    Label({135, 379, 239, 395}, GUIAlign::Right, ControlLayout::kNoText, Control::CurrencyAmount).Hidden(),
};

// An unknown NPC, shop or tab has 0 pages. Pages past kPageLimit are not counted, which matches
// LayoutPages, where they get no slots.
int PageCountOf(const CNPCInfo* npc, uint8_t shop, int tab)
{
    if (!npc || shop >= npc->GetShopLayout().size())
        return 0;
    const ShopTab& tabs = npc->GetShopLayout()[shop];
    if (tab < 0 || static_cast<size_t>(tab) >= tabs.size())
        return 0;
    return static_cast<int>(std::min(tabs[static_cast<size_t>(tab)].size(), CShopDlg::kPageLimit));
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
    // Both bodies are painted once and kept, so ApplyKind switches between them by pointer alone.
    m_normalBody = m_sprites.Make(trade::PaintWideBody(body, normal));
    m_currencyBody = m_sprites.Make(trade::PaintWideBody(body, currency));
    SetBackgroundSprite(m_normalBody);
    // A caption keeps at most 15 characters. Where the table has 0 the string stays empty, and
    // SelectTab takes an empty caption to mean that the tab is not in use.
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
    // Another window may have taken over the global since, and then it must stay.
    if (g_shopDlg == this)
        g_shopDlg = nullptr;
    FreeSlots();
    // The sprites come from m_sprites, a member, and members are destroyed before the CGUIDialog
    // base; the base must not keep pointers to them.
    SetTitleSprite(nullptr);
    SetBackgroundSprite(nullptr);
}

// Looks the NPC up anew on each call instead of keeping a pointer, so callers must handle null at
// any time.
CNPCInfo* CShopDlg::FindShopNPC() const
{
    return m_npcId != 0 ? CNPCMgr::GetInstance().FindNPC(m_npcId) : nullptr;
}

int CShopDlg::GetPageCount(int tab) const
{
    return PageCountOf(FindShopNPC(), m_shopNumber, tab);
}

// The order matters. The flags are cleared first because ApplyKind only switches them on,
// ApplyKind sets m_refreshable before BuildSlots reads it, and the items must be built before
// LayoutPages can place them. If OnShow ran afterwards it would hide the repair buttons and the
// currency line again.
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

// A kind without a row, and one whose line is -1, keeps the captions of the shop shown before; the
// plain body and no refresh are set in either case.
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
    // A shop that refreshes its goods also repairs, hence the fall through to the buttons below.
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
        // The currency amount spans x 135 to 239 from y 379, across the page buttons at (134, 373)
        // and (219, 373), so one set has to go. With the buttons hidden, the tabs stay on the page
        // 0 that Open gave them.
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

// m_selected points at one of the slots, so it is emptied together with them.
void CShopDlg::FreeSlots()
{
    m_selected = {};
    m_slots.clear();
}

// Prepares the NPC's items but makes no slots; LayoutPages has to follow, or the window stays
// empty.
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

// Makes a slot for the goods of every tab and page at once, so changing tab or page needs no new
// layout. Places are relative to the window's position now, which m_layoutOrigin records for
// Render.
void CShopDlg::LayoutPages()
{
    m_slots.clear();
    m_layoutOrigin = {GetX(), GetY()};
    const CNPCInfo* npc = FindShopNPC();
    if (!npc || m_shopNumber >= npc->GetShopLayout().size())
        return;
    const ShopTab& tabs = npc->GetShopLayout()[m_shopNumber];
    // Each slot carries how it is paid for as bits: 0x1 in a gold shop, 0x3 with the second
    // currency, 0x5 with tokens.
    const uint32_t goods = kShopGoods | (m_secondCurrency ? kCurrencyGoods : 0) | (m_tokens ? kTokenGoods : 0);
    for (size_t tab = 0; tab < std::min(tabs.size(), kTabCount); ++tab)
    {
        for (size_t page = 0; page < std::min(tabs[tab].size(), kPageLimit); ++page)
        {
            // Indexed by line, then column; the sizes must match kGrid's 8 columns and 12 lines,
            // since the search below is bounded by kGrid and not by the array.
            std::array<std::array<bool, 8>, 12> taken{};
            for (const std::unique_ptr<CItem>& item : tabs[tab][page].items)
            {
                if (!item || item->GetPrototypeID() == 0)
                    continue;
                // A size of 0 counts as 1; otherwise the item would mark no cell and the next one
                // would land on top of it.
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
                // The first free place wins, line by line from the top and from left to right. On
                // an empty page an item 2 wide and 3 high goes to (0, 0), and a 1 x 1 item after
                // it to (2, 0).
                for (int y = 0; !place && y + height <= kGrid.lines; ++y)
                    for (int x = 0; !place && x + width <= kGrid.columns; ++x)
                        if (fits(x, y))
                            place = GUIPoint{x, y};
                // Goods that no longer fit are left out, and smaller ones after them may still
                // find a place.
                if (!place)
                    continue;
                // Page and tab share the top four bits of the position: page 2, tab 1 gives 2 * 4
                // + 1 = 9, so 0x9000. The highest is 3 * 4 + 3 = 15, so raising kTabCount or
                // kPageLimit would overflow the four bits.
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

// Finds the slots by the page and tab number that LayoutPages put into their positions. The
// pointers last until the slots are next rebuilt.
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

// The rebuild also drops the selected goods, while the current tab and pages stay as they are.
void CShopDlg::Refresh()
{
    if (!m_refreshable)
        return;
    BuildSlots();
    LayoutPages();
}

void CShopDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    ShowInventoryItemTab();
    SelectTab(0);
    // Undoes what the last kind did to the controls, as ApplyKind shows or hides them only for the
    // kinds that need it.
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

// m_npcId stays set, because GetRepairPartner still names the last NPC when another window asks
// for repairs.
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
    // Slots keep the place they were given at layout, and the window's movement since then is
    // added. If it was laid out at x 500 and dragged to 510, every slot is drawn 10 to the right
    // of its homeX. Slots of hidden pages are moved too, but not drawn.
    const int movedX = GetX() - m_layoutOrigin.x;
    const int movedY = GetY() - m_layoutOrigin.y;
    for (const SlotPtr& slot : m_slots)
    {
        slot->x = static_cast<int16_t>(slot->homeX + movedX);
        slot->y = static_cast<int16_t>(slot->homeY + movedY);
    }
    for (CSlotItem* slot : GetPageSlots())
        trade::DrawSlot(*slot);
}

// Answers are handled before new clicks, and most branches return once they have acted, so one
// frame does not start a second trade. While a box is open nothing here runs, which keeps a click
// on the box from also reaching the goods.
void CShopDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible() || trade::IsAnyBoxOpen())
        return;
    CGUIDialog::Update(handled, over);
    CGameData& game = Game();
    const CInputState& input = CInputState::GetInstance();

    if (m_inventorySaleAnswer != 0)
    {
        // The sale goes out only if the item is still there, since it may have gone while the
        // question was open. The answer is cleared below either way.
        if (IsAcceptedAnswer(m_inventorySaleAnswer) && game.requests.guildSafe == 0)
            if (const CSlotItem* item = game.pending.saleItem.Get())
                SendSale(item->GetPos().word, game.pending.saleCount);
        if (IsAnswered(m_inventorySaleAnswer))
        {
            if (IsAcceptedAnswer(m_inventorySaleAnswer))
                game.pending.saleCount = 0;
            m_inventorySaleAnswer = 0;
            game.pending.saleItem = {};
            return;
        }
    }
    if (m_dropSaleAnswer != 0)
    {
        // The held item is looked up again, with the same count that SellFromCursor priced: the
        // whole stack, or 1.
        const CSlotItem* held = game.GetPickedItem();
        if (IsAcceptedAnswer(m_dropSaleAnswer) && game.requests.guildSafe == 0 && held)
            SendSale(held->GetPos().word, held->IsStackable() ? held->GetCount() : 1);
        if (IsAnswered(m_dropSaleAnswer))
        {
            m_dropSaleAnswer = 0;
            return;
        }
    }
    if (m_purchaseAnswer != 0)
    {
        // Purchase clears the answer on every path, so it runs once per acceptance.
        if (IsAcceptedAnswer(m_purchaseAnswer))
            return Purchase();
        if (IsDeclinedAnswer(m_purchaseAnswer))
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
        // The flag is cleared before anything else, so one selection starts at most one sale.
        game.services.sellSelection = false;
        if (game.requests.guildSafe == 0)
            SellFromInventory();
        return;
    }
    const POINT cursor = input.GetCursorPosition();
    if (kGrid.Contains(GetX(), GetY(), cursor.x, cursor.y) && input.IsLButtonEdge() && game.GetPickedItem())
        return SellFromCursor();
    // A left click counts as left even while the right button is down, and so leads to a question
    // instead of an immediate purchase.
    if (IsClientIdle() && !game.GetPickedItem() && (input.IsLButtonEdge() || input.IsRButtonPressed()))
    {
        for (CSlotItem* slot : GetPageSlots())
            if (trade::IsSlotUnder(*slot, cursor.x, cursor.y))
                return BuyClick(*slot, !input.IsLButtonEdge());
    }
    // Reached when the right click did not hit goods that could be bought; it then ends the repair
    // cursor or any other cursor mode.
    if (input.IsRButtonPressed() && game.cursor.kind != 0)
        game.cursor.kind = 0;
    if (input.IsKeyDownEdge('R'))
        Refresh();
    Get<CGUILabel>(Control::CurrencyAmount).SetText(Format("%d", game.status.character.profile.mileage));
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
        // A second click leaves repair mode, and it cannot be entered while guildSafe is set.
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
        // Wraps to the first page after the last. With 3 pages, page 1 gives 3 > 3, which is
        // false, and moves to 2; page 2 gives 4 > 3 and returns to 0.
        page = page + 2 > pages ? 0 : page + 1;
        RefreshPageLabel();
        break;
    default:
        break;
    }
}
