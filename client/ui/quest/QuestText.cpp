#include "client/ui/quest/QuestText.h"

#include "client/gui/format/TextMetrics.h"
#include "client/gui/list/GUIListBox.h"
#include "common/base/Text.h"

#include <cstdint>
#include <string>

namespace questui
{
void AddTextRows(CGUIListBox& list, std::string_view text)
{
    constexpr uint32_t kLineColour = 0xFFFFFFFF;
    const std::string wrapped = WrapText(text, kWrapWidth);
    std::string_view rest = wrapped;
    while (true)
    {
        const size_t end = rest.find(kLineBreak);
        list.AddRow(CutText(rest.substr(0, end), kLineSize), kLineColour, kLineColour);
        if (end == std::string_view::npos)
            return;
        rest.remove_prefix(end + 1);
    }
}
} // namespace questui
