#pragma once

#include <string>

/// What the account notice bar of the character select says; the texts come from the text table.
struct AccountNoticeInput
{
    char billingKind = 0;
    int billingOwner = 0; ///< 0 own account, 1 internet cafe.
    int expiryYear = 0;
    int expiryMonth = 0;
    int expiryDay = 0;
    int remainingSeconds = 0;
};
std::string AccountNoticeText(const AccountNoticeInput& account);
