#pragma once

// The words of a character description and of a skeleton key, shared by the files that read their blocks.

#include "client/engine/character/core/NameTable.h"
#include "client/engine/character/core/TokenText.h"
#include "common/base/math/Quaternion.h"
#include "common/base/math/Vector3.h"
#include "common/base/Text.h"
#include "common/base/TextTokenizer.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

namespace chr_desc
{
using Token = std::optional<std::string_view>;

inline bool Is(const Token& token, std::string_view word)
{
    return token && EqualsNoCase(*token, word);
}

inline bool IsEnd(const Token& token)
{
    return token && *token == ";";
}

/// A word that stands for a value: not the end of the file, nor the ";" that ends its block.
inline bool IsWord(const Token& token)
{
    return token && *token != ";";
}

inline int ToInt(std::string_view token)
{
    const TokenText text(token);
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 0));
}

inline float ToFloat(std::string_view token)
{
    const TokenText text(token);
    return static_cast<float>(std::atof(text.c_str()));
}

/// The next token as a number of the value's type; false, with the value kept, when it is not a word.
template <typename Number, typename Convert>
bool ReadNumber(CTextTokenizer& tokens, Number& value, Convert convert)
{
    const Token token = tokens.NextToken();
    if (!IsWord(token))
        return false;
    value = convert(*token);
    return true;
}

inline bool ReadInt(CTextTokenizer& tokens, int& value)
{
    return ReadNumber(tokens, value, ToInt);
}

inline bool ReadFloat(CTextTokenizer& tokens, float& value)
{
    return ReadNumber(tokens, value, ToFloat);
}

/// Values whose words are taken as they come, as the skeleton-key and holder blocks read them.
inline float NextFloat(CTextTokenizer& tokens)
{
    const Token token = tokens.NextToken();
    return token ? ToFloat(*token) : 0.0f;
}

inline CVector3 NextVector(CTextTokenizer& tokens)
{
    CVector3 v;
    v.x = NextFloat(tokens);
    v.y = NextFloat(tokens);
    v.z = NextFloat(tokens);
    return v;
}

inline CQuaternion NextQuaternion(CTextTokenizer& tokens)
{
    CQuaternion q;
    q.x = NextFloat(tokens);
    q.y = NextFloat(tokens);
    q.z = NextFloat(tokens);
    q.w = NextFloat(tokens);
    return q;
}

/// The null id for "NULL", else the interned file name.
inline Y3DId NullOrFile(std::string_view word)
{
    return EqualsNoCase(word, "NULL") ? kNullId : Y3DNames().fileNames.Intern(word);
}

/// The tokens of a block that has to read one word ahead before it knows where the word belongs.
class CWordReader
{
public:
    explicit CWordReader(CTextTokenizer& tokens) : m_tokens(tokens) {}

    /// The word put back, if any, else the tokenizer's next.
    Token Next() { return m_ahead ? std::exchange(m_ahead, std::nullopt) : m_tokens.NextToken(); }
    void PutBack(Token word) { m_ahead = word; }

private:
    CTextTokenizer& m_tokens;
    Token m_ahead;
};
} // namespace chr_desc
