/*
 * Runs the text helpers over arbitrary bytes, with no null guaranteed.
 */
#include "client/gui/format/TextMetrics.h"
#include "client/gui/format/TextUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first byte doubles as wrap width, 0 for empty input.
    SplitLines(WrapText(text, size > 0 ? data[0] : 0));
    TextPixelWidth(text);
    TextPixelWidthTable(text);
    StrTokCopy(text);
    StrCutDelimiter(text);
    return 0;
}
