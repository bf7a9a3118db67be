#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace test
{
/// Saves 0xAARRGGBB pixels, top row first, as build/captures/<name>.png. Alpha is dropped, as on a screen.
void SavePng(std::string_view name, int width, int height, std::span<const uint32_t> pixels);
} // namespace test
