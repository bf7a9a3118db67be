#pragma once

#include <cstdint>

/// The bits of a message box's style, which combine.
namespace MessageBoxStyle
{
constexpr uint32_t kNotice = 0;  ///< Disappears after three seconds.
constexpr uint32_t kClose = 0x1; ///< Never times out.
constexpr uint32_t kOk = 0x2;
constexpr uint32_t kCancel = 0x4;
constexpr uint32_t kFirstFree = 0x8;   ///< "Yes", unless captioned otherwise.
constexpr uint32_t kSecondFree = 0x10; ///< "No", unless captioned otherwise.
constexpr uint32_t kPrevious = 0x20;
constexpr uint32_t kNext = 0x40;
constexpr uint32_t kNumberField = 0x80; ///< Digits only, grouped with commas.
constexpr uint32_t kTextField = 0x100;
/// Runs the accept step even without an accept button.
constexpr uint32_t kAcceptStep = 0x200;
/// Accepting the last page shows the windows that an NPC dialogue hid.
constexpr uint32_t kRestoreInterface = 0x400;
/// A text field across the box, which is taller, with the buttons lower.
constexpr uint32_t kWideTextField = 0x800;
/// Places an existing field as kTextField does, without one of its own.
constexpr uint32_t kPlaceFields = 0x1000;

constexpr uint32_t kAnyButton = kClose | kOk | kCancel | kFirstFree | kSecondFree | kPrevious | kNext;
constexpr uint32_t kCloseOk = kClose | kOk;
constexpr uint32_t kCloseOkCancel = kClose | kOk | kCancel;
constexpr uint32_t kYesNo = kClose | kFirstFree | kSecondFree;
constexpr uint32_t kYesNoNumber = kYesNo | kNumberField;
} // namespace MessageBoxStyle

/// What a box writes into its caller's answer. Callers test it by bits: 10 has bit 3, 1 and 20 bits of 0x11.
enum MessageBoxAnswer : int32_t
{
    kAnswerNone = 0,
    kAnswerClosed = 1,
    kAnswerAccepted = 10,
    kAnswerCancelled = 20,
};

/// Whether an answer accepts: bit 3, which kAnswerAccepted holds.
constexpr bool IsAcceptedAnswer(int32_t answer)
{
    return (answer & 0x08) != 0;
}
/// Whether an answer declines or closes the box: one of the bits 0x11.
constexpr bool IsDeclinedAnswer(int32_t answer)
{
    return (answer & 0x11) != 0;
}
/// Whether the player has accepted, declined or closed the box.
constexpr bool IsAnswered(int32_t answer)
{
    return IsAcceptedAnswer(answer) || IsDeclinedAnswer(answer);
}
