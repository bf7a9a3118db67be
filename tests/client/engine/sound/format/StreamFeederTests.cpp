/*
 * Plays whole Ogg files through CStreamFeeder into a ring buffer in memory and compares what a
 * device would have heard with a plain decode of the same file. Open supplies a fresh loader,
 * Decode gives the expected samples, and Play drives the feeder by moving its cursor and then
 * calling Fill. Feeder and fixture have to use the same buffer size, and both begin at offset 0.
 */
#include "client/engine/sound/format/StreamFeeder.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/SoundWriter.h"

#include <gtest/gtest.h>

using namespace sample;

namespace
{
// Two bytes for each sample of a single channel.
constexpr uint32_t kBytesPerSecond = 2 * Clip::kSampleRate;
constexpr uint32_t kBufferSize = 3 * kBytesPerSecond;

/// What a device plays between two refills.
constexpr uint32_t kStep = 26'458;

class Streaming : public testing::Test
{
protected:
    COggLoader Open(const Bytes& file)
    {
        COggLoader loader;
        // Each call writes a file of its own, so loaders that live at the same time never share
        // one.
        const std::string path = m_folder.Write(std::to_string(++m_fileCount) + ".ogg", file);
        EXPECT_EQ(loader.Open(path), COggLoader::OpenResult::Opened);
        return loader;
    }

    Bytes Decode(const Bytes& file)
    {
        // Room for a minute of sound; what is read is then trimmed to the size that Read reports.
        Bytes samples(60 * kBytesPerSecond);
        samples.resize(Open(file).Read(samples));
        return samples;
    }

    void Fill(CStreamFeeder& feeder, uint32_t limit, bool loop)
    {
        const auto [offset, size] = feeder.NextRegion(limit);
        // A region may run past the end of the ring. With 100 bytes left before the end and 300 to
        // write, 100 go there and 200 to the front; without a wrap the second write is empty.
        const uint32_t first = std::min(size, kBufferSize - offset);
        feeder.Write(std::span(m_buffer).subspan(offset, first), loop);
        feeder.Write(std::span(m_buffer).first(size - first), loop);
    }

    /// Acts the part of the device, for at most `steps` refills, and gives all that it played.
    Bytes Play(CStreamFeeder& feeder, bool loop, int steps)
    {
        Fill(feeder, kBufferSize, false);
        Fill(feeder, kBufferSize, loop);
        Bytes heard;
        while (steps-- > 0 && (loop || !feeder.HasPlayedOut()))
        {
            // Every other refill finds the cursor where it was.
            for (uint32_t count = steps % 2 * kStep; count > 0; --count)
                heard.push_back(m_buffer[heard.size() % kBufferSize]);
            // The cursor is reported before the refill, since NextRegion is given no position of
            // its own.
            feeder.SetPlayCursor(heard.size() % kBufferSize);
            Fill(feeder, kBufferSize / 2, loop);
        }
        return heard;
    }

    test::CTempFolder m_folder;
    int m_fileCount = 0;
    // The pattern is not silence, so a byte that the feeder leaves unwritten shows up in the
    // comparison.
    Bytes m_buffer = Bytes(kBufferSize, 0x55);
};
} // namespace

TEST_F(Streaming, AStreamPlaysOnceIntoSilenceAndAgainAfterARewind)
{
    for (const float seconds : {0.2f, 3.0f, 10.0f})
    {
        const Bytes file = WriteOgg(Sweep(200, 900, seconds));
        Bytes expected = Decode(file);
        ASSERT_NEAR(expected.size(), seconds * kBytesPerSecond, 1);
        // Play hears whole steps, so the rest of the last one must be zeros: a size of kStep + 1
        // grows to 2 * kStep.
        expected.resize((expected.size() + kStep - 1) / kStep * kStep);

        CStreamFeeder feeder(Open(file), kBufferSize);
        EXPECT_TRUE(Play(feeder, false, 100) == expected) << seconds;
        feeder.Rewind();
        EXPECT_TRUE(Play(feeder, false, 100) == expected) << seconds;
    }
}

TEST_F(Streaming, ALoopHasNoGapWhateverItsLength)
{
    for (const float seconds : {0.2f, 2.0f, 3.0f, 10.0f})
    {
        const Bytes file = WriteOgg(Sweep(200, 900, seconds));
        const Bytes once = Decode(file);
        // Of 80 steps the 40 odd ones move the cursor, which gives 40 * kStep bytes.
        Bytes expected(40 * kStep);
        for (size_t index = 0; index < expected.size(); ++index)
            expected[index] = once[index % once.size()];

        CStreamFeeder feeder(Open(file), kBufferSize);
        EXPECT_TRUE(Play(feeder, true, 80) == expected) << seconds;
    }
}

TEST_F(Streaming, OnlyTheFirstLinkOfAChainIsRead)
{
    const Bytes first = WriteOgg(Tone(440, 1), 1);
    // The second link differs in pitch and channel count from the first.
    const Bytes second = WriteOgg(Stereo(Tone(880, 1), Tone(880, 1)), 2);
    Bytes chain = first;
    chain.insert(chain.end(), second.begin(), second.end());
    EXPECT_TRUE(Decode(chain) == Decode(first));
}

TEST_F(Streaming, ADamagedStretchIsSkippedAndTheStreamStillEnds)
{
    Bytes file = WriteOgg(Noise(3000, 10));
    std::fill_n(file.begin() + static_cast<ptrdiff_t>(file.size() / 2), 100, uint8_t{0xFF});

    CStreamFeeder feeder(Open(file), kBufferSize);
    // Less than two of the ten seconds may be lost. Play also returns when its steps run out, so
    // the check after this one tells a real end from a cut.
    EXPECT_GT(Play(feeder, false, 100).size(), 8 * kBytesPerSecond);
    EXPECT_TRUE(feeder.HasPlayedOut());
}
