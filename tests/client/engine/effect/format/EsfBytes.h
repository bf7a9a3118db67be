/*
 * Turns an EsfScript into file bytes, with options that bend the result into variants a reader has
 * to cope with. EsfBytes drives the other functions: a composite ends after its delays and names,
 * while a plain script goes on with its parts, the script fields, the event frames and one
 * extension header per part. Each header is followed by the keys of its own part, and the first
 * one also by the blocks that belong to the whole script. All functions append to one CByteWriter,
 * so the order of the calls is the file layout.
 */
#pragma once

// Writes effect scripts for the tests, field by field as the file lays them out. Every part gets an extension header
// unless `headers` says how many do.

#include "client/engine/effect/format/EffectScriptFile.h"
#include "common/base/ByteWriter.h"

#include <optional>

namespace test
{
struct EsfBytesOptions
{
    // When false, the bytes end after the screen transition, with neither event frames nor
    // extension headers.
    bool eventFrames = true;
    // It must not exceed the number of parts, because the parts are indexed with it unchecked.
    // With 0, the script blocks are missing too, as they follow the first header.
    std::optional<size_t> headers; ///< Parts with an extension header; all when unset.
    /// Overrides the script words of the headers after the first, by index.
    std::vector<std::pair<size_t, int32_t>> laterHeaderWords;
    /// The one part that announces the lightning style; every part when unset.
    std::optional<size_t> lightningPart;
};

inline void WriteName(CByteWriter& out, const std::string& name)
{
    out.FixedText(name, kEsfNameSize);
}

inline void WriteVector(CByteWriter& out, const CVector3& v)
{
    out.F32(v.x).F32(v.y).F32(v.z);
}

inline void WriteEsfPart(CByteWriter& out, const EsfPart& part)
{
    WriteName(out, part.effectName);
    out.F32(part.scale).I32(part.firstFrame).I32(static_cast<int32_t>(part.cameraKeys.size()));
    // Camera and light keys are stored field by field, not key by key. Two camera keys take 8
    // bytes of frames, 24 of rise, hold and fall, 8 of kinds and 2 of fired flags, so merging
    // these loops would change the layout as soon as a part has two keys.
    for (const auto& key : part.cameraKeys)
        out.I32(key.frame);
    for (const auto& key : part.cameraKeys)
        out.F32(key.rise).F32(key.hold).F32(key.fall);
    for (const auto& key : part.cameraKeys)
        out.I32(key.kind);
    for (const auto& key : part.cameraKeys)
        out.Bool8(key.fired);
    out.I32(static_cast<int32_t>(part.lightKeys.size()));
    for (const auto& key : part.lightKeys)
        out.I32(key.frame);
    for (const auto& key : part.lightKeys)
        out.U32(key.color);
    for (const auto& key : part.lightKeys)
        out.F32(key.range);
    for (const auto& key : part.lightKeys)
        out.I32(key.duration);
    // The one-byte flags come before the kinds here, unlike in the camera keys. With one light key
    // the kind therefore starts at an odd distance from the frame, 17 bytes on.
    for (const auto& key : part.lightKeys)
        out.Bool8(key.fired);
    for (const auto& key : part.lightKeys)
        out.I32(key.kind);
    WriteVector(out, part.driftVelocity);
    WriteVector(out, part.driftAcceleration);
    WriteVector(out, part.startOffset);
    out.Bool8(part.faceDirection).I32(part.loopFirstFrame).I32(part.loopEndFrame).I32(part.reservedPartWord);
    out.I32(static_cast<int32_t>(part.quakeKeys.size()));
    // Quake and sound keys are whole records, one after the other. The three zero bytes after the
    // flag fill it up to four, which makes a quake key 24 bytes long.
    for (const auto& key : part.quakeKeys)
    {
        WriteVector(out, key.amplitude);
        out.F32(key.duration).F32(key.frame).Bool8(key.fired).Zeros(3);
    }
    out.I32(static_cast<int32_t>(part.soundKeys.size()));
    for (const auto& key : part.soundKeys)
    {
        out.I32(key.frame);
        WriteName(out, key.fileName);
        out.F32(key.minDistance).F32(key.maxDistance).I32(key.place).Bool8(key.played).Zeros(3);
    }
}

inline void WriteTrailGroup(CByteWriter& out, const EsfTrailGroup& g)
{
    out.I32(g.trailCount);
    WriteName(out, g.textureName);
    out.F32(g.width).I32(g.color).F32(g.spreadLow).F32(g.spreadHigh).I32(g.intervalTicks).I32(g.reaim);
    out.I32(g.startPart).I32(g.startFrame).I32(g.endPart).I32(g.endFrame).Zeros(4);
    // Two flags and two zeros fill one word, so the point count after them stays four-byte aligned
    // within the record.
    out.Bool8(g.started).Bool8(g.ended).Zeros(2).I32(g.pointCount).I32(g.startTime).I32(g.scrollStep);
    WriteVector(out, g.spawnOffset);
    out.I32(g.blendMode).F32(g.jitter).I32(g.fadeMode);
}

inline void WriteScriptBlocks(CByteWriter& out, const EsfScript& s)
{
    // The blocks carry no tag or count of their own. They must follow the order of header words 3
    // to 11, since those words alone say which blocks are there and how many.
    for (const auto& group : s.trailGroups)
        WriteTrailGroup(out, group);
    for (const auto& trail : s.partTrails)
    {
        out.I32(trail.blendMode).F32(trail.width).I32(trail.fadeMode).I32(trail.pointCount);
        WriteName(out, trail.textureName);
        out.F32(trail.scrollStep);
    }
    for (const auto& weapon : s.weaponEffects)
    {
        out.I32(weapon.count);
        WriteName(out, weapon.effectName);
    }
    if (const auto& b = s.beam)
    {
        out.I32(b->style);
        WriteName(out, b->textureName);
        out.I32(b->scrollStep).F32(b->paramA).F32(b->width).F32(b->paramB).F32(b->paramC).F32(b->paramD);
        out.F32(b->length).I32(b->pointCount).F32(b->paramE).F32(b->paramF);
        out.I32(b->paramG).I32(b->paramH).I32(b->paramI).I32(b->paramJ).Zeros(4);
    }
    for (const auto& name : s.markedNames)
        WriteName(out, name);
    if (const auto& w = s.timeWindow)
        out.I32(w->firstHour).I32(w->lastHour);
    if (const auto& w = s.swarm)
    {
        out.I32(w->trailCount).F32(w->scrollRange).F32(w->spreadScale).I32(w->blendMode).F32(w->minWidth);
        out.F32(w->maxWidth).Zeros(8).I32(w->startPart).I32(w->startFrame).I32(w->endPart).I32(w->endFrame);
        out.Bool8(w->started).Bool8(w->ended).Zeros(2);
        WriteVector(out, w->spawnOffset);
        out.I32(w->startTime);
        // The number of names is not written with them, so a test has to supply as many as the
        // reader will expect.
        for (const auto& name : w->textureNames)
            WriteName(out, name);
    }
    if (const auto& a = s.boneAnchor)
    {
        WriteName(out, a->boneName);
        WriteVector(out, a->offset);
        out.Value(a->rotation).Bool8(a->followPosition).Zeros(3);
        WriteVector(out, a->frozenPosition);
        out.Bool8(a->followRotation).Zeros(3).Value(a->frozenRotation).Bool8(a->captured).Zeros(3);
    }
    if (const auto& o = s.overlay)
    {
        WriteName(out, o->textureName);
        out.Zeros(4).I32(o->red).I32(o->green).I32(o->blue).I32(o->reserved);
    }
}

inline Bytes EsfBytes(const EsfScript& s, const EsfBytesOptions& options = {})
{
    CByteWriter out;
    out.I32(static_cast<int32_t>(s.subScripts.size()));
    // A count above zero marks a composite, and nothing of the script's parts or other fields is
    // written for it. A plain script writes the zero count and goes on.
    if (!s.subScripts.empty())
    {
        for (const auto& sub : s.subScripts)
            out.I32(sub.delay);
        for (const auto& sub : s.subScripts)
            WriteName(out, sub.name);
        return out.Take();
    }
    out.I32(static_cast<int32_t>(s.parts.size()));
    for (const EsfPart& part : s.parts)
        WriteEsfPart(out, part);
    out.Bool8(s.screenEffect).F32(s.screenPoint.x).F32(s.screenPoint.y);
    // The start parts have an extra word, the launch frame, between the reserved word and their
    // list. The moving and hit parts go straight from the reserved word to theirs.
    out.I32(static_cast<int32_t>(s.startParts.size())).I32(s.reservedStartWord).I32(s.launchFrame);
    out.Values(s.startParts);
    out.I32(static_cast<int32_t>(s.movingParts.size())).I32(s.reservedMovingWord).Values(s.movingParts);
    WriteVector(out, s.hitOffset);
    out.I32(static_cast<int32_t>(s.hitParts.size())).I32(s.reservedHitWord).Values(s.hitParts);
    out.F32(s.initialSpeed).F32(s.maxSpeed).F32(s.minSpeed).F32(s.acceleration).Values(s.reservedFlight);
    out.Bool8(s.startSet);
    for (const CVector3& v : {s.startPoint, s.currentPoint, s.previousPoint, s.launchOffset, s.flightAngles})
        WriteVector(out, v);
    out.Bool8(s.fixedOrientation).I32(static_cast<int32_t>(s.endPoints.size())).Values(s.endPoints);
    out.I32(s.startDelay).I32(s.playbackRate).Values(s.screenTransition);
    if (!options.eventFrames)
        return out.Take();
    // Each part writes a count even when it has no event frames, as a zero. The lists of all parts
    // come before the first header.
    for (const EsfPart& part : s.parts)
        out.I32(static_cast<int32_t>(part.eventFrames.size())).Values(part.eventFrames);

    for (size_t index = 0; index < options.headers.value_or(s.parts.size()); ++index)
    {
        const EsfPart& part = s.parts[index];
        // Words 12 to 49 stay zero, which is the run of 152 bytes after the twelve words set
        // below.
        std::array<int32_t, 50> header{};
        header[0] = static_cast<int32_t>(part.pushKeys.size());
        header[1] = static_cast<int32_t>(part.creatureEffectKeys.size());
        // With lightningPart unset, value_or gives the index itself, so every header announces the
        // style. Set to 1, only the second one does.
        const bool style = s.lightningStyle && options.lightningPart.value_or(index) == index;
        header[2] = style ? 1 : 0;
        header[3] = static_cast<int32_t>(s.trailGroups.size());
        header[4] = static_cast<int32_t>(s.partTrails.size());
        header[5] = static_cast<int32_t>(s.weaponEffects.size());
        header[6] = s.beam ? 1 : 0;
        header[7] = static_cast<int32_t>(s.markedNames.size());
        header[8] = s.timeWindow ? 1 : 0;
        header[9] = s.swarm ? 1 : 0;
        header[10] = s.boneAnchor ? 1 : 0;
        header[11] = s.overlay ? 1 : 0;
        if (index > 0)
        {
            // Only the header words change; the keys and blocks written below still follow the
            // script. An override of word 8 to 0, say, makes later headers deny a time window that
            // the first one announced.
            for (const auto& [word, value] : options.laterHeaderWords)
                header[word] = value;
        }
        out.Values(header);
        for (const auto& key : part.pushKeys)
            out.I32(key.frame)
                .F32(key.speed)
                .F32(key.acceleration)
                .F32(key.distance)
                .F32(key.speedLimit)
                .F32(key.travelled);
        for (const auto& key : part.creatureEffectKeys)
        {
            out.I32(key.frame);
            WriteName(out, key.effectName);
            WriteName(out, key.boneName);
            out.I32(key.flag);
        }
        // The style block is repeated after each header that announces it, unlike the script
        // blocks, which are written once.
        if (style)
        {
            WriteName(out, s.lightningStyle->textureName);
            out.Bool8(s.lightningStyle->jitter).F32(s.lightningStyle->width);
        }
        if (index == 0)
            WriteScriptBlocks(out, s);
    }
    return out.Take();
}
} // namespace test
