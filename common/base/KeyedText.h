#pragma once

// Text files that are scrambled with a repeating key text and the installation's mask. CTextTokenizer reads them.

#include "common/base/Bytes.h"

/// Scrambles and unscrambles alike. An empty key changes nothing.
void ApplyTextKey(MutableByteView text, std::string_view key);

/// The contents of a keyed file that holds `text`.
Bytes WriteKeyedText(std::string_view text, std::string_view key);
