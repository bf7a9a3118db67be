// The short sounds. All are mono, since any of them may be placed in the world.

#include "tools/sample/Recipe.h"
#include "tools/sample/writers/SoundWriter.h"

#include <string>
#include <vector>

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
    // Blows landing: five thuds of a struck body, four arrow hits and the three firecrackers of the festival skill.
    for (int i = 0; i < 5; ++i)
    {
        const float pitch = 140.0f + 25.0f * static_cast<float>(i);
        write("Attacked" + std::to_string(i) + ".mnd",
              Decay(Mix({Sweep(pitch, pitch * 0.4f, 0.18f),
                         Scale(Noise(900.0f + 300.0f * static_cast<float>(i), 0.12f), 0.6f)})));
    }
    for (int i = 0; i < 4; ++i)
        write("Bowhit" + std::to_string(i) + ".wav",
              Decay(Mix({Noise(3000.0f + 500.0f * static_cast<float>(i), 0.08f), Scale(Sweep(420, 180, 0.1f), 0.5f)})));
    for (const int size : {100, 300, 500})
    {
        std::vector<Clip> cracks;
        for (int crack = 0; crack < size / 100 + 2; ++crack)
            cracks.push_back(Join({Decay(Noise(6000, 0.06f)), Silence(0.05f + 0.02f * static_cast<float>(crack % 3))}));
        write("ChinaCracker_" + std::to_string(size) + ".wav", Join(cracks));
    }
    write("Effect/Msnd/heart.wav", Join({Decay(Sweep(90, 50, 0.2f)), Decay(Sweep(80, 45, 0.25f)), Silence(0.45f)}));
});
} // namespace
} // namespace sample
