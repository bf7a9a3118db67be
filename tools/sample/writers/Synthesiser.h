#pragma once

// Makes the sample sounds. A sound is one expression:
//
//     install.Write("Sound/jump.wav", WriteWave(Decay(Sweep(200, 500, 0.2f))));
//     install.Write("Sound/Bgm/Inn.ogg", WriteOgg(Melody("C4 E4 G4:2 - F#4:0.5", 0.4f, Voice::Flute)));

#include <cstdint>
#include <string_view>
#include <vector>

namespace sample
{
struct Clip
{
    static constexpr uint32_t kSampleRate = 22050;

    uint16_t channels = 1;
    std::vector<float> samples; ///< -1 to 1, the channels interleaved.

    size_t FrameCount() const { return samples.size() / channels; }
};

enum class Voice
{
    Bell,
    Harp,
    Flute,
    Horn,
};

// The sources are mono, and peak at half the full scale.
Clip Silence(float seconds);
Clip Tone(float hertz, float seconds);
Clip Sweep(float fromHertz, float toHertz, float seconds);
/// Noise without much above `cutoffHertz`: 200 rumbles, 5000 hisses.
Clip Noise(float cutoffHertz, float seconds);
/// Notes such as "A4", "F#3" and "-" for a rest. Each lasts one beat, or as many as follow a colon. Throws on others.
Clip Melody(std::string_view notes, float secondsPerBeat, Voice voice);

// These take mono clips.
/// Starts at once and dies away, like something struck.
Clip Decay(Clip clip);
/// Swells and ebbs a whole number of times, so that it loops smoothly.
Clip Swell(Clip clip, int times);
Clip Scale(Clip clip, float factor);
/// One after another.
Clip Join(const std::vector<Clip>& clips);
/// All at once.
Clip Mix(const std::vector<Clip>& clips);
Clip Stereo(const Clip& left, const Clip& right);
} // namespace sample
