#pragma once

#include <cstdint>

/// How a music region behaves. Files may hold any other value too.
enum class MusicType : int32_t
{
    CalmOnce = 0,
    CalmLoop = 1,
    Loop = 2,
    Once = 3,
    CalmSilence = 4,
    CalmRemembered = 5,
    Remembered = 6,
    Plain = 7,
    PlainAlternate = 8,
    Background = 9,
    CalmSilenceAlternate = 10,
    Silence = 11,
    BackgroundSilence = 12,
};

enum class MusicPlay
{
    Once,
    Loop,
    Remembered, ///< Once, and the ambience is silent meanwhile.
    AsItIs,     ///< With whatever loop flag the stream has.
    Stop,       ///< Cuts the music without a fade.
};

struct MusicRule
{
    MusicPlay play;
    bool isCalm = false;
    bool isBackground = false; ///< Shows no entry effect and does not give way to the event music.
};

MusicRule RuleOf(MusicType type);
