/*
 * Turns a script into bytes in one forward pass. WriteEffectScript makes a fresh writer for each
 * call, and the methods append to its one buffer, so the order of the calls is the file layout. A
 * script with sub-scripts becomes a short list of delays and names. Any other script goes out as
 * its parts, the script-wide fields, the event frames of each part and lastly an extension header
 * with its blocks for each part. Nothing in the stream marks where a field begins, so moving,
 * adding or dropping one write shifts everything behind it.
 */
#include "tools/sample/writers/EffectScriptWriter.h"

#include "common/base/ByteWriter.h"

namespace sample
{
namespace
{
using namespace EsfExtension;

/// A slot that holds a pointer at run time; the file keeps four bytes for it.
constexpr size_t kPointerSlot = 4;

// Good for one script: Write ends by taking the buffer out of m_out.
class CScriptWriter
{
public:
    Bytes Write(const EsfScript& script)
    {
        // The two forms exclude each other. Once there is a sub-script, the parts and other fields
        // of the script are not written.
        if (!script.subScripts.empty())
            WriteComposite(script.subScripts);
        else
            WriteParts(script);
        return m_out.Take();
    }

private:
    // A name takes the same room whatever its length, so the records that hold names keep a
    // constant size.
    void Name(std::string_view name) { m_out.FixedText(name, kEsfNameSize); }
    void Vector(const CVector3& v) { m_out.F32(v.x).F32(v.y).F32(v.z); }
    void Quaternion(const CQuaternion& q) { m_out.F32(q.x).F32(q.y).F32(q.z).F32(q.w); }
    void Count(size_t count) { m_out.I32(static_cast<int32_t>(count)); }
    // Writes no count of its own. The caller writes it first, in some places with other words
    // between the count and the indexes.
    void Indexes(const std::vector<int32_t>& indexes)
    {
        for (const int32_t index : indexes)
            m_out.I32(index);
    }

    // Delays and names are two arrays in a row, not pairs: sub-scripts "a" with delay 0 and "b"
    // with delay 30 give 2, 0, 30, "a", "b".
    void WriteComposite(const std::vector<EsfSubScript>& subScripts)
    {
        Count(subScripts.size());
        for (const EsfSubScript& sub : subScripts)
            m_out.I32(sub.delay);
        for (const EsfSubScript& sub : subScripts)
            Name(sub.name);
    }

    void WriteParts(const EsfScript& script)
    {
        // Stands where WriteComposite puts its number of sub-scripts. That number is at least 1,
        // because Write takes the other path for an empty list, so the first word alone tells the
        // two forms apart.
        Count(0);
        Count(script.parts.size());
        for (const EsfPart& part : script.parts)
            WritePart(part);

        m_out.Bool8(script.screenEffect).F32(script.screenPoint.x).F32(script.screenPoint.y);
        // The count and its indexes are split by two words here, and by one word for the moving
        // and hit parts below.
        Count(script.startParts.size());
        m_out.I32(script.reservedStartWord).I32(script.launchFrame);
        Indexes(script.startParts);
        Count(script.movingParts.size());
        m_out.I32(script.reservedMovingWord);
        Indexes(script.movingParts);
        Vector(script.hitOffset);
        Count(script.hitParts.size());
        m_out.I32(script.reservedHitWord);
        Indexes(script.hitParts);
        m_out.F32(script.initialSpeed).F32(script.maxSpeed).F32(script.minSpeed).F32(script.acceleration);
        m_out.Values(script.reservedFlight);
        m_out.Bool8(script.startSet);
        // The braces fix the file order of the five points.
        for (const CVector3& point :
             {script.startPoint, script.currentPoint, script.previousPoint, script.launchOffset, script.flightAngles})
            Vector(point);
        m_out.Bool8(script.fixedOrientation);
        Count(script.endPoints.size());
        for (const CVector3& point : script.endPoints)
            Vector(point);
        m_out.I32(script.startDelay).I32(script.playbackRate).Values(script.screenTransition);

        // Event frames wait until the script-wide fields are out, so the data of one part is
        // spread over three places: WritePart, this loop and WriteExtensions.
        for (const EsfPart& part : script.parts)
        {
            Count(part.eventFrames.size());
            Indexes(part.eventFrames);
        }
        // A part with no extension still gets its header, with zeros for its own counts.
        for (size_t part = 0; part < script.parts.size(); ++part)
            WriteExtensions(script, part);
    }

    void WritePart(const EsfPart& part)
    {
        Name(part.effectName);
        m_out.F32(part.scale).I32(part.firstFrame);

        // Camera keys are stored by field, not by key. Two keys give the count 2, both frames,
        // then rise, hold and fall of the first and of the second, then both kinds and both flags.
        Count(part.cameraKeys.size());
        for (const EsfCameraKey& key : part.cameraKeys)
            m_out.I32(key.frame);
        for (const EsfCameraKey& key : part.cameraKeys)
            m_out.F32(key.rise).F32(key.hold).F32(key.fall);
        for (const EsfCameraKey& key : part.cameraKeys)
            m_out.I32(key.kind);
        for (const EsfCameraKey& key : part.cameraKeys)
            m_out.Bool8(key.fired);

        // Light keys are split by field too, with a column for each. The kind comes after the flag
        // here, while for camera keys it comes before.
        Count(part.lightKeys.size());
        for (const EsfLightKey& key : part.lightKeys)
            m_out.I32(key.frame);
        for (const EsfLightKey& key : part.lightKeys)
            m_out.U32(key.color);
        for (const EsfLightKey& key : part.lightKeys)
            m_out.F32(key.range);
        for (const EsfLightKey& key : part.lightKeys)
            m_out.I32(key.duration);
        for (const EsfLightKey& key : part.lightKeys)
            m_out.Bool8(key.fired);
        for (const EsfLightKey& key : part.lightKeys)
            m_out.I32(key.kind);

        Vector(part.driftVelocity);
        Vector(part.driftAcceleration);
        Vector(part.startOffset);
        m_out.Bool8(part.faceDirection).I32(part.loopFirstFrame).I32(part.loopEndFrame).I32(part.reservedPartWord);

        // Quake keys are whole records. The flag and three zero bytes fill four bytes, which makes
        // 12 + 4 + 4 + 4 = 24 bytes a key. The frame is a float here, not an integer as in the
        // other keys.
        Count(part.quakeKeys.size());
        for (const EsfQuakeKey& key : part.quakeKeys)
        {
            Vector(key.amplitude);
            m_out.F32(key.duration).F32(key.frame).Bool8(key.fired).Zeros(3);
        }
        Count(part.soundKeys.size());
        // Also whole records: 20 bytes and the name, with the flag again filled up to four bytes.
        for (const EsfSoundKey& key : part.soundKeys)
        {
            m_out.I32(key.frame);
            Name(key.fileName);
            m_out.F32(key.minDistance).F32(key.maxDistance).I32(key.place).Bool8(key.played).Zeros(3);
        }
    }

    // Writes the header of one part and then the blocks it announces. The blocks carry no marks of
    // their own, so each condition below must agree with its header word, and the order of the
    // blocks must stay.
    void WriteExtensions(const EsfScript& script, size_t index)
    {
        const EsfPart& part = script.parts[index];
        const bool first = index == 0;
        // Whatever header is read last decides the script's blocks, so every header names them.
        std::array<int32_t, kWords> header{};
        // These two counts belong to the part itself, and their keys follow each header. The words
        // from the trail groups on describe the whole script.
        header[kPushKeys] = static_cast<int32_t>(part.pushKeys.size());
        header[kCreatureEffectKeys] = static_cast<int32_t>(part.creatureEffectKeys.size());
        // Unlike the other script-wide words, this one is set for the first part only, under the
        // same test that writes the block below.
        header[kLightningStyle] = first && script.lightningStyle;
        header[kTrailGroups] = static_cast<int32_t>(script.trailGroups.size());
        header[kPartTrails] = static_cast<int32_t>(script.partTrails.size());
        header[kWeaponEffects] = static_cast<int32_t>(script.weaponEffects.size());
        header[kBeam] = script.beam.has_value();
        header[kMarkedNames] = static_cast<int32_t>(script.markedNames.size());
        header[kTimeWindow] = script.timeWindow.has_value();
        header[kSwarm] = script.swarm.has_value();
        header[kBoneAnchor] = script.boneAnchor.has_value();
        header[kOverlay] = script.overlay.has_value();
        m_out.Values(header);

        for (const EsfPushKey& key : part.pushKeys)
            m_out.I32(key.frame)
                .F32(key.speed)
                .F32(key.acceleration)
                .F32(key.distance)
                .F32(key.speedLimit)
                .F32(key.travelled);
        for (const EsfCreatureEffectKey& key : part.creatureEffectKeys)
        {
            m_out.I32(key.frame);
            Name(key.effectName);
            Name(key.boneName);
            m_out.I32(key.flag);
        }
        if (first && script.lightningStyle)
        {
            Name(script.lightningStyle->textureName);
            m_out.Bool8(script.lightningStyle->jitter).F32(script.lightningStyle->width);
        }
        // The shared blocks hang on part 0, so a script without parts writes none of them.
        if (first)
            WriteScriptBlocks(script);
    }

    // An optional block that is absent takes no bytes at all. Its zero in the header is the only
    // trace of it.
    void WriteScriptBlocks(const EsfScript& script)
    {
        for (const EsfTrailGroup& group : script.trailGroups)
            WriteTrailGroup(group);
        for (const EsfPartTrail& trail : script.partTrails)
        {
            m_out.I32(trail.blendMode).F32(trail.width).I32(trail.fadeMode).I32(trail.pointCount);
            Name(trail.textureName);
            m_out.F32(trail.scrollStep);
        }
        for (const EsfWeaponEffect& effect : script.weaponEffects)
        {
            m_out.I32(effect.count);
            Name(effect.effectName);
        }
        // The beam takes 64 bytes and its name, the last four of them the pointer slot.
        if (const auto& beam = script.beam)
        {
            m_out.I32(beam->style);
            Name(beam->textureName);
            m_out.I32(beam->scrollStep).F32(beam->paramA).F32(beam->width).F32(beam->paramB).F32(beam->paramC);
            m_out.F32(beam->paramD).F32(beam->length).I32(beam->pointCount).F32(beam->paramE).F32(beam->paramF);
            m_out.I32(beam->paramG).I32(beam->paramH).I32(beam->paramI).I32(beam->paramJ).Zeros(kPointerSlot);
        }
        for (const std::string& name : script.markedNames)
            Name(name);
        if (const auto& window = script.timeWindow)
            m_out.I32(window->firstHour).I32(window->lastHour);
        // The number of textures opens the block, but the names come last, behind the fields of
        // fixed size. Two pointer slots lie in the middle.
        if (const auto& swarm = script.swarm)
        {
            Count(swarm->textureNames.size());
            m_out.F32(swarm->scrollRange).F32(swarm->spreadScale).I32(swarm->blendMode).F32(swarm->minWidth);
            m_out.F32(swarm->maxWidth).Zeros(2 * kPointerSlot);
            m_out.I32(swarm->startPart).I32(swarm->startFrame).I32(swarm->endPart).I32(swarm->endFrame);
            m_out.Bool8(swarm->started).Bool8(swarm->ended).Zeros(2);
            Vector(swarm->spawnOffset);
            m_out.I32(swarm->startTime);
            for (const std::string& name : swarm->textureNames)
                Name(name);
        }
        // Each of the three flags is filled up to four bytes, so the vectors and rotations between
        // them keep their distance from the start of the block.
        if (const auto& anchor = script.boneAnchor)
        {
            Name(anchor->boneName);
            Vector(anchor->offset);
            Quaternion(anchor->rotation);
            m_out.Bool8(anchor->followPosition).Zeros(3);
            Vector(anchor->frozenPosition);
            m_out.Bool8(anchor->followRotation).Zeros(3);
            Quaternion(anchor->frozenRotation);
            m_out.Bool8(anchor->captured).Zeros(3);
        }
        if (const auto& overlay = script.overlay)
        {
            Name(overlay->textureName);
            // The pointer slot sits between the name and the colours, not at the end as in the
            // beam.
            m_out.Zeros(kPointerSlot).I32(overlay->red).I32(overlay->green).I32(overlay->blue).I32(overlay->reserved);
        }
    }

    void WriteTrailGroup(const EsfTrailGroup& group)
    {
        m_out.I32(group.trailCount);
        Name(group.textureName);
        m_out.F32(group.width).I32(group.color).F32(group.spreadLow).F32(group.spreadHigh).I32(group.intervalTicks);
        m_out.I32(group.reaim).I32(group.startPart).I32(group.startFrame).I32(group.endPart).I32(group.endFrame);
        // Eight bytes in the middle of the record: the pointer slot, two flags and two zero bytes
        // that complete the second word.
        m_out.Zeros(kPointerSlot).Bool8(group.started).Bool8(group.ended).Zeros(2);
        m_out.I32(group.pointCount).I32(group.startTime).I32(group.scrollStep);
        Vector(group.spawnOffset);
        m_out.I32(group.blendMode).F32(group.jitter).I32(group.fadeMode);
    }

    CByteWriter m_out;
};
} // namespace

Bytes WriteEffectScript(const EsfScript& script)
{
    return CScriptWriter().Write(script);
}
} // namespace sample
