// The short sounds. All are mono, since any of them may be placed in the world.

#include "tools/sample/Recipe.h"
#include "tools/sample/writers/SoundWriter.h"

namespace sample
{
namespace
{
const Recipe kSoundEffects([](CInstall& install) {
    const auto write = [&](std::string_view name, const Clip& clip) {
        install.Write(std::string("Sound/").append(name), WriteWave(clip));
    };

    write("Interface/click.mnd", Decay(Mix({Tone(1400, 0.05f), Scale(Noise(4000, 0.02f), 0.4f)})));
    write("Interface/money.mnd", Melody("B5 E6:4", 0.07f, Voice::Bell));
    write("Interface/pang.mnd", Decay(Mix({Noise(1500, 0.4f), Sweep(300, 60, 0.4f)})));
    write("Effect/Msnd/heart.wav", Join({Decay(Sweep(90, 50, 0.2f)), Decay(Sweep(80, 45, 0.25f)), Silence(0.45f)}));
});
} // namespace
} // namespace sample
