/*
 * Answers the questions about placement, repair tax and highlighting that the inventory's panels
 * share. The functions keep no state: each reads the game data or the camp shop window at the
 * moment of the call. The camp shop takes precedence wherever it serves customers, deciding the
 * repair partner, the extra tax and the wording of the repair question.
 */
#include "client/ui/inventory/InventoryPlacement.h"

#include "client/core/GameData.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/item/ShopPrices.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/TextTable.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/trade/ItemTradeDlg.h"
#include "client/ui/trade/ShopRules.h"
#include "client/ui/trade/TradeTexts.h"

#include <optional>

namespace
{

std::optional<CItemTradeDlg::RepairTax> CampTax()
{
    // The tax applies while the camp shop shows in customer mode.
    const CCampShopDlg* camp = GetCampShopDlg();
    return camp ? camp->GetRepairTax() : std::nullopt;
}

} // namespace

uint64_t CheckEquipSlot(const CSlotItem& item, ContainerKind kind, int x, int y, int tab)
{
    // Without game data every place counts as blocked.
    const CGameData* game = FindGameData();
    if (!game)
        return ~0ull;
    const Placement placement = game->status.CheckPlacement(item, kind, x, y, tab);
    if (!placement.allowed)
        return ~0ull;
    return placement.occupant ? placement.occupant->GetSerial() : 0xFEFFFFFFFFFFFFFFull;
}

uint32_t CampRepairTax(uint32_t price)
{
    const std::optional<CItemTradeDlg::RepairTax> camp = CampTax();
    return camp ? static_cast<uint32_t>(PercentOfGold(camp->percent, price)) : 0;
}

uint32_t RepairPartner()
{
    // The camp shop never sets the game's NPC, which still names whoever was talked to before.
    const CCampShopDlg* camp = GetCampShopDlg();
    if (camp && camp->GetRepairTax())
        return camp->GetTradePartner();
    const CGameData* game = FindGameData();
    return game ? game->services.npcId : 0;
}

uint32_t CastleRepairTax(uint32_t price)
{
    // A partner without a rate costs no tax. This is separate from CampRepairTax, which takes its
    // percentage from the camp shop window.
    const std::optional<uint8_t> rate = shop::NpcCampTaxRate(RepairPartner(), shop::kRepairTaxEntry);
    return rate ? static_cast<uint32_t>(PercentOfGold(*rate, price)) : 0;
}

std::string FormatRepairQuestion(uint64_t total)
{
    // The total is capped before narrowing: anything above 4294967295 shows as that number instead
    // of wrapping to a small one.
    const auto shown = static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
    if (const std::optional<CItemTradeDlg::RepairTax> camp = CampTax())
        return FormatTableText(trade::kCampRepairText, camp->shopName, FormatThousands(shown));
    return FormatTableText(trade::kRepairAllText, shown);
}

// Red and blue change places while alpha and green stay: 0xFFA88A60 becomes 0xFF608AA8. Width and
// height are plain differences, which is why right and bottom are excluded.
void FillScreenRect(const GUIRect& rect, uint32_t colour, uint8_t alpha)
{
    // The filler takes red in the low byte.
    const uint32_t swapped = (colour & 0xFF00FF00) | (colour & 0xFF) << 16 | (colour >> 16 & 0xFF);
    CGUIRectFiller::FillRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, alpha, swapped);
}

void ReleaseLockedAttackTarget()
{
    const CGameData* game = FindGameData();
    // The value -1 stands for no locked target.
    if (CGameProcess* process = game ? game->GetGameProcess() : nullptr)
        process->targets.lockedTarget = -1;
}
