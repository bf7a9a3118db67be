#pragma once

/// The attenuation of silence, in hundredths of a decibel.
constexpr int kSilence = -10000;

/// Into 0 to 1; not-a-number becomes 0.
constexpr float ClampLevel(float level)
{
    return level > 0 ? (level < 1 ? level : 1) : 0;
}

/// The attenuation, in hundredths of a decibel, that scales the amplitude by `factor`.
int LinearToDecibels(float factor);
