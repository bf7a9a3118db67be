// The sounds that goods make when they are listed, bought or put away.

#include "tools/sample/Recipe.h"
#include "tools/sample/writers/SoundWriter.h"

namespace sample
{
namespace
{
const Recipe kItemSounds([](CInstall& install) {
    const auto write = [&](std::string_view name, const Clip& clip) {
        install.Write(std::string("Sound/Item/").append(name), WriteWave(clip));
    };

    write("flask.wav", Decay(Mix({Tone(2200, 0.08f), Tone(3300, 0.05f)})));
    write("charm.wav", Melody("E6 B6", 0.05f, Voice::Bell));
    write("crate.wav", Decay(Mix({Noise(600, 0.12f), Sweep(180, 90, 0.12f)})));
});
} // namespace
} // namespace sample
