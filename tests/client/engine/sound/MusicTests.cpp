/*
 * Drives the background music through a zone whose strips each have a tune of a different type.
 * The manager keeps one fade of a hundred steps that scales the set level, and it carries on from
 * tune to tune. The tests stand in strips for a counted number of frames, then check the stream's
 * level and the region effects that were announced through the fixture.
 */
#include "tests/client/engine/sound/ZoneFixture.h"

using namespace sample;
using namespace testing;

namespace
{
enum Strip
{
    kNowhere,
    kTown,
    kField,
    kTemple,
    kArena,
    kGate,
    kDamaged,
};

class Music : public ZoneFixture, CRegionEffects
{
protected:
    Music()
    {
        for (const char* name : {"town.ogg", "field.ogg"})
            Write(name, Tone(400, 1));
        for (const char* name : {"arena.ogg", "gate.ogg"})
            Write(name, Silence(20));
        m_folder.Write("damaged.ogg", "rubbish");
        // The type decides the behaviour: the tests expect kTemple to be silent, kGate to play
        // once and kArena to sound in spite of event music. none.ogg is never written; its name
        // only serves the effect.
        const std::vector<BgmEntry> entries = {
            {MusicType{1}, kTown, "town.ogg"},   {MusicType{2}, kField, "field.ogg"},
            {MusicType{4}, kTemple, "none.ogg"}, {MusicType{9}, kArena, "arena.ogg"},
            {MusicType{5}, kGate, "gate.ogg"},   {MusicType{2}, kDamaged, "damaged.ogg"},
        };
        m_music.GetData().Load(m_folder.Write("Zone1.bgm", WriteBgmFile({{PaintStrips(0x80), entries}})));
        m_music.SetRegionEffects(this);
    }

    // Records the effects in order, so that a test sees repeated announcements too. The script
    // takes the tune's name: town.ogg gives town.esf.
    void ShowRegionEffect(const std::string& scriptName, float x, float y) override
    {
        EXPECT_EQ(std::pair(x, y), std::pair(0.5f, 0.2f));
        m_effects.push_back(scriptName);
    }

    CStreamingSound* Stream(const char* name) { return Manager().FindStreamingSound(m_folder.Path(name)); }
    float Tune(const char* name) { return LevelOf(Stream(name)); }

    std::vector<std::string> m_effects;
};
} // namespace

TEST_F(Music, FadesInAndOutOverAHundredFrames)
{
    m_music.SetLevel(0.5f);
    // int{} gives the list a single element type, since the other constant is an int and not a
    // Strip.
    for (const int outside : {int{kNowhere}, kBeyondTheCell})
    {
        // A step is a hundredth of the set level: 99 * 0.005 = 0.495. The 20 frames after it show
        // that the level stops at 0.5.
        Stand(kTown, 99);
        EXPECT_FLOAT_EQ(Tune("town.ogg"), 0.495f);
        Stand(kTown, 20);
        EXPECT_EQ(Tune("town.ogg"), 0.5f);
        EXPECT_TRUE(m_capture.WaitFor({400, 0.25, 0.25}));

        Stand(outside, 99);
        EXPECT_FLOAT_EQ(Tune("town.ogg"), 0.005f);
        Stand(outside);
        EXPECT_EQ(Tune("town.ogg"), kStopped);
    }
    EXPECT_THAT(m_effects, ElementsAre("town.esf", "town.esf"));
}

TEST_F(Music, SwitchesTunesAtOnceAndIsCutInASilentRegion)
{
    Stand(kTown, 40);
    // The new tune takes over the fade where the old one was: 40 steps and one more give 0.41.
    Stand(kField);
    EXPECT_EQ(Tune("town.ogg"), kStopped);
    EXPECT_FLOAT_EQ(Tune("field.ogg"), 0.41f);
    EXPECT_TRUE(Stream("field.ogg")->IsLooping());

    Stand(kTemple);
    EXPECT_EQ(Tune("field.ogg"), kStopped);
    Stand(kTemple, 5);
    EXPECT_THAT(m_effects, ElementsAre("town.esf", "field.esf", "none.esf"));
}

TEST_F(Music, GivesWayToEventMusicWhichKeepsTheMusicVolume)
{
    m_music.SetLevel(0.5f);
    Stand(kTown, 100);
    CStreamingSound* event = StartEventMusic();
    // 60 of the 100 steps are gone, and 40 * 0.005 = 0.2. The event music itself is at the full
    // music level without a fade.
    Stand(kTown, 60);
    EXPECT_FLOAT_EQ(Tune("town.ogg"), 0.2f);
    EXPECT_EQ(LevelOf(event), 0.5f);

    // Under suppression, and then in the arena, the fade climbs again despite the event: 40 + 20
    // steps give 0.3, and 20 more give 0.4. Neither strip is announced.
    m_suppress = true;
    Stand(kField, 20);
    EXPECT_FLOAT_EQ(Tune("field.ogg"), 0.3f);
    m_suppress = false;
    Stand(kArena, 20);
    EXPECT_FLOAT_EQ(Tune("arena.ogg"), 0.4f);
    EXPECT_THAT(m_effects, ElementsAre("town.esf"));

    // The end of the fade counts as leaving the region, which is then announced once more.
    Stand(kField, 200);
    EXPECT_EQ(Tune("field.ogg"), kStopped);
    EXPECT_THAT(m_effects, ElementsAre("town.esf", "field.esf", "field.esf"));
}

TEST_F(Music, RemembersAOnceOnlyTuneWhileItPlays)
{
    Stand(kGate, 10);
    EXPECT_TRUE(m_music.IsRememberedMusicPlaying());
    EXPECT_FALSE(Stream("gate.ogg")->IsLooping());
    EXPECT_FLOAT_EQ(Tune("gate.ogg"), 0.1f);

    // Stands for the end of the tune. Staying in the strip must not start it again, and the town's
    // tune does not count as remembered.
    Stream("gate.ogg")->Stop();
    Stand(kGate, 10);
    EXPECT_FALSE(m_music.IsRememberedMusicPlaying());
    Stand(kTown);
    EXPECT_FALSE(m_music.IsRememberedMusicPlaying());
}

TEST_F(Music, StartsAfreshAfterAZoneChange)
{
    m_music.SetLevel(0.5f);
    Stand(kTown, 100);
    m_music.Reset();
    EXPECT_EQ(Tune("town.ogg"), kStopped);
    // The fade starts from 0 again while the set level is kept: 10 * 0.005 = 0.05.
    Stand(kTown, 10);
    EXPECT_FLOAT_EQ(Tune("town.ogg"), 0.05f);

    m_music.Reset();
    // Without zone data the strip no longer matters, so a tune started by hand plays on at full
    // level. SetLevel must then reach it without another frame.
    m_music.GetData().Clear();
    m_music.PlayMusic(m_folder.Path("field.ogg"), MusicType::Loop);
    Stand(kTown, 200);
    EXPECT_EQ(Tune("field.ogg"), 0.5f);
    m_music.SetLevel(0.25f);
    EXPECT_EQ(Tune("field.ogg"), 0.25f);
}

TEST_F(Music, TellsCalmAndRestrictedAreas)
{
    EXPECT_TRUE(m_music.IsCalmArea(InStrip(kTown)));
    for (const int strip : {int{kField}, int{kNowhere}, kBeyondTheCell, -1})
        EXPECT_FALSE(m_music.IsCalmArea(InStrip(strip))) << strip;

    // Unlike IsCalmArea, which takes a place, the flag comes from the last update. The top byte
    // 0x80 is painted over the whole cell, kNowhere included, so the flag is clear only beyond it.
    Stand(kNowhere);
    EXPECT_FALSE(m_music.IsAreaFlagClear());
    Stand(kBeyondTheCell);
    EXPECT_TRUE(m_music.IsAreaFlagClear());
}

TEST_F(Music, BadFilesAreReportedOnceAndChangeNothing)
{
    const test::CObservedBoxes boxes;
    EXPECT_FALSE(m_music.GetData().Load(m_folder.Path("Zone2.bgm")));
    Stand(kTown, 10);
    Stand(kDamaged, 10);
    Stand(kTown, 10);
    // The fade counts on through the damaged strip: 10 + 10 + 10 frames give 0.3.
    EXPECT_FLOAT_EQ(Tune("town.ogg"), 0.3f);
    EXPECT_THAT(boxes.Texts(), ElementsAre("BGM파일을 여는데 실패!!", HasSubstr("damaged.ogg")));
}
