#pragma once

#include <string>
#include <string_view>

/// The path of a file in the folder of one language, such as "ENG".
std::string LanguageFilePath(std::string_view dataFolder, std::string_view language, std::string_view fileName);

/// Loads what start-up needs: items (those of the server profile's type), skills, monsters, quests and the word filter.
/// A table that fails stays empty. Returns whether the skill table loaded, which is the one that the game cannot do
/// without; a missing quest script ends the process.
bool LoadGameTables(std::string_view dataFolder, std::string_view language);

/// Forgets all of them, and the NPCs and mineral veins. No item may outlive this.
void UnloadGameTables();
