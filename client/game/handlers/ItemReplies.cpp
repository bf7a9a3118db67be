/*
 * Gives the handlers of item replies their shared steps on the player's gold, item counts,
 * messages and sounds. It keeps no state of its own: functions work on the CCharStatus they are
 * given or on the global game and network data. An error number runs from FindErrorText through
 * ShowErrorBox to ShowTextBox, and one that the table lacks opens no box.
 */
#include "client/game/handlers/ItemReplies.h"

#include "client/core/GameData.h"
#include "client/core/GameMessages.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CharacterRecords.h"
#include "client/net/protocol/ExchangePackets.h"
#include "client/ui/chat/ChatTypes.h"
#include "common/base/Format.h"

#include <algorithm>

namespace item_reply
{
namespace
{
constexpr size_t kInterfaceSoundBuffers = 5;
} // namespace

int FindErrorText(std::span<const ErrorText> texts, uint16_t error)
{
    // The first matching row wins. As 0 means "not found", a table cannot use text 0 for an error.
    const auto found = std::ranges::find(texts, error, &ErrorText::error);
    return found == texts.end() ? 0 : found->text;
}

void ShowErrorBox(std::span<const ErrorText> texts, uint16_t error)
{
    if (const int text = FindErrorText(texts, error))
        ShowTextBox(TableText(text));
}

void ShowTextBox(std::string_view text)
{
    CMessageBox::Create().Show(std::string(text), MessageBoxStyle::kCloseOk);
}

void AddChatLine(std::string_view text, int type)
{
    PrintSystemLine(text, type);
}

bool IsOwn(CreatureId character)
{
    return character == GetNetworkData().ownCharacterId;
}

void SetClientIdle()
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::Idle);
}

void RaiseGold(CCharStatus& status, uint32_t amount)
{
    uint32_t& gold = status.character.gold;
    // Compares with the room left, since gold + amount could wrap in 32 bits. With 100 of room, an
    // amount of 150 stops at the limit. Gold must not be above the limit on entry.
    gold = amount > kLargestGold - gold ? kLargestGold : gold + amount;
}

void LowerGold(CCharStatus& status, uint32_t price)
{
    // Takes at most what is there: 50 gold and a price of 80 leave 0.
    status.character.gold -= std::min(status.character.gold, price);
}

void NoticeGold(const CCharStatus& status)
{
    if (status.character.gold >= kGoldNoticeLimit)
        AddChatLine(FormatTableText(kGoldNoticeText, FormatThousands(kLargestGold)), ChatType::kNotice);
}

void PlayInterfaceSound(std::string_view format)
{
    std::string_view folder = GetDataPaths().SoundPath;
    // The path comes out the same whether or not the folder ends in a backslash, so the format
    // must bring its own separator.
    if (folder.ends_with('\\'))
        folder.remove_suffix(1);
    const std::string path = Format(format, folder);
    if (CSound* sound = CSoundMgr::GetInstance().GetSound(path, kInterfaceSoundBuffers))
        sound->Play();
}

void SetInventoryCount(CCharStatus& status, CSlotItem& item, uint8_t count)
{
    if (count == 0)
    {
        // The item is gone after this, so neither this function nor its caller may touch it again.
        status.RemoveInventoryItem(&item);
        return;
    }
    item.SetCount(count);
    status.UpdateQuickSlotsForItem(item);
}

void FreeHeldItem()
{
    GetGameData().SetPickedItem(nullptr, false);
}

void CheckExchangeWindow(const CCharStatus& status)
{
    if (!status.GetExchange(ExchangeSide::Own).IsEmpty() && status.exchangeGold.own != 0)
        return;
    HandleExchangeWindowCmd(GetNetworkData().ownCharacterId, ExchangeCommand::Query);
}

bool IsEquipmentSlot(ItemPos pos)
{
    // Checks the index alone; the caller has to check the container kind.
    return pos.Index() < kEquipmentSlotCount;
}

} // namespace item_reply
