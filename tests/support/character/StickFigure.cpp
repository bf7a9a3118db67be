/*
 * Builds a small set of character data on disk, from text descriptions and binary skeletons and
 * motions put together here. The texts name the binary files, so a name, bone number or frame
 * count changed in one place has to be followed in the other. The constructor writes it all, and
 * the temporary folder removes it.
 */
#include "tests/support/character/StickFigure.h"

#include "common/base/ByteWriter.h"
#include "common/base/Installation.h"
#include "common/base/KeyedText.h"
#include "common/base/math/Matrix.h"

namespace test
{
namespace
{
// HEAD and R_HAND both name bone 1, so the two holders of SWORD differ only in their offsets, (1,
// 2, 3) and (4, 5, 6). The variants of PICK last 20, 20 and 40 frames.
constexpr std::string_view kDescription = R"(skel stick.skel
skelpart HEAD 1 R_HAND 1 ;
motionsheet
  sheet BASE
    WAIT wait.ani ;
    HIT hit.ani ;
    PICK wait.ani 1 hit.ani 1 long.ani 1 ;
    ZERO long.ani 0 ;
    sheet CHILD
      RUN run.ani ;
    ;
  ;
;
staticslot FACE HAIR ;
outfitslot BODY 1 ARMS 2 ;
outfitset
  set FACE_A NULL NULL ;
  set HAIR_A NULL NULL ;
  set BODY_A link ARMS_A ARMS NULL NULL ;
  set ARMS_A link BODY_A BODY NULL NULL ;
  set CAPE_A link LOST ARMS NULL NULL ;
;
attachmentslot WEAPON ;
attachmentset
  set SWORD type 0 mesh sword.amesh tex sword.dds
    holder skel R_HAND pos 1 2 3 rot 0 0 0 1 ;
    holder skel HEAD pos 4 5 6 rot 0 0 0 1 ;
  ;
;
default_motion BASE WAIT
)";

/// One outfit set only: outfits are fixed, and only forced attachments change.
constexpr std::string_view kPlainDescription = R"(skel stick.skel
skelpart HEAD 1 R_HAND 1 ;
motionsheet
  sheet BASE
    WAIT wait.ani ;
  ;
;
staticslot FACE ;
outfitset
  set FACE_A NULL NULL ;
;
attachmentslot WEAPON ;
attachmentset
  set SWORD type 0 mesh sword.amesh tex sword.dds
    holder skel R_HAND pos 1 2 3 rot 0 0 0 1 ;
  ;
  set CLUB type 0 mesh club.amesh tex club.dds
    holder skel R_HAND pos 0 0 0 rot 0 0 0 1 ;
  ;
;
default_attachment WEAPON SWORD ;
default_motion BASE WAIT
)";

/// Two holders, one bone each; the overlay motion plays on the first holder only.
constexpr std::string_view kPairDescription = R"(skel pair.skel
motionsheet
  sheet BASE
    IDLE wait.ani wait.ani ;
    SWING swing.ani mark.ani ;
    FLINCH flinch.ani NULL ;
  ;
;
default_motion BASE IDLE
)";

// "swing.ani" has no entry, so the MARK of SWING comes from "mark.ani" alone, on the second
// holder.
constexpr std::string_view kEvents = R"(hit.ani
  2 HIT
  2 HIT
  3 SND : step
  4 JUMP
;
wait.ani ;
mark.ani 0 MARK : primary ;
flinch.ani 0 MARK : overlay ;
)";

Bytes Skeleton()
{
    CByteWriter out;
    // Two bones and one holder, then the parent of each bone: -1 for the root, 0 for the head that
    // hangs from it. The head's matrix holds -150, the opposite of the height that Pack gives its
    // track.
    out.I32(2).I32(1).I32(-1).I32(0);
    out.Value(CMatrix()).Value(MatrixTranslation({0, -150, 0}));
    return out.Take();
}

/// Two roots, the first driven by holder 0 and the second by holder 1, each through its own track.
Bytes PairSkeleton()
{
    CByteWriter out;
    out.I32(2).I32(2).I32(-1).I32(-1);
    out.Value(CMatrix()).Value(CMatrix());
    out.I32(0).I32(0).I32(1).I32(1);
    return out.Take();
}

/// Two tracks, each holding still: the root at the origin, the head 150 above it.
Bytes Pack(int frames)
{
    CByteWriter out;
    out.I16(0).I16(2).I16(static_cast<int16_t>(frames));
    for (const float height : {0.0f, 150.0f})
    {
        // One position key and one rotation key per track, both at frame 0. The rotation 0, 0, 0,
        // 1 is the identity, so all motions show the same pose and differ only in length.
        out.I16(1).I16(1);
        out.I16(0).I16(0).F32(0).F32(height).F32(0);
        out.I16(0).I16(0).F32(0).F32(0).F32(0).F32(1);
    }
    return out.Take();
}
} // namespace

CStickFigureFolder::CStickFigureFolder()
{
    // Descriptions and event lists are written as keyed text, skeletons and motions as plain
    // binary.
    const std::string_view key = kInstallation.textKey;
    m_folder.Write("Data/Stick.GCMDS", WriteKeyedText(kDescription, key));
    m_folder.Write("Data/Plain.GCMDS", WriteKeyedText(kPlainDescription, key));
    m_folder.Write("Data/stick.skel", Skeleton());
    m_folder.Write("Data/Pair.GCMDS", WriteKeyedText(kPairDescription, key));
    m_folder.Write("Data/pair.skel", PairSkeleton());
    m_folder.Write("Data/ChrEvent.EDS", WriteKeyedText(kEvents, key));
    m_folder.Write("Data/EventSoundFile.EDS", WriteKeyedText("step yangfoot1.wav\n", key));
    m_folder.Write("Data/Ani/wait.ani", Pack(20));
    m_folder.Write("Data/Ani/hit.ani", Pack(20));
    m_folder.Write("Data/Ani/run.ani", Pack(30));
    m_folder.Write("Data/Ani/long.ani", Pack(40));
    for (const char* pack : {"Data/Ani/swing.ani", "Data/Ani/mark.ani", "Data/Ani/flinch.ani"})
        m_folder.Write(pack, Pack(20));
    // Writing an empty file creates the sound folder, so it exists even when no test writes the
    // footstep.
    m_folder.Write("Sound/.keep", "");
}
} // namespace test
