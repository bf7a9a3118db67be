/*
 * Drives the ambience manager frame by frame through a one-cell zone and reads back the levels of
 * its loops. The fixture writes the sounds and a zone file whose groups are tied to strip colours.
 * Stand then moves the place, hour and suppression into the manager, and the tests compare levels
 * or listen to the captured output. A loop moves by 0.01 a frame, so 80 frames make a full fade
 * and most tests stand for 100 to be past it.
 */
#include "common/base/ManualClock.h"
#include "tests/client/engine/sound/ZoneFixture.h"

using namespace sample;
using namespace testing;

namespace
{
// The values are both strip numbers and the region colours used in the groups. kNowhere has no
// group.
enum Strip
{
    kNowhere,
    kWood,
    kRiver,
    kCave,
    kBirds,
    kDamaged,
};

// The level at which a loop settles: the fixture paints 204 into the top byte of the map, and 204
// / 255 = 0.8.
constexpr float kMapVolume = 0.8f;
constexpr float kTolerance = 0.001f;

class Ambience : public ZoneFixture
{
protected:
    Ambience()
    {
        for (const char* name : {"wood.ogg", "night.ogg", "river.ogg", "cave.ogg", "bird.ogg"})
            Write(name, Tone(400, 1));
        m_folder.Write("damaged.ogg", "rubbish");
        // A group with two records uses the first by day and the second by night. missing.ogg is
        // never written, and owl.wav only by the test that needs it, so that the bird strip is
        // heard through its one-shots alone.
        const std::vector<AmbienceGroup> groups = {
            {{kWood, kWood}, {}, {{"wood.ogg"}, {"night.ogg"}}},
            {{kRiver, kRiver}, {{9000, 0, 0}, {1, 0, 0}}, {{"river.ogg"}}},
            {{kCave, kCave}, {}, {{"cave.ogg"}}},
            {{kBirds, kBirds}, {}, {{"missing.ogg", {"bird.ogg"}, 30}, {"missing.ogg", {"owl.wav"}, 30}}},
            {{kDamaged, kDamaged}, {}, {{"damaged.ogg"}}},
        };
        m_ambience.GetData().Load(m_folder.Write("Zone1.amb", WriteAmbienceFile({{PaintStrips(204), groups}})));
    }

    // Only looks the stream up, without loading it, so a loop that was never started or has been
    // purged also reads as kStopped.
    float Loop(const char* name) { return LevelOf(Manager().FindStreamingSound3D(m_folder.Path(name))); }
};
} // namespace

TEST_F(Ambience, CrossFadesAtARegionBorder)
{
    Stand(kWood, 100);
    EXPECT_EQ(Loop("wood.ogg"), kMapVolume);
    EXPECT_TRUE(m_capture.WaitFor({400, 0.4, 0.4}));

    // The two fades run together. After 79 frames the wood is at 0.01 and the river at 0.79; the
    // frames after the loop finish both and show that the levels stop exactly at their ends.
    for (int frame = 1; frame < 80; ++frame)
    {
        Stand(kRiver);
        ASSERT_NEAR(Loop("river.ogg"), 0.01 * frame, kTolerance);
        ASSERT_NEAR(Loop("wood.ogg"), kMapVolume - 0.01 * frame, kTolerance);
    }
    Stand(kRiver, 3);
    EXPECT_EQ(Loop("wood.ogg"), kStopped);
    EXPECT_EQ(Loop("river.ogg"), kMapVolume);

    // The nearer source lies just to the right of the listener, who was never moved.
    EXPECT_TRUE(m_capture.WaitFor([](const test::Heard& heard) { return heard.right > 0.1 + 3 * heard.left; }));
}

TEST_F(Ambience, LeavesNoLoopBehindWhenRegionsChangeQuickly)
{
    Stand(kWood, 100);
    Stand(kRiver, 10);
    // The wood is still fading at about 0.7 and the river has reached 0.1 when a third region
    // takes over. Both must go on to the end.
    Stand(kCave, 100);
    EXPECT_THAT((std::array{Loop("wood.ogg"), Loop("river.ogg")}), Each(kStopped));

    // The cave is called back in the middle of its own fade and must climb again instead of being
    // stopped.
    Stand(kWood, 10);
    Stand(kCave, 100);
    EXPECT_EQ(Loop("wood.ogg"), kStopped);
    EXPECT_EQ(Loop("cave.ogg"), kMapVolume);
}

TEST_F(Ambience, ChangesToTheNightRecordAtSixInTheEvening)
{
    m_hour = 17.99f;
    Stand(kWood, 100);
    EXPECT_EQ(Loop("night.ogg"), kStopped);
    m_hour = 18;
    Stand(kWood, 100);
    EXPECT_EQ(Loop("night.ogg"), kMapVolume);
    EXPECT_EQ(Loop("wood.ogg"), kStopped);
}

TEST_F(Ambience, FadesOutOffTheRegionsButNotOffTheMap)
{
    Stand(kWood, 100);
    // Beyond the map on either side, or while suppressed, the update must leave the loop as it is.
    // Only a place on the map without a region starts the fade.
    Stand(kBeyondTheCell, 10);
    Stand(-1, 10);
    m_suppress = true;
    Stand(kNowhere, 10);
    EXPECT_EQ(Loop("wood.ogg"), kMapVolume);

    m_suppress = false;
    Stand(kNowhere, 30);
    EXPECT_NEAR(Loop("wood.ogg"), 0.5, kTolerance);
    // 0.8 needs 80 frames: 30 have passed, and 51 leave one spare for rounding.
    Stand(kNowhere, 51);
    EXPECT_EQ(Loop("wood.ogg"), kStopped);
}

TEST_F(Ambience, GivesWayToEventMusicAndRememberedTunes)
{
    Stand(kWood, 100);
    CStreamingSound* event = StartEventMusic();
    Stand(kWood, 81);
    EXPECT_EQ(Loop("wood.ogg"), kStopped);
    event->Stop();
    // Eleven frames give ten steps here, whereas a region change takes its first step at once.
    Stand(kWood, 11);
    EXPECT_NEAR(Loop("wood.ogg"), 0.1, kTolerance);

    // Twenty seconds of silence outlast the test, and what counts is that the tune plays, not that
    // it is heard.
    m_music.PlayMusic(Write("tale.ogg", Silence(20)), MusicType::Remembered);
    Stand(kWood, 81);
    EXPECT_EQ(Loop("wood.ogg"), kStopped);
}

TEST_F(Ambience, KeepsThePlayersLevelThroughAZoneChange)
{
    m_ambience.SetLevel(0.5f);
    Stand(kWood, 100);
    // Reset stops the loop at once but must not put the level back to 1.
    m_ambience.Reset();
    EXPECT_EQ(Loop("wood.ogg"), kStopped);
    Stand(kWood, 100);
    EXPECT_EQ(Loop("wood.ogg"), kMapVolume / 2);
}

TEST_F(Ambience, PlaysOneShotsNoMoreOftenThanTheirInterval)
{
    CManualClock clock(1'000'000);
    m_ambience.SetLevel(0.5f);
    Stand(kBirds);
    CStreamingSound* bird = Manager().FindStreamingSound(m_folder.Path("bird.ogg"));
    ASSERT_TRUE(bird);
    // One-shots take the player's level but not the map's 0.8: a tone of 0.5 at level 0.5 gives
    // 0.25.
    EXPECT_TRUE(m_capture.WaitFor({400, 0.25, 0.25}));

    // Stopped by hand so that IsSoundPlaying would reveal a new start. Exactly 30 seconds is still
    // too soon; one millisecond more is enough.
    bird->Stop();
    clock.Advance(30'000);
    Stand(kBirds);
    EXPECT_FALSE(bird->IsSoundPlaying());

    Write("owl.wav", Tone(700, 1));
    m_hour = 23;
    clock.Advance(1);
    Stand(kBirds);
    EXPECT_TRUE(m_capture.WaitFor({700, 0.25, 0.25}));
}

TEST_F(Ambience, BadFilesAreReportedOnceAndChangeNothing)
{
    const test::CObservedBoxes boxes;
    EXPECT_FALSE(m_ambience.GetData().Load(m_folder.Path("Other\\Zone2.amb")));
    EXPECT_FALSE(m_ambience.GetData().Load(m_folder.Path("damaged.ogg")));
    // Ten frames ask for the damaged loop, yet only one box may appear. The failed loads before
    // must leave the first zone's data in place.
    Stand(kDamaged, 10);
    Stand(kWood, 100);
    EXPECT_EQ(Loop("wood.ogg"), kMapVolume);

    const auto fileBox = FieldsAre("Ambience파일을 여는데 실패!!", "파일에러", _, _);
    EXPECT_THAT(boxes.Boxes(), ElementsAre(fileBox, fileBox, FieldsAre(HasSubstr("damaged.ogg"), _, _, _)));
}
