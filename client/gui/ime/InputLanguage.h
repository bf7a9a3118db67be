/*
 * Maps a Windows keyboard layout value to the language that the input code goes by, taking the
 * first table row that matches under its mask.
 */
#pragma once

#include <cstdint>
#include <string_view>

enum class InputLanguage
{
    Korean,
    Japanese,
    TraditionalChinese,
    SimplifiedChinese,
    Thai,
    Other,
};

struct InputLanguageInfo
{
    uint32_t layout;
    uint32_t mask; ///< The low word is the language, the high word the input method.
    InputLanguage language;
    std::string_view name;
};

constexpr InputLanguageInfo DescribeKeyboardLayout(uint32_t layout)
{
    using enum InputLanguage;
    // The first match wins, so rows for a whole layout stand before the row for their language
    // alone: 0xE0020404 would also match 0x0404. A layout of 0x04120412 is masked to 0x0412 and
    // gives Korean.
    constexpr InputLanguageInfo kKnown[] = {
        {0x04040404, 0xFFFFFFFF, TraditionalChinese, "TRADITIONAL CHINESE ( US Keyboard ) "},
        {0xE0020404, 0xFFFFFFFF, TraditionalChinese, "TRADITIONAL CHINESE ( ChangJie ) "},
        {0xE0200404, 0xFFFFFFFF, TraditionalChinese, "TRADITIONAL CHINESE ( Usyami ) "},
        {0x0404, 0xFFFF, TraditionalChinese, "TRADITIONAL CHINESE ( Unknown ) "},
        {0x0411, 0xFFFF, Japanese, "JAPANESE"},
        {0x0412, 0xFFFF, Korean, "KOREAN"},
        {0x041E, 0xFFFF, Thai, "THAI"},
        {0x0804, 0xFFFF, SimplifiedChinese, "SIMPLIFIED CHINESE"},
    };
    for (const InputLanguageInfo& known : kKnown)
    {
        if ((layout & known.mask) == known.layout)
            return known;
    }
    // Layout 0 ends here too, as no row matches it.
    return {0, 0, Other, "UNKNOWN LANGUAGE"};
}
