#pragma once

#include "tests/support/TempFolder.h"

#include <string>

namespace test
{
/// A character data folder with one small model, "Stick.GCMDS": two bones (the root and the head, which is also the
/// hand) driven by one holder. Its sheet "BASE" has "WAIT" (20 frames), "HIT" (20 frames, with HIT twice at frame 2,
/// a footstep sound at 3 and JUMP at 4) and "PICK" (three variants, the last of 40 frames) and "ZERO" (a weight of 0);
/// the sheet "CHILD", nested in it, has "RUN" (30 frames). Static slots FACE and HAIR; outfit slots BODY (1 layer) and
/// ARMS (2 layers), whose sets "BODY_A" and "ARMS_A" link to each other; "CAPE_A" links to "LOST", which is not
/// defined. The attachment slot WEAPON takes "SWORD" on either of two holders.
///
/// "Pair.GCMDS" has two unrelated bones, each driven by a holder of its own. Its "SWING" raises "MARK" with the
/// argument "primary" at frame 0 on the second holder, and its overlay motion "FLINCH" raises "MARK" with "overlay"
/// at frame 0 on the first.
class CStickFigureFolder
{
public:
    CStickFigureFolder();

    /// With a separator at the end.
    std::string DataFolder() const { return m_folder.Path("Data/"); }
    std::string SoundFolder() const { return m_folder.Path("Sound/"); }
    /// The footstep's sound, which the event sounds map to "yangfoot1.wav" in the sound folder.
    void WriteFootstep(ByteView wave) const { m_folder.Write("Sound/yangfoot1.wav", wave); }

private:
    CTempFolder m_folder;
};
} // namespace test
