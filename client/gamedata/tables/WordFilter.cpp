/*
 * Masks forbidden words in text that mixes one-byte and two-byte characters. Words and texts are
 * both lowered and widened to one element per character before they are compared, and the result
 * is packed back into bytes. Check runs Mask on a copy, so both leave the found word behind for
 * the caller.
 */
#include "client/gamedata/tables/WordFilter.h"

#include "common/base/ByteReader.h"
#include "common/base/Container.h"
#include "common/base/Text.h"

namespace
{
constexpr size_t kMaxWords = 2000;
constexpr char16_t kMaskCharacter = u'*';

/// One element for each character, so that no match can begin on the second byte of one.
std::u16string ToCharacters(std::string_view text)
{
    std::u16string characters;
    for (size_t position = 0; position < text.size();)
    {
        char16_t character = 0;
        // The first byte ends up high: bytes 0xB0 and 0xA1 become 0xB0A1, while a one-byte
        // character stays below 0x100. FromCharacters relies on this to tell how many bytes to
        // write.
        for (size_t size = CharSize(text, position); size > 0; --size)
            character = static_cast<char16_t>(character << 8 | static_cast<uint8_t>(text[position++]));
        characters += character;
    }
    return characters;
}

std::string FromCharacters(std::u16string_view characters)
{
    std::string text;
    for (const char16_t character : characters)
    {
        if (character > 0xFF)
            text += static_cast<char>(character >> 8);
        text += static_cast<char>(character);
    }
    return text;
}
} // namespace

bool CWordFilter::Load(std::string_view path)
{
    const std::optional<Bytes> contents = LoadContainer(path, kWordFilterRow);
    if (contents)
        AddWords(*contents);
    return contents.has_value();
}

void CWordFilter::AddWords(ByteView contents)
{
    CByteReader in(contents);
    // The limit counts words from earlier loads too, and a partial record at the end is ignored.
    while (in.Remaining() >= kForbiddenWordSize && m_words.size() < kMaxWords)
    {
        const std::string word = in.FixedText(kForbiddenWordSize);
        // An empty word would match at every position, so it must not enter the list.
        if (!word.empty())
            m_words.push_back(ToCharacters(ToLower(word)));
    }
}

bool CWordFilter::Check(std::string_view text)
{
    std::string copy(text);
    return !Mask(copy);
}

bool CWordFilter::Mask(std::string& text)
{
    // The two copies must agree character for character, because a position found in the lowered
    // one is masked in the other.
    std::u16string shown = ToCharacters(text);
    std::u16string searched = ToCharacters(ToLower(text));
    m_foundWord.clear();
    for (const std::u16string& word : m_words)
    {
        // Going on from at + 1 guarantees progress even if a word consists of asterisks.
        for (size_t at = searched.find(word); at != std::u16string::npos; at = searched.find(word, at + 1))
        {
            if (m_foundWord.empty())
                m_foundWord = FromCharacters(word);
            shown.replace(at, word.size(), word.size(), kMaskCharacter);
            // Masking here as well keeps matches from overlapping: with the word "aa", "aaa"
            // becomes "**a".
            searched.replace(at, word.size(), word.size(), kMaskCharacter);
        }
    }
    text = FromCharacters(shown);
    return !m_foundWord.empty();
}
