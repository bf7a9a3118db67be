#include "tools/sample/Recipe.h"
#include "tools/sample/writers/SoundWriter.h"

#include <string>

namespace sample
{
namespace
{
/// The battle grounds' music: the two game modes, the last five minutes, and the three endings.
struct Tune
{
    const char* name;
    const char* melody;
    Voice voice;
    float secondsPerBeat;
};

constexpr Tune kTunes[] = {
    {"Death match", "E4 E4 G4 E4 D5:2 B4 A4 E4 E4 G4 E4 B4:2 A4 G4", Voice::Horn, 0.25f},
    {"Conquer", "C4 G4 C5 G4 E5:2 D5 C5 A4 C5 E5 G5:3 -", Voice::Horn, 0.3f},
    {"5 minutes remain", "A4 A4 A4 F4:2 A4 A4 A4 F4:2 C5 B4 A4 G4:2", Voice::Bell, 0.2f},
    {"Draw", "G4:2 F4:2 E4:2 D4:4", Voice::Flute, 0.4f},
    {"Win", "C5 E5 G5 C6:4 G5 C6:4", Voice::Horn, 0.3f},
    {"Lose", "E4:2 D4:2 C4:2 A3:4", Voice::Flute, 0.45f},
};

const Recipe kBattleMusic([](CInstall& install) {
    for (const Tune& tune : kTunes)
    {
        const Clip line = Scale(Melody(tune.melody, tune.secondsPerBeat, tune.voice), 0.5f);
        install.Write(std::string("Sound/am/BG Client/BG Client - ") + tune.name + ".ogg",
                      WriteOgg(Stereo(line, line)));
    }
});

/// The siege's start and end calls, and the music while it gets ready.
const Recipe kWarSounds([](CInstall& install) {
    install.Write("Sound/WarStart.mnd", WriteWave(Melody("C5 E5 G5 C6:3", 0.15f, Voice::Horn)));
    install.Write("Sound/WarEnd.mnd", WriteWave(Melody("C6 G5 E5 C5:3", 0.15f, Voice::Horn)));
    const Clip ready = Scale(Melody("D4 A4 D5 A4 F4:2 E4 D4 A3:2 D4:4", 0.3f, Voice::Horn), 0.5f);
    install.Write("Sound/bgm/WarReady.ogg", WriteOgg(Stereo(ready, ready)));
});
} // namespace
} // namespace sample
