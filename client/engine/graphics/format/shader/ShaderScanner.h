#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// Reads one lower-case line of shader text from left to right. Blanks may stand between any two items; a read that
/// fails consumes nothing else.
class CShaderScanner
{
public:
    explicit CShaderScanner(std::string_view line) : m_rest(line) {}

    bool AtEnd();
    /// Consumes `text` if it comes next.
    bool Accept(std::string_view text);
    /// The letters that come next; empty when there are none.
    std::string_view Letters();
    /// The letters and digits that come next.
    std::string_view Word();
    std::optional<uint32_t> Number();
    /// A decimal number, which may carry the suffix "f".
    std::optional<float> Real();

private:
    void SkipBlanks();
    std::string_view TakeWhile(std::string_view characters);

    std::string_view m_rest;
};
