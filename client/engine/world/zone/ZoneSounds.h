#pragma once

#include <string_view>

/// Ends the ambience and music of the last zone and loads those that are named after the map file: "Zone7.amb" and
/// "Zone7.bgm" for "Zone7.y3s". Some zones have neither, nor has a file whose name lacks a "Z" with a dot after it.
void SelectZoneSounds(std::string_view mapFilePath);
