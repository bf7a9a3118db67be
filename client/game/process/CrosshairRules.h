#pragma once

#include "client/engine/graphics/device/Draw.h"

#include <string>

/// The crosshair of keyboard control, in the cells of "clw.dds".
enum class CrosshairState
{
    Neutral = 0,
    Hostile = 1,
    Friendly = 2,
};

struct CrosshairQuad
{
    FloatRect pixels;
    FloatRect uv;
};

/// Above the middle of a screen of `width` x `height`, with the state's cell.
CrosshairQuad MakeCrosshairQuad(CrosshairState state, int width, int height);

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
