#include "tools/sample/Recipe.h"
#include "tools/sample/writers/PatchWriter.h"
#include "tools/sample/writers/SoundWriter.h"

namespace sample
{
namespace
{
constexpr uint32_t kVersion = 1;
/// "게임 안내.txt" in the game's code page: the patch site also carries a file whose name is not ASCII.
constexpr char kGuideName[] = "\xB0\xD4\xC0\xD3 \xBE\xC8\xB3\xBB.txt";

Clip Theme()
{
    constexpr float kBeat = 0.5f;
    return Mix({Melody("A4:2 C5 E5 D5:2 C5 B4 A4:2 G4 E4 A4:4", kBeat, Voice::Flute),
                Scale(Melody("A3 E4 A3 E4 F3 C4 G3 D4 F3 C4 E3 B3 A3 E4 A3:2", kBeat, Voice::Harp), 0.7f)});
}

/// "PatchSite" is what the stand-in's patch server offers, so that File Check has something to restore these from.
const Recipe kLauncherFiles([](CInstall& install) {
    const PatchedFile files[] = {
        {"Message.dat", "Texts", kVersion, ToBytes(install.Content("launcher/Message.txt"))},
        {"Notice\\default.html", "Texts", kVersion, ToBytes(install.Content("launcher/default.html"))},
        {"lc2.ogg", "Music", kVersion, WriteOgg(Theme())},
        {kGuideName, "Texts", kVersion, ToBytes(install.Content("launcher/Guide.txt"))},
    };
    for (const PatchedFile& file : files)
        install.Write(file.name, file.contents);
    for (const auto& [name, contents] : WritePatchSite(kVersion, files))
        install.Write("PatchSite\\" + name, contents);
    install.Write("VersionInfo.dat", std::to_string(kVersion) + "l");
});
} // namespace
} // namespace sample
