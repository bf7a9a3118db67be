/*
 * Maps the type of a music region to the rule for playing it, without any state. Types that have
 * no case of their own are split at Silence by the default.
 */
#include "client/engine/sound/format/MusicType.h"

MusicRule RuleOf(MusicType type)
{
    using enum MusicType;
    switch (type)
    {
    case CalmOnce:
        return {.play = MusicPlay::Once, .isCalm = true};
    case CalmLoop:
        return {.play = MusicPlay::Loop, .isCalm = true};
    case Loop:
        return {.play = MusicPlay::Loop};
    case Once:
        return {.play = MusicPlay::Once};
    case CalmSilence:
    case CalmSilenceAlternate:
        return {.play = MusicPlay::Stop, .isCalm = true};
    case CalmRemembered:
        return {.play = MusicPlay::Remembered, .isCalm = true};
    case Remembered:
        return {.play = MusicPlay::Remembered};
    case Background:
        return {.play = MusicPlay::AsItIs, .isBackground = true};
    case BackgroundSilence:
        return {.play = MusicPlay::Stop, .isBackground = true};
    default:
        // Silence (11) and values from 13 up stop the music; Plain (7), PlainAlternate (8) and
        // negative values leave it as it is.
        return {.play = type >= Silence ? MusicPlay::Stop : MusicPlay::AsItIs};
    }
}
