/*
 * Picks the account notice from who pays (own account or internet cafe) and the billing kind, and
 * fills in the expiry date or the time left where the text has room for them.
 */
#include "client/game/process/AccountNotice.h"

#include "client/gui/text/TextTable.h"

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

constexpr int kLastDatedYear = 2019;
// The partner cafe's notice is not one of the table's texts.
constexpr char kPartnerCafeNotice[] = "You are playing from a partner internet cafe.";
} // namespace

std::string AccountNoticeText(const AccountNoticeInput& account)
{
    // 3725 seconds become 62 minutes and 5 seconds; minutes are not carried into hours.
    const int minutes = account.remainingSeconds / 60;
    const int seconds = account.remainingSeconds % 60;
    if (account.billingOwner == 0)
        switch (account.billingKind)
        {
        case 'D':
        case 'E':
            // An expiry in 2019 is still written out as a date; from 2020 on the text names no
            // date.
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
        // Known for the cafe only: the same kind on an own account ends in the default and gives
        // an empty text.
        case 'S':
            return kPartnerCafeNotice;
        default:
            return {};
        }
    // Any other owner has no notice.
    return {};
}
