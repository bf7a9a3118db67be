#pragma once

#include <cstdint>

constexpr unsigned kMaxCharacterLevel = 99;

/// What a character of this level needs for the next. A level beyond the last counts as the last.
uint64_t GetExperienceToNextLevel(unsigned level);
