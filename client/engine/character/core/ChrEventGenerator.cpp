/*
 * Reads a text table of timed events per pack and answers which of them fall within a frame
 * interval. Load fills one map shared by the whole class, Find hands out pointers into it, and
 * CollectEvents filters a list by interval and chance. Lists are sorted by frame when loaded, so
 * events come out in the order in which they are passed. Release empties the map and ends the life
 * of the pointers that Find gave out.
 */
#include "client/engine/character/core/ChrEventGenerator.h"

#include "client/engine/character/core/TokenText.h"
#include "common/base/Installation.h"
#include "common/base/Random.h"
#include "common/base/TextTokenizer.h"

#include <algorithm>
#include <cstdlib>

namespace
{
std::map<Y3DId, Y3DAniEventList>& EventMap()
{
    static std::map<Y3DId, Y3DAniEventList> events;
    return events;
}

int ReadInteger(std::string_view token)
{
    const TokenText text(token);
    // Base 0 lets the prefix decide: "0x10" gives 16 and "010" gives 8. Text that is not a number
    // gives 0.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 0));
}
} // namespace

bool CY3DChrEventGenerator::_Load(const std::string& path)
{
    CTextTokenizer tokens;
    return tokens.Open(path, kInstallation.textKey) && Load(tokens);
}

bool CY3DChrEventGenerator::Load(CTextTokenizer& tokens)
{
    CY3DNameTables& names = Y3DNames();
    for (;;)
    {
        const auto packName = tokens.NextToken();
        if (!packName || *packName == ";")
            return true;
        const Y3DId pack = names.fileNames.Intern(*packName);
        // A failure here or below keeps the packs read before it in the map.
        if (EventMap().contains(pack))
            return false;

        Y3DAniEventList list;
        // An entry is a frame and an event, then optionally ":" with an argument and "/" with a
        // chance. The tokens 12, hit, :, left, /, 1, x, 4 make one entry at frame 12 that fires
        // one time in four.
        for (auto token = tokens.NextToken(); token && *token != ";";)
        {
            Y3DAniEvent entry{.frame = ReadInteger(*token)};
            const auto event = tokens.NextToken();
            if (!event)
                return false;
            entry.event = names.events.Intern(*event);
            token = tokens.NextToken();
            if (!token)
                return false;
            if (*token == ":")
            {
                const auto argument = tokens.NextToken();
                if (!argument)
                    return false;
                entry.argument = names.events.Intern(*argument);
                token = tokens.NextToken();
            }
            if (token && *token == "/")
            {
                const auto chance = tokens.NextToken();
                // The token between the two numbers has to be there, but its text is ignored.
                const auto skipped = chance ? tokens.NextToken() : std::nullopt;
                const auto chanceOf = skipped ? tokens.NextToken() : std::nullopt;
                if (!chanceOf)
                    return false;
                entry.chance = ReadInteger(*chance);
                entry.chanceOf = ReadInteger(*chanceOf);
                token = tokens.NextToken();
            }
            list.push_back(entry);
        }

        // Most blocks list their events in order already, and a stable sort asks for memory of its own.
        if (!std::ranges::is_sorted(list, {}, &Y3DAniEvent::frame))
            std::ranges::stable_sort(list, {}, &Y3DAniEvent::frame);
        EventMap().emplace(pack, std::move(list));
    }
}

const Y3DAniEventList* CY3DChrEventGenerator::Find(Y3DId pack)
{
    // Nodes of a std::map stay in place, so a list found here remains valid while further packs
    // are added.
    const auto found = EventMap().find(pack);
    return found == EventMap().end() ? nullptr : &found->second;
}

void CY3DChrEventGenerator::CollectEvents(const Y3DAniEventList* list, float current, float previous,
                                          std::vector<Y3DId>& events, std::vector<Y3DId>& arguments)
{
    // Equal frames, as on a motion that is held at its end, yield nothing.
    if (!list || !(previous < current))
        return;
    for (const Y3DAniEvent& entry : *list)
    {
        const auto frame = static_cast<float>(entry.frame);
        // The interval is open below and closed above: going from 3 to 5 fires frames 4 and 5, and
        // the next step from 5 does not repeat 5.
        if (!(previous < frame && frame <= current))
            continue;
        // For 1 in 4 a remainder of 0 passes and 1 to 3 are dropped. The test for 0 also guards
        // the division.
        if (entry.chanceOf != 0 && Random() % entry.chanceOf >= entry.chance)
            continue;
        // Both vectors grow together, so an event and its argument share an index even when the
        // argument is the null id.
        events.push_back(entry.event);
        arguments.push_back(entry.argument);
    }
}

void CY3DChrEventGenerator::Release()
{
    EventMap().clear();
}
