#include "tools/sample/Recipe.h"
#include "tools/sample/writers/SoundWriter.h"

namespace sample
{
namespace
{
/// A melody a little to the left, over a harp a little to the right.
Bytes Duet(std::string_view melody, Voice voice, std::string_view accompaniment, float secondsPerBeat)
{
    const Clip lead = Melody(melody, secondsPerBeat, voice);
    const Clip harp = Melody(accompaniment, secondsPerBeat, Voice::Harp);
    return WriteOgg(Stereo(Mix({Scale(lead, 0.5f), Scale(harp, 0.3f)}), Mix({Scale(lead, 0.3f), Scale(harp, 0.5f)})));
}

const Recipe kMusic([](CInstall& install) {
    install.Write("Sound/Bgm/CharSel_815.ogg",
                  Duet("D4:3 A4 G4:2 F4 E4 F4:3 C5 A4:2 G4 E4 D4:4", Voice::Horn,
                       "D3 A3 D4 A3 C3 G3 C4 G3 F3 A3 C4 A3 A2 E3 A3 E3 D3 A3 D4:2", 0.5f));

    // Their entry effects, "Meadow.esf" and "Village.esf", are among the effect scripts.
    install.Write("Sound/Bgm/Meadow.ogg",
                  Duet("E5:2 D5 B4 A4:3 B4 D5:2 B4 G4 E4:3 - G4 A4 B4 D5 E5:3 -", Voice::Flute,
                       "E3 B3 E4 B3 D3 A3 D4 A3 G3 B3 D4 B3 E3 B3 E4 B3 C3 G3 D3 A3 E3 B3 E4:2", 0.45f));
    install.Write("Sound/Bgm/Village.ogg",
                  Duet("G4 B4 D5 E5:2 D5 C5 A4 F#4 G4:3 B4 C5 D5 C5:2 A4 G4 A4 F#4 G4:3", Voice::Flute,
                       "G3 D4 D4 C3 G3 G3 D3 A3 A3 G3 D4 D4 G3 D4 D4 A2 E3 E3 D3 A3 A3 G3:3", 0.35f));
});
} // namespace
} // namespace sample
