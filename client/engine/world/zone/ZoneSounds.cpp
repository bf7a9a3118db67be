/*
 * Switches ambience and music to the zone whose name is cut out of the map file's name. Both
 * managers are reset and their data cleared before the name is looked at, so a silent or unnamed
 * zone does not keep the sounds of the last one.
 */
#include "client/engine/world/zone/ZoneSounds.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/sound/AmbienceMgr.h"
#include "client/engine/sound/BgmMgr.h"
#include "common/base/File.h"
#include "common/base/Format.h"

#include <algorithm>

namespace
{
// Compared as whole names and with case, so "Zone3" does not silence "Zone30".
constexpr std::string_view kSilentZones[] = {"Zone3",  "Zone10", "Zone11", "Zone13", "Zone14",
                                             "Zone15", "Zone16", "Zone17", "Zone18", "Zone100"};

/// From the first "Z" of the file name up to the next dot; empty when either is missing.
std::string_view ZoneNameOf(std::string_view mapFilePath)
{
    const std::string_view name = FileNameOf(mapFilePath);
    const size_t start = name.find('Z');
    // "Zone7.y3s" gives "Zone7". Without a "Z" the search starts at npos and finds nothing either,
    // so the one test of the end covers both failures.
    const size_t end = name.find('.', start);
    return end != std::string_view::npos ? name.substr(start, end - start) : std::string_view();
}
} // namespace

void SelectZoneSounds(std::string_view mapFilePath)
{
    CAmbienceMgr& ambience = CAmbienceMgr::GetInstance();
    ambience.Reset();
    ambience.GetData().Clear();

    CBgmMgr& music = CBgmMgr::GetInstance();
    music.Reset();
    music.GetData().Clear();

    const std::string_view zone = ZoneNameOf(mapFilePath);
    if (zone.empty() || std::ranges::count(kSilentZones, zone) > 0)
        return;

    ambience.GetData().Load(Format("%s%s.amb", GetDataPaths().AmbPath, zone));
    music.GetData().Load(Format("%s%s.bgm", GetDataPaths().BgmPath, zone));
}
