/*
 * Reads weather tables in two layouts and lists of kind ids, supplies a built-in table, blends two
 * steps and finds a position's place in a kind map. The member-pointer lists near the top drive
 * both reading and blending, so changing one alters the file layout and the blend together.
 * ParseWeatherFile goes over the table twice, since the shared columns of all steps come before
 * the first tints.
 */
#include "client/engine/world/format/WeatherTable.h"

#include "client/engine/world/format/WorldGrid.h"
#include "common/base/ByteReader.h"
#include "common/base/math/Color.h"

#include <algorithm>
#include <sstream>

namespace
{
constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return MakeArgb(255, red, green, blue);
}

struct BuiltInStep
{
    uint32_t sky, fog, sun, ambient;
    float fogStart;
    std::array<uint32_t, 3> clouds;
    float angle;
    uint32_t houseAmbient;
};

constexpr uint32_t kNight = Rgb(15, 15, 40);
constexpr std::array kBlackClouds{kOpaqueBlack, kOpaqueBlack, kOpaqueBlack};
constexpr std::array kSunsetClouds{Rgb(223, 118, 0), Rgb(248, 226, 141), kOpaqueBlack};
constexpr std::array kDuskClouds{Rgb(191, 86, 0), Rgb(245, 194, 109), kOpaqueBlack};
constexpr std::array kDawnClouds{Rgb(200, 200, 255), Rgb(200, 200, 255), Rgb(136, 114, 77)};

/// Steps 1 to 6; step 0 is the default.
constexpr BuiltInStep kBuiltInSteps[] = {
    {Rgb(62, 3, 105), Rgb(248, 226, 141), Rgb(240, 126, 33), Rgb(10, 10, 10), 70000, kSunsetClouds, 3.1415f,
     Rgb(221, 170, 170)},
    {Rgb(3, 18, 54), Rgb(215, 84, 13), Rgb(60, 36, 9), Rgb(3, 3, 3), 70000, kDuskClouds, 3.6415f, Rgb(85, 85, 85)},
    {kOpaqueBlack, Rgb(8, 26, 42), kNight, kNight, 1000, kBlackClouds, 4.1415f, Rgb(68, 68, 68)},
    {Rgb(8, 26, 72), Rgb(8, 26, 40), kNight, kNight, 1000, kBlackClouds, 4.71225f, Rgb(68, 68, 68)},
    {kOpaqueBlack, Rgb(8, 26, 42), kNight, kNight, 1000, kBlackClouds, 0, Rgb(85, 85, 85)},
    {Rgb(11, 2, 53), Rgb(154, 134, 109), Rgb(140, 140, 140), Rgb(30, 30, 30), 70000, kDawnClouds, 0.628f,
     Rgb(119, 119, 119)},
};

constexpr uint32_t WeatherStep::*kLeadingColors[] = {&WeatherStep::spareSky, &WeatherStep::sky, &WeatherStep::fog,
                                                     &WeatherStep::sun, &WeatherStep::ambient};
constexpr float WeatherStep::*kDistances[] = {&WeatherStep::fogStart, &WeatherStep::fogEnd, &WeatherStep::skyFogEnd};

void ReadSharedColumns(CByteReader& in, WeatherStep& step)
{
    for (const auto color : kLeadingColors)
        step.*color = in.U32();
    step.clouds = in.Array<uint32_t, 3>();
    step.houseAmbient = in.U32();
    for (const auto distance : kDistances)
    {
        step.*distance = in.F32();
        in.Require(std::isfinite(step.*distance));
    }
    step.angle = in.F32();
}

// The map spans sectors 1 to 11, so the whole first sector falls on cell 0. At 6.5 sectors the
// share is 5.5 / 11 = 0.5, which gives cell 256; at 12 sectors it is 1, and 512 is cut back to
// 511. NaN fails the comparison and also gives 0.
size_t KindMapCell(float coordinate)
{
    constexpr float kSectorsCovered = 11;
    const float share = (coordinate / kSectorSize - 1) * (1 / kSectorsCovered);
    return share > 0 ? std::min(static_cast<size_t>(std::min(share, 1.0f) * kKindMapSide), kKindMapSide - 1) : 0;
}
} // namespace

std::optional<WeatherFile> ParseWeatherFile(ByteView data)
{
    CByteReader in(data);
    const bool isNew = in.FixedText(3) == "NEW";
    // The old layout has no mark, so its first three bytes are already data and reading starts
    // over.
    if (!isNew)
        in = CByteReader(data);

    WeatherFile file;
    for (WeatherStep& step : file.table)
    {
        ReadSharedColumns(in, step);
        if (isNew)
            step.terrainFactor = in.U32();
    }
    if (!isNew)
        file.sharedTerrainFactor = in.U32();
    for (WeatherStep& step : file.table)
    {
        // A new file leaves the shared factor empty and each step keeps the one it read; an old
        // file's factor goes to all 25 steps.
        step.terrainFactor = file.sharedTerrainFactor.value_or(step.terrainFactor);
        step.tints = in.Array<uint32_t, 9>();
    }
    // The night light is an optional tail. Asking for 2 + 20 bytes first keeps a short or absent
    // tail from failing a table that was read whole.
    if (isNew && in.Remaining() >= 2 + sizeof(NightLightSettings) && in.FixedText(2) == "NC")
        file.nightLight = in.Value<NightLightSettings>();
    return in.Ok() ? std::optional(file) : std::nullopt;
}

std::vector<int> ParseWeatherKindList(std::string_view text)
{
    std::istringstream in{std::string(text)};
    int count = 0;
    in >> count;
    std::vector<int> ids;
    // Fewer ids than the count promises give an empty list, not a partial one: "3 10 20" yields
    // nothing. A zero or negative count never enters the loop.
    for (int id = 0; std::ssize(ids) < count; ids.push_back(id))
    {
        if (!(in >> id))
            return {};
    }
    return ids;
}

WeatherTable MakeBuiltInWeatherTable()
{
    WeatherTable table;
    // Step 0 and the steps after 6 keep the defaults of WeatherStep, and so do the fields not
    // named here, such as fogEnd and the tints.
    size_t index = 1;
    for (const BuiltInStep& step : kBuiltInSteps)
        table[index++] = {.spareSky = step.sky,
                          .sky = step.sky,
                          .fog = step.fog,
                          .sun = step.sun,
                          .ambient = step.ambient,
                          .clouds = step.clouds,
                          .houseAmbient = step.houseAmbient,
                          .fogStart = step.fogStart,
                          .angle = step.angle};
    return table;
}

WeatherStep BlendWeather(const WeatherStep& from, const WeatherStep& to, float fraction)
{
    // Starting from a copy of `to` is what leaves the angle unblended; the other fields are
    // overwritten below. A field added to WeatherStep would jump straight to `to` until it is
    // blended here too.
    WeatherStep step = to;
    for (const auto color : kLeadingColors)
        step.*color = LerpColor(from.*color, to.*color, fraction);
    for (const auto color : {&WeatherStep::houseAmbient, &WeatherStep::terrainFactor})
        step.*color = LerpColor(from.*color, to.*color, fraction);
    for (const auto distance : kDistances)
        step.*distance = from.*distance + (to.*distance - from.*distance) * fraction;
    for (size_t i = 0; i < step.clouds.size(); ++i)
        step.clouds[i] = LerpColor(from.clouds[i], to.clouds[i], fraction);
    for (size_t i = 0; i < step.tints.size(); ++i)
        step.tints[i] = LerpColor(from.tints[i], to.tints[i], fraction);
    return step;
}

size_t KindMapIndex(const CVector3& position)
{
    return KindMapCell(position.z) * kKindMapSide + KindMapCell(position.x);
}
