#pragma once

// The cool-down display of the skills in the slots.

#include <cstdint>

/// Starts the cool-down display of a skill on every slot that shows it or its parent and linked skills.
void StartSkillCooldownById(uint16_t skill, uint16_t grade, bool hold);
