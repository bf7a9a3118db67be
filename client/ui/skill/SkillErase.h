#pragma once

// Forgetting a learned skill, or lowering an ability, with a scroll: the skill list (tab 1) and the abilities (tab 2)
// of the inventory window.

#include <cstdint>

/// The item that a skill is forgotten with; the first such item of the inventory is spent.
constexpr uint16_t kEraseScrollItem = 9914;
/// "Forget this skill with a scroll of unlearning?"
constexpr int kEraseQuestionText = 213;
/// The refusal without such a scroll in the inventory.
constexpr int kNoEraseScrollText = 1410;
