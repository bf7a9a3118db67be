#pragma once

// What the handlers of the item replies share: error texts, chat lines, gold, sounds, counts and the exchange check.
// Main thread only; every function here tolerates a missing scene, chat window or sound.

#include "client/core/NetworkData.h"
#include "client/game/handlers/KeepReply.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/net/protocol/Reply.h"

#include <span>
#include <string>
#include <string_view>

class CCharStatus;

namespace item_reply
{

/// One line of a handler's table of error texts.
struct ErrorText
{
    uint16_t error;
    int text;
};

/// 0 for an error that the table does not name.
int FindErrorText(std::span<const ErrorText> texts, uint16_t error);
/// Opens the box of the error's text, when the table names one.
void ShowErrorBox(std::span<const ErrorText> texts, uint16_t error);
/// A box that waits for its OK or its close button.
void ShowTextBox(std::string_view text);

/// From the own character, of chat line type `type` (`ChatType`).
void AddChatLine(std::string_view text, int type);

bool IsOwn(CreatureId character);
void SetClientIdle();

/// Adds without wrapping: a sum past the purse's limit stops at it. The caller prints the gold notice after its own
/// line.
void RaiseGold(CCharStatus& status, uint32_t amount);
/// Never below 0.
void LowerGold(CCharStatus& status, uint32_t price);
/// The purse from which a handler that raises it prints the gold notice, text `kGoldNoticeText`.
constexpr uint32_t kGoldNoticeLimit = 4000000000u;
constexpr int kGoldNoticeText = 216;
/// The chat's line for gold that comes into the purse from the ground or from nowhere ("You received %d gold.").
constexpr int kGoldReceivedText = 274;

/// The gold notice alone, for a handler that sets the gold to a value.
void NoticeGold(const CCharStatus& status);

/// `format` names the file with "%s" for the sound folder; five buffers.
void PlayInterfaceSound(std::string_view format);

/// Sets the count of an inventory item; a count of 0 removes and frees it, any other refreshes its quick slots.
void SetInventoryCount(CCharStatus& status, CSlotItem& item, uint8_t count);

/// Frees the item held at the cursor.
void FreeHeldItem();

/// Asks the exchange window to hide unless the own side holds items and gold.
void CheckExchangeWindow(const CCharStatus& status);

/// An equipment index of a reply that names a slot that exists.
bool IsEquipmentSlot(ItemPos pos);

} // namespace item_reply
