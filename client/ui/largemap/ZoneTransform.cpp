/*
 * Turns a map position into a pixel on a zone's picture. Place drops non-finite coordinates, then
 * lets the kind of mark decide which zones are served and whether the shared linear formula in
 * Base or a variant applies. Fractions are cut at fixed points inside each formula, so moving a
 * truncation or an offset can shift a mark by a pixel.
 */
#include "client/ui/largemap/ZoneTransform.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace ZoneMap
{
namespace
{
/// Far beyond every picture, and small enough that the placements' sums and products of it stay within an int.
constexpr double kFarthest = 1 << 20;

/// Positions come from the servers and may be any number: one outside the picture's reach is held at the far edge.
int T(double value)
{
    // The clamp comes before the cast because casting a double outside int's range is undefined.
    // Fractions go toward zero, so -3.7 becomes -3. NaN would pass through the clamp, so Place has
    // to reject it first.
    return static_cast<int>(std::clamp(std::trunc(value), -kFarthest, kFarthest));
}

bool In(int zone, std::initializer_list<int> zones)
{
    for (const int listed : zones)
        if (listed == zone)
            return true;
    return false;
}

std::optional<MapPoint> Base(int zone, double x, double z)
{
    switch (zone)
    {
    case 1:
        // v falls as z grows, since picture rows run downward. For x = z = 1000, u is 147 - 48 =
        // 99 and v is -46 + 364 = 318.
        return MapPoint{T(x * 0.14776334) - 48, -46 - T(z * 0.14776334 - 512)};
    case 2:
        return MapPoint{T(x * 0.14962010) - 52, 52 - T(z * 0.14892380 - 512)};
    case 3:
    case 16:
    case 17:
    case 18:
        return MapPoint{T(x * 0.45878136) - 395, 405 - T(z * 0.46084610 - 512)};
    case 4:
        return MapPoint{T(x * 0.20787658) - 68, 83 - T(z * 0.21485522 - 512)};
    case 5:
        return MapPoint{T(x * 0.16410257) - 53, 55 - T(z * 0.16494845 - 512)};
    case 8:
    case 12:
        // Here the distance from 315 is truncated before scaling. The integer product stays in
        // range: 512 times the largest held value is 2^29.
        return MapPoint{T(512 * T(x - 315) * 0.00028860028), T(512 - 512 * T(z - 315) * 0.00028860028)};
    case 9:
        return MapPoint{T(512 * T(x - 630) * 0.00031746030), T(512 - 512 * T(z - 630) * 0.00031746030)};
    case 10:
        return MapPoint{138 + T((T(x) - 1000) * 1.0923), 372 + T((1000 - T(z)) * 1.09)};
    case 13:
        return MapPoint{182 + T((T(x) - 1000) * 0.655), 328 + T((1000 - T(z)) * 0.65)};
    default:
        return std::nullopt;
    }
}
} // namespace

std::optional<MapPoint> Place(int zone, Mark mark, double x, double z)
{
    if (!std::isfinite(x) || !std::isfinite(z))
        return std::nullopt;
    switch (mark)
    {
    case Mark::Base:
        return Base(zone, x, z);
    case Mark::Player:
        if (!In(zone, {1, 2, 3, 4, 5, 8, 9, 10, 12, 13, 16, 17, 18}))
            return std::nullopt;
        return Base(zone == 12 ? 8 : zone, x, z);
    case Mark::RespawnButton:
        if (zone == 12)
            return MapPoint{T((x - 315) * 0.14776334), T(512 - (z - 315) * 0.14776334)};
        if (!In(zone, {1, 2, 3, 4, 5, 8, 9, 10, 13, 16, 17, 18}))
            return std::nullopt;
        return Base(zone, x, z);
    case Mark::QuestTarget:
        // Only u differs from the base placement. Base has a case for zone 10, so its result can
        // be dereferenced.
        if (zone == 10)
            return MapPoint{138 + T((x - 1000) * 1.09), Base(zone, x, z)->v};
        if (zone == 13)
            return MapPoint{92 + T((x - 1000) * 1.61), 421 + T((1000 - z) * 1.61)};
        if (!In(zone, {1, 2, 4, 5, 8, 9, 12}))
            return std::nullopt;
        return Base(zone, x, z);
    case Mark::PartyMember:
        if (zone == 13)
            return MapPoint{92 + T((T(x) - 1000) * 1.611), 421 + T((1000 - T(z)) * 1.61)};
        if (!In(zone, {1, 2, 3, 4, 5, 8, 9, 10, 12, 16, 17, 18}))
            return std::nullopt;
        return Base(zone, x, z);
    case Mark::CastleIcon: {
        if (!In(zone, {1, 2, 4, 5, 8, 9, 12}))
            return std::nullopt;
        // Each zone in the list above has a case in Base; adding one without a case would
        // dereference an empty optional.
        MapPoint point = *Base(zone, x, z);
        if (In(zone, {8, 9, 12}))
        {
            point.u -= 47;
            point.v -= 47;
        }
        return point;
    }
    case Mark::CastleName:
        // Unlike Base, this truncates before subtracting: 314.5 gives -1 here and 0 there.
        if (zone == 8 || zone == 12)
            return MapPoint{T(512 * (T(x) - 315) * 0.00028860028), T(512 - 512 * (T(z) - 315) * 0.00028860028)};
        if (zone == 9)
            return MapPoint{T(512 * (T(x) - 630) * 0.00031746030), T(512 - 512 * (T(z) - 630) * 0.00031746030)};
        if (!In(zone, {1, 2, 4, 5}))
            return std::nullopt;
        return Base(zone, x, z);
    }
    return std::nullopt;
}
} // namespace ZoneMap
