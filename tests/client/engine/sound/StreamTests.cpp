/*
 * Checks sounds that are decoded piece by piece while they play: their order, their end, looping
 * and removal. Each part of a clip has its own pitch, so the recorder can tell which part is
 * heard. The last test guards the sound thread against a stream that was freed after several
 * restarts.
 */
#include "tests/client/engine/sound/SoundFixture.h"

using namespace sample;

namespace
{
using Streams = SoundFixture;
}

TEST_F(Streams, PlayOnceStopAndReplayFromTheStart)
{
    // Ten seconds in four pitches: hearing them in order shows that the refills neither skip nor
    // repeat a part.
    const Clip tune = Join({Tone(300, 1), Tone(500, 4), Tone(700, 4), Tone(900, 1)});
    CStreamingSound* stream = Manager().GetStreamingSound(Write("a.ogg", Stereo(tune, Scale(tune, 0.4f))));
    ASSERT_TRUE(stream);
    stream->Play();
    for (const double pitch : {300, 500, 700, 900})
        ASSERT_TRUE(m_capture.WaitFor({pitch, 0.5, 0.2})) << pitch;
    ASSERT_TRUE(test::WaitUntil([&] { return !stream->IsSoundPlaying(); }));

    stream->SetVolume(0.5f);
    stream->Play();
    // The pitch of 300 proves that the replay begins with the first part, and half the volume
    // turns 0.5 and 0.2 into 0.25 and 0.1.
    EXPECT_TRUE(m_capture.WaitFor({300, 0.25, 0.1}));
}

TEST_F(Streams, LoopBeyondTheirBuffer)
{
    CStreamingSound* stream = Manager().GetStreamingSound(Write("a.ogg", Join({Tone(300, 0.5f), Tone(600, 0.5f)})));
    stream->SetLooping(true);
    stream->Play();
    // Waiting for the two pitches in turn proves that the clip of one second wraps round each
    // time.
    for (int lap = 0; lap < 5; ++lap)
    {
        ASSERT_TRUE(m_capture.WaitFor({300, 0.5, 0.5}));
        ASSERT_TRUE(m_capture.WaitFor({600, 0.5, 0.5}));
    }

    Manager().StopAllStreams();
    EXPECT_FALSE(stream->IsSoundPlaying());
    EXPECT_TRUE(m_capture.WaitForSilence());
}

TEST_F(Streams, RestartedAndThenPurgedAreForgottenByTheSoundThread)
{
    // With a cap of 0 an idle stream is purged as soon as another one is requested.
    Manager().Init({.window = m_window.get(), .streamCap = 0});
    const std::string path = Write("a.ogg", Tone(300, 0.2f));
    const std::string otherPath = Write("b.ogg", Tone(600, 0.2f));
    CStreamingSound* stream = Manager().GetStreamingSound(path);
    // Several restarts, since the sound thread must forget the stream however often it was played.
    for (int count = 0; count < 3; ++count)
    {
        stream->Play();
        stream->Stop();
    }

    // Frees the first stream, so its pointer must not be used from here on. The lookup that
    // follows goes by path and loads nothing.
    CStreamingSound* other = Manager().GetStreamingSound(otherPath);
    EXPECT_FALSE(Manager().FindStreamingSound(path));

    // Only a refill ends this one, and that refill would have touched the freed stream.
    other->Play();
    EXPECT_TRUE(test::WaitUntil([&] { return !other->IsSoundPlaying(); }));
}
