#pragma once

// The refusals of a name that the player types: a new character's, a character's new name and a guild's.

/// "Please type a name."
constexpr int kNoNameText = 110;
/// "The name is too short."
constexpr int kNameTooShortText = 111;
/// "A name cannot hold a space."
constexpr int kSpaceInNameText = 113;
/// "A name cannot hold quotation marks."
constexpr int kQuoteInNameText = 114;
/// "That name is not allowed.": a guild's name that the word filter refuses, a character's new name of characters
/// that the service does not take.
constexpr int kNameNotAllowedText = 116;
/// "The name holds a word that is not allowed.": a character's name that the word filter refuses.
constexpr int kForbiddenWordInNameText = 2784;
