#pragma once

#include "common/base/TextTokenizer.h"

#include <algorithm>
#include <array>
#include <string_view>

/// A token as a C string, for the C library's number readers, without an allocation.
class TokenText
{
public:
    explicit TokenText(std::string_view token)
    {
        const size_t size = std::min(token.size(), CTextTokenizer::kMaxTokenSize);
        std::copy_n(token.begin(), size, m_text.begin());
        m_text[size] = 0;
    }

    const char* c_str() const { return m_text.data(); }

private:
    // Only the token and its terminator are written.
    std::array<char, CTextTokenizer::kMaxTokenSize + 1> m_text;
};
