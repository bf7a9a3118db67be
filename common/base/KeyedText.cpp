/*
 * Combines a text with a repeating key and a mask by exclusive or, so a second pass with the same
 * key restores it.
 */
#include "common/base/KeyedText.h"

#include "common/base/Installation.h"

void ApplyTextKey(MutableByteView text, std::string_view key)
{
    // The loop below reads a key byte for each text byte, so it needs at least one.
    if (key.empty())
        return;

    const uint8_t mask = kInstallation.textKeyMask;
    size_t position = 0;
    for (uint8_t& byte : text)
    {
        byte ^= static_cast<uint8_t>(key[position]) ^ mask;
        if (++position == key.size())
            position = 0;
    }
}

Bytes WriteKeyedText(std::string_view text, std::string_view key)
{
    Bytes file = ToBytes(text);
    ApplyTextKey(file, key);
    return file;
}
