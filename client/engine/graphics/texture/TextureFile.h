#pragma once

// The rules for texture files that named textures and texture resources share.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// The folder, a backslash unless the folder is empty, and the name, with "dds" for the last three characters.
/// Nothing when that is under 3 or over 255 characters long.
std::optional<std::string> MakeTexturePath(std::string_view folder, std::string_view name);

/// Interface art must keep its exact size and levels; everything else is fitted for drawing in the world.
bool IsInterfacePath(std::string_view path);

/// Shown when an interface texture's texels cannot be loaded.
constexpr std::string_view kLevelsFailedText = "LoadAllMipSurface Load Failed";

/// What the system puts on a box that is given no caption.
constexpr std::string_view kPlainBoxCaption = "Error";
