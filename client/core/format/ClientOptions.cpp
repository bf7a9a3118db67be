/*
 * Converts the player's options between their 48-byte record and ClientOptions, and unpacks two of
 * the option words into switches. Parsing and serializing have to name the twelve words in the
 * same order, because the record carries no field tags. The derive functions keep no state, so
 * their results must be derived again when the words change.
 */
#include "client/core/format/ClientOptions.h"

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"

#include <algorithm>

std::optional<ClientOptions> ParseClientOptions(std::span<const uint8_t> bytes)
{
    // Capping the length keeps first() within its precondition for short input, which the reader
    // then reports through Ok().
    CByteReader in(bytes.first(std::min(bytes.size(), kClientOptionsSize)));
    // Braced initializers are evaluated from left to right, so the order of these lines is the
    // order of the words in the record. Values are taken as they come, without a range check.
    ClientOptions options{
        .tips = in.I32(),
        .normalChat = in.I32(),
        .overlays = in.U32(),
        .effectRelations = in.U32(),
        .statusEffectView = in.U32(),
        .appearance = in.U32(),
        .effectMute = in.I32(),
        .ambienceMute = in.I32(),
        .musicMute = in.I32(),
        .effectVolume = in.F32(),
        .ambienceVolume = in.F32(),
        .musicVolume = in.F32(),
    };
    return in.Ok() ? std::optional(options) : std::nullopt;
}

std::array<uint8_t, kClientOptionsSize> SerializeClientOptions(const ClientOptions& options)
{
    CByteWriter out;
    out.I32(options.tips)
        .I32(options.normalChat)
        .U32(options.overlays)
        .U32(options.effectRelations)
        .U32(options.statusEffectView)
        .U32(options.appearance)
        .I32(options.effectMute)
        .I32(options.ambienceMute)
        .I32(options.musicMute)
        .F32(options.effectVolume)
        .F32(options.ambienceVolume)
        .F32(options.musicVolume);
    std::array<uint8_t, kClientOptionsSize> bytes{};
    // Copies exactly 48 bytes, so the twelve writes above must yield at least that many.
    std::copy_n(out.Data().begin(), bytes.size(), bytes.begin());
    return bytes;
}

EffectSwitches DeriveEffectSwitches(uint32_t effectRelations)
{
    // Every asked bit must be set: 0x4 alone gives `neutral` but not `neutralAndHostile`, which
    // needs 0xC.
    const auto has = [effectRelations](uint32_t bits) { return (effectRelations & bits) == bits; };
    return {
        .neutralAndHostile = has(kEffectsNeutral | kEffectsHostile),
        .friendlyAlso = has(kEffectsFriendly),
        .own = has(kEffectsOwn),
        .friendly = has(kEffectsFriendly),
        .neutral = has(kEffectsNeutral),
        .hostile = has(kEffectsHostile),
    };
}

RelationClass RelationClassFromRelation(int32_t relation)
{
    // The relation numbers are not the enum's values: relation 0 is Hostile, which is 1, so a
    // plain cast would pick the wrong class.
    switch (relation)
    {
    case 0:
        return RelationClass::Hostile;
    case 1:
        return RelationClass::Neutral;
    case 2:
        return RelationClass::Friendly;
    default:
        return RelationClass::Own;
    }
}

StatusEffectSwitches DeriveStatusEffectSwitches(uint32_t statusEffectView)
{
    StatusEffectSwitches switches;
    for (size_t i = 0; i < switches.first.size(); ++i)
    {
        // With a word of 0x21, bit 0 sets `first` for Own and bit 5 sets `second` for Hostile.
        switches.first[i] = (statusEffectView >> i & 1) != 0;
        switches.second[i] = (statusEffectView >> (4 + i) & 1) != 0;
    }
    return switches;
}
