#pragma once

#include <algorithm>
#include <array>
#include <string_view>

/// A text field kept byte for byte, for records whose checksum covers what lies behind the terminator as well.
template <size_t Size>
struct PaddedText
{
    std::array<char, Size> bytes{};

    /// Up to the terminator, or the whole field if it has none.
    std::string_view View() const { return {bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0')}; }

    /// Cuts a text that is longer than the field.
    void Assign(std::string_view text)
    {
        bytes = {};
        text.copy(bytes.data(), Size);
    }
};
