#include "client/game/process/CrosshairRules.h"

#include "client/gui/text/TextTable.h"

#include <bit>

namespace
{
enum class Text
{
    ExpiresOn = 962,
    TimedAccount = 963,
    FreeAccount = 964,
    CafeDays = 965,
    CafeTimed = 966,
    ExpiresLater = 967,
};

constexpr float kTextureSize = 128.0f;
constexpr float kUvBias = 0.0005f;
// The cells' rows, 81.935 to 109.94 texels down, held exactly.
const float kCellTop = std::bit_cast<float>(0x3F23DF3Bu);
const float kCellBottom = std::bit_cast<float>(0x3F5BDF3Bu);
constexpr int kLastDatedYear = 2019;
// The partner cafe's notice is not one of the table's texts.
constexpr char kPartnerCafeNotice[] = "You are playing from a partner internet cafe.";
} // namespace

CrosshairQuad MakeCrosshairQuad(CrosshairState state, int width, int height)
{
    const float cell = 15.0f * static_cast<float>(state);
    const float cx = static_cast<float>(width / 2);
    const float cy = static_cast<float>(height / 2);
    return {
        .pixels = {cx - 7 - 0.5f, cy - 57 - 0.5f, cx + 7 - 0.5f, cy - 43 - 0.5f},
        .uv = {(cell + 1) / kTextureSize - kUvBias, kCellTop, (cell + 15) / kTextureSize - kUvBias, kCellBottom},
    };
}

std::string AccountNoticeText(const AccountNoticeInput& account)
{
    const int minutes = account.remainingSeconds / 60;
    const int seconds = account.remainingSeconds % 60;
    if (account.billingOwner == 0)
        switch (account.billingKind)
        {
        case 'D':
        case 'E':
            if (account.expiryYear > kLastDatedYear)
                return TableText(Text::ExpiresLater);
            return FormatTableText(Text::ExpiresOn, account.expiryYear, account.expiryMonth, account.expiryDay);
        case 'F':
        case 'N':
            return TableText(Text::FreeAccount);
        case 'T':
            return FormatTableText(Text::TimedAccount, minutes, seconds);
        default:
            return {};
        }
    if (account.billingOwner == 1)
        switch (account.billingKind)
        {
        case 'D':
        case 'E':
            return TableText(Text::CafeDays);
        case 'F':
        case 'N':
            return TableText(Text::FreeAccount);
        case 'T':
            return FormatTableText(Text::CafeTimed, minutes, seconds);
        case 'S':
            return kPartnerCafeNotice;
        default:
            return {};
        }
    return {};
}
