// The effect scripts that the game names, each made from one line, and a few that are built by hand.

#include "common/base/Format.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/recipes/effect/ScriptRecipe.h"
#include "tools/sample/recipes/effect/Tracks.h"
#include "tools/sample/writers/EffectScriptWriter.h"
#include "tools/sample/writers/EffectWriter.h"
#include "tools/sample/writers/GemShapes.h"
#include "tools/sample/writers/SoundWriter.h"

namespace sample
{
namespace
{
using enum ScriptLook;

// Colours are 0xAARRGGBB and all fully opaque: kFire has alpha 255, red 255, green 96 and blue 32.
constexpr uint32_t kFire = 0xFFFF6020;
constexpr uint32_t kIce = 0xFF60C0FF;
constexpr uint32_t kHoly = 0xFFFFE080;
constexpr uint32_t kGold = 0xFFFFC040;
constexpr uint32_t kLife = 0xFF50FF70;
constexpr uint32_t kPoison = 0xFF90E030;
constexpr uint32_t kDark = 0xFFA040FF;
constexpr uint32_t kBlood = 0xFFFF3030;
constexpr uint32_t kSky = 0xFF4080FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kEarth = 0xFFB09060;

// Each row's name becomes both a script file and a line of Esf.info, so a name must appear once
// and be spelled as the game asks for it. Only inter_enhance_start.esf gives a fifth value; the
// other rows leave that member at its default. LevelUp() refers to the three PC_Level_100 rows by
// name, so renaming one here means changing it there too.
constexpr ScriptRecipe kRecipes[] = {
    // Fighting.
    {"attack1.esf", Burst, kWhite, 15},
    {"attack2.esf", Burst, kBlood, 18},
    {"adminattack.esf", Burst, kGold, 24},
    {"guard_blocking.esf", Burst, kSky, 12},
    {"guard_critical.esf", Burst, kBlood, 15},
    {"arrow_normal.esf", Bolt, kWhite, 20},
    {"arrow_body.esf", Bolt, kWhite, 20},
    {"arrow_body2.esf", Bolt, kIce, 20},
    {"dagger_body1.esf", Bolt, kWhite, 16},
    {"dagger_body5.esf", Bolt, kPoison, 16},
    {"A_Dfire1.esf", Bolt, kFire, 20},
    {"A_Dfire2.esf", Bolt, kFire, 20},
    {"A_Dfire3.esf", Bolt, kFire, 20},
    {"A_Dfire4.esf", Bolt, kFire, 20},
    {"A_Dfire5.esf", Bolt, kFire, 20},
    {"ready_arrow.esf", Aura, kWhite, 30},
    {"ready_ormunarrow.esf", Aura, kDark, 30},
    {"Archer_up.esf", Aura, kGold, 40},
    {"casting_acol.esf", Aura, kHoly, 40},
    {"casting_acol_up.esf", Aura, kHoly, 30},
    {"blaze_ring_foot.esf", Ring, kFire, 30},
    {"charging_ring_foot.esf", Ring, kSky, 30},
    {"WWeaponHuman.esf", Aura, kGold, 30},
    {"WWeaponOrmun.esf", Aura, kDark, 30},
    {"MONWORLD_footsound.esf", Ring, kEarth, 12},

    // Chants and their states.
    {"Chant_AccelerationChant.esf", Aura, kSky, 40},
    {"Chant_BattleSong.esf", Aura, kGold, 40},
    {"Chant_Blaze.esf", Aura, kFire, 40},
    {"Chant_BombSet4.esf", Burst, kFire, 24},
    {"Chant_BrightArmor.esf", Aura, kHoly, 40},
    {"Chant_Charging.esf", Aura, kSky, 40},
    {"Chant_Counter.esf", Aura, kBlood, 40},
    {"Chant_CurseOfBlind.esf", Aura, kDark, 40},
    {"Chant_EnchantWeapon.esf", Aura, kGold, 40},
    {"Chant_Encourage.esf", Aura, kGold, 40},
    {"Chant_Envenum.esf", Aura, kPoison, 40},
    {"Chant_Fired.esf", Aura, kFire, 40},
    {"Chant_Flexibility.esf", Aura, kLife, 40},
    {"Chant_Frozen.esf", Aura, kIce, 40},
    {"Chant_Guard.esf", Aura, kSky, 40},
    {"Chant_HardenSkin.esf", Aura, kEarth, 40},
    {"Chant_Hold.esf", Aura, kIce, 40},
    {"Chant_LifeAura.esf", Aura, kLife, 40},
    {"Chant_LowerStrength.esf", Aura, kDark, 40},
    {"Chant_MaintenanceChant.esf", Aura, kHoly, 40},
    {"Chant_ManaShell.esf", Aura, kSky, 40},
    {"Chant_ManaShell2.esf", Aura, kSky, 40},
    {"Chant_Poisoned.esf", Aura, kPoison, 40},
    {"Chant_StealHand.esf", Aura, kDark, 40},
    {"Chant_Stun.esf", Aura, kWhite, 40},
    {"Enchant_Regen.esf", Aura, kLife, 40},
    {"Heart.esf", Aura, kBlood, 40},

    // Places and the character's life.
    {"respawn.esf", Pillar, kWhite, 40},
    {"recall2.esf", Pillar, kSky, 40},
    {"stone_a_re_effect11.esf", Pillar, kSky, 40},
    {"stone_h_re_effect11.esf", Pillar, kBlood, 40},
    {"stone_n_re_effect11.esf", Pillar, kWhite, 40},
    {"summon_main1.esf", Ring, kDark, 40},
    {"summon_main2.esf", Ring, kDark, 40},
    {"summon_main3.esf", Ring, kDark, 40},
    {"summon_main4.esf", Ring, kDark, 40},
    {"PC_Level_100_ring.esf", Ring, kGold, 40},
    {"PC_Level_100_pillar.esf", Pillar, kGold, 40},
    {"PC_Level_100_burst.esf", Burst, kHoly, 30},
    {"point.esf", Ring, kLife, 15},
    {"MastLight.esf", Mark, kGold, 30},
    {"mark.esf", Mark, kBlood, 30},
    {"inter_mark_enemy.esf", Mark, kFire, 30},
    {"inter_mark_player.esf", Mark, kLife, 30},
    {"inter-enemyattack.esf", Mark, kBlood, 30},
    {"inter-item.esf", Glint, kGold, 30},

    // The interface.
    {"inter_book.esf", Screen, kHoly, 30},
    {"inter_complete.esf", Screen, kGold, 40},
    {"inter_draw.esf", Screen, kWhite, 60},
    {"inter_winner.esf", Screen, kGold, 60},
    {"inter_loser.esf", Screen, kDark, 60},
    {"inter_duel.esf", Screen, kBlood, 40},
    // The upgrade and the graft go out at its trigger point.
    {"inter_enhance_start.esf", Screen, kSky, 30, 20},
    {"inter_enhance_success.esf", Screen, kGold, 40},
    {"inter_enhance_failed.esf", Screen, kDark, 40},
    {"inter_gather.esf", Screen, kLife, 30},
    {"inter_interface-type-keyboard.esf", Screen, kWhite, 30},
    {"inter_interface-type-mouse.esf", Screen, kWhite, 30},
    {"inter_job_archer1.esf", Screen, kLife, 40},
    {"inter_job_assassin1.esf", Screen, kDark, 40},
    {"inter_job_attacker1.esf", Screen, kBlood, 40},
    {"inter_job_cleric.esf", Screen, kHoly, 40},
    {"inter_job_defender.esf", Screen, kSky, 40},
    {"inter_job_enchanter1.esf", Screen, kGold, 40},
    {"inter_job_gunner1.esf", Screen, kFire, 40},
    {"inter_job_lifeoff1.esf", Screen, kLife, 40},
    {"inter_job_priest.esf", Screen, kHoly, 40},
    {"inter_job_runeoff1.esf", Screen, kSky, 40},
    {"inter_job_shadowoff1.esf", Screen, kDark, 40},
    {"inter_job_sorcerer1.esf", Screen, kFire, 40},
    {"inter_job_templar1.esf", Screen, kHoly, 40},
    {"inter_job_warrior.esf", Screen, kBlood, 40},

    // Entering a music region.
    {"Meadow.esf", Screen, kLife, 60},
    {"Village.esf", Screen, kGold, 60},
};

/// The quick-slot lights and the event rewards, numbered.
std::vector<ScriptRecipe> NumberedRecipes(std::vector<std::string>& names)
{
    // The recipes only refer to the characters held in names. The caller must keep that vector
    // alive as long as it uses the recipes, and must reserve room for every name beforehand: if it
    // grew in these loops, its strings would move and the names of earlier recipes would dangle.
    std::vector<ScriptRecipe> recipes;
    // Slot numbers are not padded, so the names run from inter_light1.esf to inter_light10.esf.
    for (int slot = 1; slot <= 10; ++slot)
        recipes.push_back({names.emplace_back(Format("inter_light%d.esf", slot)), Screen, kGold, 20});
    // Reward numbers are padded to two digits, from b01.esf to b27.esf. These 27 names and the 10
    // above make up the 37 that the caller reserves.
    for (int reward = 1; reward <= 27; ++reward)
        recipes.push_back({names.emplace_back(Format("b%02d.esf", reward)), Aura, kGold, 40});
    return recipes;
}

/// The night lights of the zones. Their level scales it by about 20, and their tint colours its mesh.
void WriteLamp(CInstall& install)
{
    // One length serves the mesh, the effect and the script's loop, so that the loop ends exactly
    // where the effect does.
    constexpr uint16_t kFrames = 30;
    // The quad is 6 units on a side and centred on the origin, so at a scale of about 20 it
    // becomes a glow some 120 units across. Its corners go left to right, the top pair first.
    const CGemMesh flame = GemQuad("flameB", {{{-3, 3, 0}, {3, 3, 0}, {-3, -3, 0}, {3, -3, 0}}});
    // The files form a chain by name: TL.esf plays TL.eff, which draws Lamp.GEM, which uses
    // SoftGlow.dds. Changing a name in one place breaks the link unless the file that refers to it
    // changes too.
    install.Write("Effect\\Lamp.GEM",
                  WriteGem({.endTime = kFrames, .timeScale = 1, .textures = {{"SoftGlow.dds"}}, .meshes = {flame}}));
    // White for the whole length, so the effect brings no hue of its own and leaves the colour to
    // the zone's tint.
    const MeshBody mesh{.fileName = "Lamp.GEM", .parts = {MeshPartTrack{ColorTrack::Constant(kWhite)}}};
    install.Write("Effect\\TL.eff", WriteEffect({kFrames, 33, 1, {{"", mesh}}}));

    // The loop covers the whole effect, from frame 0 to its end, since a lamp has to burn without
    // a break. Part 0 is the only part and is the one that starts the script.
    EsfScript lamp{.parts = {{.effectName = "TL.eff", .loopFirstFrame = 0, .loopEndFrame = kFrames}},
                   .startParts = {0}};
    install.Write("Effect\\Esf\\TL.esf", WriteEffectScript(lamp));
}

/// The rocket's whistle and its burst, which play around the camera.
void WriteFireworkScripts(CInstall& install)
{
    constexpr uint16_t kFrames = 30;
    // Both firework scripts show this one effect, a gold sprite of constant size that fades out
    // over the full 30 frames.
    install.Write("Effect\\Christmas.eff",
                  WriteEffect({kFrames,
                               33,
                               1,
                               {{"CParticle.dds", SpriteBody{{.color = FadeOut(kGold, kFrames)},
                                                             FloatTrack::Constant(4),
                                                             FloatTrack::Constant(4)}}}}));
    // The first element is spelled as a pair to fix the element type, two character pointers; the
    // second can then be a plain braced list.
    for (const auto& [script, sound] : {std::pair{"Christmaspiyu.esf", "piyu.wav"}, {"ChristParticle.esf", "pung.wav"}})
    {
        // The sound key sits on frame 0, so sound and sprite begin together. The wave names must
        // match the files written below.
        const EsfPart part{.effectName = "Christmas.eff", .soundKeys = {{.frame = 0, .fileName = sound}}};
        install.Write(std::string("Effect\\Esf\\") + script, WriteEffectScript({.parts = {part}, .startParts = {0}}));
    }
    // The whistle climbs from 600 to 2400; the burst mixes noise with a short drop from 200 to 70.
    // Both die away through Decay.
    install.Write("Sound\\Effect\\Msnd\\piyu.wav", WriteWave(Decay(Sweep(600, 2400, 1.2f))));
    install.Write("Sound\\Effect\\Msnd\\pung.wav", WriteWave(Decay(Mix({Noise(2500, 0.6f), Sweep(200, 70, 0.6f)}))));
}

/// The level-up: a ring, then the pillar, then the burst.
EsfScript LevelUp()
{
    // The stages start at 0, 5 and 15. They are references to scripts written from kRecipes, so
    // this script holds no parts of its own.
    return {
        .subScripts = {{0, "PC_Level_100_ring.esf"}, {5, "PC_Level_100_pillar.esf"}, {15, "PC_Level_100_burst.esf"}}};
}

/// A bolt whose parts carry every kind of key and whose first header announces every extension.
EsfScript Showcase()
{
    // Starting from an ordinary bolt gives the script a working part to hang the keys on. The
    // recipe must yield at least one part, because parts[0] is taken next.
    EsfScript script = MakeScript({"Showcase.esf", Bolt, kSky, 20});
    // A reference into the vector: adding parts to the script while it is in use could leave it
    // dangling.
    EsfPart& start = script.parts[0];
    // Replaces the effect name that MakeScript chose. The recipe at the end of this file writes an
    // effect under this name from the same bolt line.
    start.effectName = "EXT5_Showcase.eff";
    // 0x80FFFFFF is 2164260863, more than an int32_t can hold, so without the cast the braces
    // would reject it as a narrowing conversion. The cast keeps the bit pattern, which reads as
    // -2130706433.
    start.cameraKeys = {{.frame = 1, .rise = 100, .hold = 200, .fall = 100, .kind = static_cast<int32_t>(0x80FFFFFF)}};
    start.lightKeys = {{.frame = 2, .color = 0x4080FF, .range = 400, .duration = 20}};
    start.quakeKeys = {{.amplitude = {4, 4, 4}, .duration = 300, .frame = 3}};
    // WriteKeySounds() writes both waves, so the odd spelling of L_chage.wav has to stay the same
    // in both places.
    start.soundKeys = {{.frame = 0, .fileName = "L_chage.wav"}, {.frame = 4, .fileName = "hit.wav", .place = 3}};
    start.pushKeys = {{.frame = 5, .speed = 5, .acceleration = -0.5f, .distance = 100, .speedLimit = 10}};
    // HEAD, like R_HAND in the bone anchor below, is one of the skeleton part names that the
    // sample figures give their bones.
    start.creatureEffectKeys = {{.frame = 6, .effectName = "Showcase_hit.eff", .boneName = "HEAD", .flag = 1}};
    script.lightningStyle = EsfLightningStyle{"lightningbeam2.dds", true, 12};
    // Start and end are both given as a part and a frame. Part 0 is the only index used, which the
    // bolt is sure to have, and frames 1 to 18 stay inside the 20 that its recipe line gives.
    script.trailGroups = {{.trailCount = 2,
                           .textureName = "lightningbeam2.dds",
                           .startPart = 0,
                           .startFrame = 1,
                           .endPart = 0,
                           .endFrame = 18,
                           .pointCount = 8,
                           .scrollStep = 1,
                           .spawnOffset = {0, 80, 0}}};
    script.partTrails = {{.blendMode = 0, .width = 8, .pointCount = 12, .textureName = "lightningbeam2.dds"}};
    // Showcase_hit.eff is used three times, by the creature key, here and in the marked names, and
    // is written once by the recipe below.
    script.weaponEffects = {{1, "Showcase_hit.eff"}};
    script.beam = EsfBeam{.textureName = "lightningbeam2.dds", .scrollStep = 1};
    script.markedNames = {"Showcase_hit.eff"};
    script.timeWindow = EsfTimeWindow{0, 23};
    // Lists as many texture names as it has trails, two, even though both are the same; the trail
    // group above has a single name for its two.
    script.swarm = EsfSwarm{.trailCount = 2,
                            .spreadScale = 40,
                            .minWidth = 2,
                            .maxWidth = 6,
                            .startPart = 0,
                            .startFrame = 1,
                            .endPart = 0,
                            .endFrame = 18,
                            .textureNames = {"lightningbeam2.dds", "lightningbeam2.dds"}};
    script.boneAnchor = EsfBoneAnchor{.boneName = "R_HAND", .offset = {0, 10, 0}};
    // Members that are not named here, as in the other braced records, keep the defaults of their
    // type.
    script.overlay = EsfOverlay{.textureName = "CParticle.dds", .red = 200, .green = 220};
    return script;
}

void WriteKeySounds(CInstall& install)
{
    install.Write("Sound\\Effect\\Msnd\\L_chage.wav", WriteWave(Swell(Tone(220, 1.0f), 4)));
    install.Write("Sound\\Effect\\Msnd\\ch.wav", WriteWave(Decay(Mix({Tone(880, 0.3f), Noise(3000, 0.1f)}))));
    install.Write("Sound\\Effect\\Msnd\\hit.wav", WriteWave(Decay(Mix({Noise(1800, 0.25f), Sweep(160, 60, 0.25f)}))));
}

const Recipe kEffectScripts([](CInstall& install) {
    // Declared before the recipes that refer to it, so it also outlives them.
    std::vector<std::string> numberedNames;
    // Must be at least the number of names that NumberedRecipes() makes, 10 + 27 = 37. Short
    // strings keep their characters inside the string object, so a reallocation would invalidate
    // the recipes already made. Raise this number together with the loops there.
    numberedNames.reserve(37);
    // A copy of the constant table, so that the numbered recipes can follow it and one loop can
    // handle both.
    std::vector<ScriptRecipe> recipes(std::begin(kRecipes), std::end(kRecipes));
    std::ranges::copy(NumberedRecipes(numberedNames), std::back_inserter(recipes));

    std::string list;
    for (const ScriptRecipe& recipe : recipes)
    {
        WriteRecipe(install, recipe);
        // The script is listed in the same step that writes it, so a new row in the table needs no
        // other change to appear in Esf.info.
        list.append(recipe.name).append("\n");
    }

    WriteLamp(install);
    WriteFireworkScripts(install);
    install.Write("Effect\\Esf\\PC_Level_100.esf", WriteEffectScript(LevelUp()));
    install.Write("Effect\\Esf\\Showcase.esf", WriteEffectScript(Showcase()));
    // Uses the same look, colour and number as the bolt in Showcase(), so that the effect suits
    // the script that plays it; change the two together.
    install.Write("Effect\\EXT5_Showcase.eff", WriteEffect(MakeEffect({"Showcase.esf", Bolt, kSky, 20})));
    install.Write("Effect\\Showcase_hit.eff", WriteEffect(MakeEffect({"Showcase.esf", Burst, kSky, 15})));
    WriteKeySounds(install);

    // The scripts built by hand do not pass through the loop above and have to be listed here. A
    // new one needs its name added, without a folder, as for the others. Effect files with the
    // ending .eff are not listed.
    for (const char* name : {"TL.esf", "Christmaspiyu.esf", "ChristParticle.esf", "PC_Level_100.esf", "Showcase.esf"})
        list.append(name).append("\n");
    // Written last, once the list is complete: the table's names, then the numbered ones, then the
    // five built by hand, each ended by a newline.
    install.Write("Effect\\Esf\\Esf.info", list);
});
} // namespace
} // namespace sample
