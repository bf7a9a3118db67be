/*
 * Computes sounds as arrays of samples, from simple waves to whole melodies. The sources go
 * through Render, which evaluates a function of time for each sample, and the effects on volume go
 * through Shape, which multiplies each sample by a gain. Join, Mix and Stereo then combine
 * finished clips. Clips are passed and returned by value, so calls nest freely and share no state.
 */
#include "tools/sample/writers/Synthesiser.h"

#include "common/base/Random.h"
#include "common/base/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace sample
{
namespace
{
constexpr double kTurn = 2 * std::numbers::pi;
// Half of full scale leaves room to mix two sources without clipping.
constexpr double kPeak = 0.5;

// Element `i` of `harmonics` is the strength of the wave at `i` + 1 times the pitch. A decay of
// 5.0 leaves about 0.7 percent of the volume after one second.
struct VoiceShape
{
    std::array<double, 4> harmonics; ///< They add up to 1.
    double attackSeconds;
    double decayPerSecond;
};

/// In the order of Voice.
constexpr VoiceShape kVoices[] = {
    {{0.6, 0.0, 0.15, 0.25}, 0.002, 5.0},
    {{0.55, 0.25, 0.13, 0.07}, 0.004, 3.0},
    {{0.85, 0.1, 0.05, 0.0}, 0.05, 0.3},
    {{0.4, 0.3, 0.2, 0.1}, 0.03, 0.6},
};

template <typename Wave>
Clip Render(float seconds, Wave valueAt)
{
    Clip clip;
    // A length of 0.2 seconds gives 4410 samples. They are computed in order, once each, which
    // Noise relies on because its function carries state from one sample to the next.
    clip.samples.resize(static_cast<size_t>(std::lround(seconds * Clip::kSampleRate)));
    for (size_t index = 0; index < clip.samples.size(); ++index)
        clip.samples[index] = static_cast<float>(kPeak * valueAt(static_cast<double>(index) / Clip::kSampleRate));
    return clip;
}

/// `gainAt` takes the fraction of the clip that has passed.
template <typename Gain>
Clip Shape(Clip clip, Gain gainAt)
{
    // An empty clip never reaches the division, and the fraction stays just below 1 at the last
    // sample.
    const auto length = static_cast<double>(clip.samples.size());
    for (size_t index = 0; index < clip.samples.size(); ++index)
        clip.samples[index] *= static_cast<float>(gainAt(static_cast<double>(index) / length));
    return clip;
}

double PitchOf(const std::string& note)
{
    // A letter's position is its semitone above C, with spaces standing for the black keys: C is
    // 0, E is 4, F is 5 and A is 9.
    constexpr std::string_view kScale = "C D EF G A B";
    constexpr int kSemitoneOfA4 = 4 * 12 + 9;
    const size_t step = kScale.find(note[0]);
    const bool isSharp = note.size() == 3 && note[1] == '#';
    if (step == kScale.npos || note.size() != (isSharp ? 3u : 2u) || note.back() < '0' || note.back() > '9')
        throw std::invalid_argument("not a note: " + note);
    // Twelve semitones double the pitch, counted from A4 at 440 Hz. C4 is 48, nine below the 57 of
    // A4, and gives about 261.6 Hz; F#3 is 42 and gives about 185 Hz.
    const int semitone = (note.back() - '0') * 12 + static_cast<int>(step) + (isSharp ? 1 : 0);
    return 440 * std::exp2((semitone - kSemitoneOfA4) / 12.0);
}

Clip Note(double hertz, float seconds, const VoiceShape& voice)
{
    constexpr double kReleaseSeconds = 0.03;
    return Render(seconds, [&](double time) {
        double value = 0;
        for (size_t index = 0; index < voice.harmonics.size(); ++index)
            value += voice.harmonics[index] * std::sin(kTurn * hertz * static_cast<double>(index + 1) * time);
        // The smallest value wins: a rise over the attack, full level, then a fall over the last
        // 0.03 seconds. Starting and ending near zero avoids clicks where notes are joined.
        const double edges = std::min({1.0, time / voice.attackSeconds, (seconds - time) / kReleaseSeconds});
        return value * edges * std::exp(-voice.decayPerSecond * time);
    });
}
} // namespace

Clip Silence(float seconds)
{
    return Render(seconds, [](double) { return 0.0; });
}

Clip Tone(float hertz, float seconds)
{
    return Sweep(hertz, hertz, seconds);
}

Clip Sweep(float fromHertz, float toHertz, float seconds)
{
    const double slope = (toHertz - fromHertz) / seconds;
    // The phase is the sum of all pitches so far, hence half the slope. Multiplying the momentary
    // pitch by the time instead would make a sweep from 200 to 500 Hz end at 800.
    return Render(seconds, [&](double time) { return std::sin(kTurn * (fromHertz + slope * time / 2) * time); });
}

Clip Noise(float cutoffHertz, float seconds)
{
    // The share of the distance to each new random value that the output covers per sample. A
    // cutoff of 200 Hz gives about 0.055, which smooths heavily; 5000 Hz gives about 0.76.
    const double follow = 1 - std::exp(-kTurn * cutoffHertz / Clip::kSampleRate);
    CRandom15 random;
    double value = 0;
    double peak = 0;
    Clip clip = Render(seconds, [&](double) {
        value += follow * (random.Between(-1, 1) - value);
        peak = std::max(peak, std::abs(value));
        return value;
    });
    // `peak` is measured before Render applies kPeak, so dividing by it brings the loudest sample
    // to kPeak. Scaling has to wait until the whole clip has been rendered.
    return Scale(std::move(clip), static_cast<float>(1 / peak));
}

Clip Melody(std::string_view notes, float secondsPerBeat, Voice voice)
{
    std::vector<Clip> clips;
    std::istringstream words{std::string(notes)};
    for (std::string word; words >> word;)
    {
        // With 0.4 seconds per beat, "G4:2" lasts 0.8 seconds. Without a colon the whole word is
        // the note and lasts one beat.
        const size_t colon = word.find(':');
        const std::string note = word.substr(0, colon);
        const float seconds = secondsPerBeat * (colon == word.npos ? 1 : ParseFloat(word.substr(colon + 1)));
        clips.push_back(note == "-" ? Silence(seconds)
                                    : Note(PitchOf(note), seconds, kVoices[static_cast<size_t>(voice)]));
    }
    return Join(clips);
}

Clip Decay(Clip clip)
{
    // The gain climbs over the first hundredth of the clip to avoid a click, then falls with the
    // cube of what remains: an eighth at the middle.
    return Shape(std::move(clip), [](double part) { return std::min(1.0, part * 100) * std::pow(1 - part, 3); });
}

Clip Swell(Clip clip, int times)
{
    // The gain moves between 0.3 and 1. It begins at 0.3 and comes back there at the end only if
    // `times` is whole.
    return Shape(std::move(clip), [&](double part) { return 0.65 - 0.35 * std::cos(kTurn * times * part); });
}

Clip Scale(Clip clip, float factor)
{
    return Shape(std::move(clip), [&](double) { return factor; });
}

Clip Join(const std::vector<Clip>& clips)
{
    Clip joined;
    for (const Clip& clip : clips)
        joined.samples.insert(joined.samples.end(), clip.samples.begin(), clip.samples.end());
    return joined;
}

Clip Mix(const std::vector<Clip>& clips)
{
    Clip mixed;
    for (const Clip& clip : clips)
    {
        // The result only ever grows, and the new samples are zero, so a shorter clip adds silence
        // after its end. Sums are not clamped here.
        mixed.samples.resize(std::max(mixed.samples.size(), clip.samples.size()));
        std::transform(clip.samples.begin(), clip.samples.end(), mixed.samples.begin(), mixed.samples.begin(),
                       std::plus());
    }
    return mixed;
}

Clip Stereo(const Clip& left, const Clip& right)
{
    // The longer side sets the length, and the zeros already in place leave the shorter one silent
    // at its end.
    Clip stereo{2, std::vector<float>(2 * std::max(left.samples.size(), right.samples.size()))};
    for (size_t index = 0; index < left.samples.size(); ++index)
        stereo.samples[2 * index] = left.samples[index];
    for (size_t index = 0; index < right.samples.size(); ++index)
        stereo.samples[2 * index + 1] = right.samples[index];
    return stereo;
}
} // namespace sample
