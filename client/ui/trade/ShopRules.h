#pragma once

// What the NPC shop window's files share: its own texts (`TradeTexts.h` has those that it shares with the other trade
// windows), the kinds of goods and the price arithmetic.

#include "client/core/GameData.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CharacterRecords.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/trade/ShopDlg.h"
#include "client/ui/trade/TradeGrid.h"
#include "client/ui/trade/TradeTexts.h"

#include <cstdint>
#include <optional>

namespace shop
{
using Control = CShopDlg::Control;

enum class Text
{
    SaleTooRich = 217,
    SellFor = 253,
    BuyForCurrency = 256,
    NotEnoughCurrency = 258,
    CurrencyCaption = 2150,
    NothingToRepair = 2151,
    Refresh = 2152,
    RepairMode = 2153,
    RepairAll = 2154,
    NoTokens = 2793,
    BuyForTokens = 3167,
};

/// Which of the slot's markers says what the goods are paid with.
constexpr size_t kGoodsMarker = 0;
constexpr uint32_t kShopGoods = 0x1;
constexpr uint32_t kCurrencyGoods = 0x2;
constexpr uint32_t kTokenGoods = 0x4;

constexpr size_t kTradeTaxEntry = 0;
constexpr size_t kRepairTaxEntry = 1;
constexpr int kFirstEquipmentType = 3;
constexpr int kLastEquipmentType = 40;

inline CGameData& Game()
{
    return GetGameData();
}

/// The rate of one tax entry of the castle whose camp the NPC belongs to, in percent; nothing for an NPC of no camp.
inline std::optional<uint8_t> NpcCampTaxRate(uint32_t npcId, size_t entry)
{
    const CNPCInfo* npc = CNPCMgr::GetInstance().FindNPC(npcId);
    if (!npc || !npc->belongsToCamp)
        return std::nullopt;
    const CCastle* castle = CCastleMgr::GetInstance().GetCastleByIndex(npc->campKey);
    return castle ? std::optional<uint8_t>(castle->GetTaxEntryRate(entry)) : std::nullopt;
}

inline bool IsClientIdle()
{
    const CClientSocket* socket = CClientSocket::GetInstance();
    return !socket || socket->GetStatus() == ClientStatus::Idle;
}
} // namespace shop
