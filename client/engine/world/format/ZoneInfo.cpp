/*
 * Reads a zone's start values from two blocks of 120 bytes, integers at the front of the first and
 * floats at the front of the second.
 */
#include "client/engine/world/format/ZoneInfo.h"

#include "common/base/ByteReader.h"
#include "common/base/File.h"

#include <string>

std::optional<ZoneInfo> ParseZoneInfo(ByteView file)
{
    constexpr size_t kBlockSize = 30 * 4;
    // With both blocks present, 240 bytes, none of the reads below can run short: they take 20
    // bytes of the first and 32 of the second.
    if (file.size() < 2 * kBlockSize)
        return std::nullopt;

    ZoneInfo info;
    CByteReader integers(file);
    info.hourOfDay = integers.I32();
    info.cullsHouses = integers.Bool32();
    info.cullsObjects = integers.Bool32();
    info.cullsEffects = integers.Bool32();
    info.folderZone = integers.I32();

    CByteReader floats(file.subspan(kBlockSize));
    info.collisionMin = floats.Value<CVector3>();
    info.collisionMax = floats.Value<CVector3>();
    info.floorHeight = floats.F32();
    info.ceilingHeight = floats.F32();
    return info;
}

std::optional<ZoneInfo> ReadZoneInfo(std::string_view rootPath, std::string_view zoneName)
{
    if (zoneName.empty())
        return std::nullopt;
    const auto file = ReadWholeFile(std::string(rootPath).append(zoneName).append(".info"));
    return file ? ParseZoneInfo(*file) : std::nullopt;
}
