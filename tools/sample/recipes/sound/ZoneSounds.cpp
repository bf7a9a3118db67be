// Each zone with sound is a meadow with a round village in the middle of its cells.

#include "common/base/Format.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/writers/SoundWriter.h"
#include "tools/sample/writers/ZoneSoundWriter.h"

namespace sample
{
namespace
{
struct ZoneLayout
{
    int number;
    ZoneCell middle = {4, 4};
    // Cells covered on each side of the middle: 0 gives one cell, 1 gives 3 x 3 and 2 gives 5 x 5.
    int cellsAround = 0;
};

/// The zones that are not listed have no zone sound. The middle is the sample village's sector; the world zones 8 and 9
/// are covered as far as their land is detailed, five sectors across.
constexpr ZoneLayout kZones[] = {{1, {4, 4}, 1}, {2}, {4}, {5}, {6}, {7}, {8, {4, 4}, 2}, {9, {4, 4}, 2}, {12}};

constexpr float kVillageRadius = 5000;
constexpr uint32_t kMeadow = 0x00A000;
constexpr uint32_t kVillage = 0xC08040;
// The volume takes the top byte and the region's colour the lower three, so an OR joins them
// without loss: the meadow becomes 0xC800A000.
constexpr uint32_t kMeadowLoopVolume = 200u << 24;
constexpr uint32_t kVillageLoopVolume = 120u << 24;

// The colours must be the ones that WriteZone paints, since they tie a group to its region of the
// map.
std::vector<AmbienceGroup> AmbienceGroups()
{
    const AmbienceSounds night{"Crickets.ogg", {"Owl.ogg"}, 25};
    return {
        {{kMeadow, kMeadow}, {}, {{"Wind.ogg", {"Lark.wav", "Finch.wav"}, 12}, night}},
        {{kVillage, kVillage}, {}, {{"Brook.ogg", {"Anvil.wav", "Finch.wav"}, 15}, night}},
    };
}

void WriteZone(CInstall& install, const ZoneLayout& zone)
{
    const auto isInVillage = [&](float x, float z) {
        // A cell's middle lies half a cell past its number, so cell 4 has it at 4.5 cells. Places
        // are measured across the zone, not from a cell's corner, so all cells test against the
        // same circle.
        const auto middleOf = [](int32_t cell) { return (static_cast<float>(cell) + 0.5f) * RegionMap::kCellSize; };
        return std::hypot(x - middleOf(zone.middle.x), z - middleOf(zone.middle.z)) < kVillageRadius;
    };
    const auto ambienceAt = [&](float x, float z) {
        return isInVillage(x, z) ? kVillage | kVillageLoopVolume : kMeadow | kMeadowLoopVolume;
    };
    // The music map carries the bare colours, with no volume in the top byte.
    const auto musicAt = [&](float x, float z) { return isInVillage(x, z) ? kVillage : kMeadow; };

    std::vector<AmbienceRecord> ambience;
    std::vector<BgmRecord> music;
    // Both lists gain their record for a cell in the same pass, x outermost. With cellsAround 2
    // about cell 4, the cells run from 2 to 6 each way, 25 records in each file.
    for (int x = -zone.cellsAround; x <= zone.cellsAround; ++x)
    {
        for (int z = -zone.cellsAround; z <= zone.cellsAround; ++z)
        {
            const ZoneCell cell{zone.middle.x + x, zone.middle.z + z};
            ambience.push_back({PaintRegionMap(cell, ambienceAt), AmbienceGroups()});
            music.push_back(
                {PaintRegionMap(cell, musicAt),
                 {{MusicType::Loop, kMeadow, "Meadow.ogg"}, {MusicType::CalmLoop, kVillage, "Village.ogg"}}});
        }
    }
    install.Write(Format("Sound/Amb/Zone%d.amb", zone.number), WriteAmbienceFile(ambience));
    install.Write(Format("Sound/Bgm/Zone%d.bgm", zone.number), WriteBgmFile(music));
}

const Recipe kZoneFiles([](CInstall& install) {
    for (const ZoneLayout& zone : kZones)
        WriteZone(install, zone);
});

const Recipe kAmbientSounds([](CInstall& install) {
    // Each tone decays before the joining, so the chirp has three pulses instead of one long fade.
    const Clip chirp = Join({Decay(Tone(4200, 0.04f)), Decay(Tone(4200, 0.04f)), Decay(Tone(4200, 0.04f))});
    const Clip trill = Decay(Sweep(2600, 3600, 0.09f));

    // AmbienceGroups refers to these files by name, so a rename has to be made in both places.
    install.Write("Sound/Amb/Wind.ogg", WriteOgg(Scale(Swell(Noise(300, 8), 2), 0.6f)));
    install.Write("Sound/Amb/Brook.ogg", WriteOgg(Scale(Swell(Noise(2500, 4), 11), 0.25f)));
    install.Write("Sound/Amb/Crickets.ogg", WriteOgg(Scale(Join({chirp, Silence(0.4f), chirp, Silence(0.9f)}), 0.2f)));
    install.Write("Sound/Amb/Owl.ogg", WriteOgg(Scale(Melody("G4 - F4:3", 0.2f, Voice::Flute), 0.4f)));
    install.Write("Sound/Amb/Lark.wav", WriteWave(Scale(Join({trill, trill, trill, trill}), 0.3f)));
    install.Write("Sound/Amb/Finch.wav", WriteWave(Scale(Join({Decay(Sweep(3800, 2400, 0.2f)), trill}), 0.3f)));
    install.Write("Sound/Amb/Anvil.wav", WriteWave(Scale(Melody("A5 A5 A5:2", 0.4f, Voice::Bell), 0.4f)));
});
} // namespace
} // namespace sample
