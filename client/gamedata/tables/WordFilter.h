#pragma once

#include "common/base/Bytes.h"
#include "common/base/SingleInstance.h"

#include <string>
#include <vector>

constexpr size_t kForbiddenWordSize = 15;

/// Finds forbidden words anywhere in a text, in any case.
class CWordFilter : public CSingleInstance<CWordFilter>
{
public:
    /// Adds the file's words to those already loaded.
    bool Load(std::string_view path);
    /// The same from the file's unpacked contents.
    void AddWords(ByteView contents);

    /// True when the text is free of them.
    bool Check(std::string_view text);
    /// Turns each of their characters into one asterisk. True when there were any.
    bool Mask(std::string& text);

    /// The first word that the last check or masking found, in lower case; empty if it found none.
    const std::string& GetFoundWord() const { return m_foundWord; }

private:
    std::vector<std::u16string> m_words; ///< One element for each character, of one byte or two.
    std::string m_foundWord;
};
