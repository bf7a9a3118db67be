/*
 * Parses an effect script in one pass over a byte reader. A leading count other than zero makes it
 * a list of other scripts; with zero come the parts, the script's own fields, the event frames,
 * and then a header for each part that says which optional blocks follow it. Counts are checked
 * against the bytes left before memory is taken for them. The result is a whole script or nothing,
 * though trailing blocks that an older file lacks do not count as damage.
 */
#include "client/engine/effect/format/EffectScriptFile.h"

#include "common/base/ByteReader.h"

namespace
{
// Sizes of the records, for vetting counts against what is left.
constexpr size_t kQuakeKeySize = 24;
constexpr size_t kSoundKeySize = 276;
// Six fields of 4 bytes each, as ReadExtensions reads them.
constexpr size_t kPushKeySize = 24;
constexpr size_t kCreatureEffectKeySize = 520;
// What ReadTrailGroup consumes, skipped bytes included; a change to the fields there has to change
// this too.
constexpr size_t kTrailGroupSize = 344;
constexpr size_t kPartTrailSize = 276;
constexpr size_t kWeaponEffectSize = 260;

using namespace EsfExtension;

/// The words that follow each part, saying which blocks come after it.
using EsfExtensionHeader = std::array<int32_t, kWords>;

class CEsfReader
{
public:
    explicit CEsfReader(ByteView file) : m_in(file) {}

    std::optional<EsfScript> Read()
    {
        // A negative count also goes to ReadComposite, where Count refuses it.
        const int32_t subScriptCount = m_in.I32();
        if (subScriptCount != 0)
            ReadComposite(subScriptCount);
        else if (m_in.Ok())
            ReadParts();
        // Both are asked, because ApplyLastHeader can find damage after the last read, when the
        // reader itself is still good.
        if (!m_in.Ok() || m_damaged)
            return std::nullopt;
        return std::move(m_script);
    }

private:
    std::string Name() { return m_in.FixedText(kEsfNameSize); }
    CVector3 Vector() { return m_in.Value<CVector3>(); }

    /// Vets a count from the file; a negative one or one that cannot fit marks the file damaged.
    size_t Count(int32_t count, size_t recordSize)
    {
        // The sign is tested first, since a negative count would turn into a huge unsigned one.
        // The product is taken in 64 bits and so cannot wrap. Example: 10 sound keys need 2760
        // bytes, so with 2000 left the count is refused.
        if (count < 0 || static_cast<uint64_t>(count) * recordSize > m_in.Remaining())
        {
            m_damaged = true;
            // Failing the reader stops the steps that ask Ok, and the 0 returned keeps the
            // caller's list empty.
            m_in.Fail();
            return 0;
        }
        return static_cast<size_t>(count);
    }

    template <class Record, class ReadOne>
    std::vector<Record> Records(int32_t count, size_t recordSize, ReadOne readOne)
    {
        // recordSize is the size in the file, not that of Record in memory, which may hold
        // strings.
        std::vector<Record> records(Count(count, recordSize));
        for (Record& record : records)
            readOne(record);
        return records;
    }

    void ReadComposite(int32_t count)
    {
        m_script.subScripts.resize(Count(count, sizeof(int32_t) + kEsfNameSize));
        // All delays come before all names: two scripts are stored as delay, delay, name, name.
        for (EsfSubScript& sub : m_script.subScripts)
            sub.delay = m_in.I32();
        for (EsfSubScript& sub : m_script.subScripts)
            sub.name = Name();
    }

    void ReadParts()
    {
        // The smallest part block: its name and the fixed fields, with every count 0.
        constexpr size_t kLeastPartSize = kEsfNameSize + 4 + 4 + 4 + 4 + 36 + 1 + 4 + 4 + 4 + 4 + 4;
        // The parts get their final number here, before any part index is read, because
        // CheckedPart compares with the size of this list.
        m_script.parts.resize(Count(m_in.I32(), kLeastPartSize));
        for (EsfPart& part : m_script.parts)
            ReadPart(part);
        ReadScriptFields();
        // A file that ends before this point is damaged. What follows may be missing from an older
        // file, so only a reader that is still good goes on.
        if (!m_in.Ok())
            return;
        ReadEventFrames();
        ReadExtensions();
    }

    void ReadPart(EsfPart& part)
    {
        part.effectName = Name();
        part.scale = m_in.F32();
        part.firstFrame = m_in.I32();

        // Keys are stored by field, not by key: all frames, then the rise, hold and fall triples,
        // then kinds, then one-byte flags. Two keys take 8 + 24 + 8 + 2 = 42 bytes, that is, 21
        // each.
        const size_t cameraKeyCount = Count(m_in.I32(), 4 + 12 + 4 + 1);
        part.cameraKeys.resize(cameraKeyCount);
        for (EsfCameraKey& key : part.cameraKeys)
            key.frame = m_in.I32();
        for (EsfCameraKey& key : part.cameraKeys)
        {
            key.rise = m_in.F32();
            key.hold = m_in.F32();
            key.fall = m_in.F32();
        }
        for (EsfCameraKey& key : part.cameraKeys)
            key.kind = m_in.I32();
        for (EsfCameraKey& key : part.cameraKeys)
            key.fired = m_in.Bool8();

        // Also stored by field and 21 bytes a key, but here the flags come before the kinds.
        // Swapping those loops would misread both.
        part.lightKeys.resize(Count(m_in.I32(), 4 + 4 + 4 + 4 + 1 + 4));
        for (EsfLightKey& key : part.lightKeys)
            key.frame = m_in.I32();
        for (EsfLightKey& key : part.lightKeys)
            key.color = m_in.U32();
        for (EsfLightKey& key : part.lightKeys)
            key.range = m_in.F32();
        for (EsfLightKey& key : part.lightKeys)
            key.duration = m_in.I32();
        for (EsfLightKey& key : part.lightKeys)
            key.fired = m_in.Bool8();
        for (EsfLightKey& key : part.lightKeys)
            key.kind = m_in.I32();

        part.driftVelocity = Vector();
        part.driftAcceleration = Vector();
        part.startOffset = Vector();
        part.faceDirection = m_in.Bool8();
        part.loopFirstFrame = m_in.I32();
        part.loopEndFrame = m_in.I32();
        part.reservedPartWord = m_in.I32();

        // From here on the keys are stored whole, one after another. The vector, two floats and
        // the flag take 12 + 8 + 1 bytes, and the 3 skipped make up the 24 of kQuakeKeySize.
        part.quakeKeys = Records<EsfQuakeKey>(m_in.I32(), kQuakeKeySize, [&](EsfQuakeKey& key) {
            key.amplitude = Vector();
            key.duration = m_in.F32();
            key.frame = m_in.F32();
            key.fired = m_in.Bool8();
            m_in.Skip(3);
        });
        part.soundKeys = Records<EsfSoundKey>(m_in.I32(), kSoundKeySize, [&](EsfSoundKey& key) {
            key.frame = m_in.I32();
            key.fileName = Name();
            key.minDistance = m_in.F32();
            key.maxDistance = m_in.F32();
            key.place = m_in.I32();
            key.played = m_in.Bool8();
            m_in.Skip(3);
        });
    }

    /// A list of part indexes, each out of range read as -1.
    std::vector<int32_t> PartList(size_t count)
    {
        std::vector<int32_t> list = m_in.Vector<int32_t>(static_cast<int64_t>(count));
        // Bad indexes are replaced, not removed, so the list keeps its length. With 3 parts, the
        // list 2, 3, -5 becomes 2, -1, -1.
        for (int32_t& index : list)
            index = CheckedPart(index);
        return list;
    }

    int32_t CheckedPart(int32_t index) const
    {
        return index >= 0 && static_cast<size_t>(index) < m_script.parts.size() ? index : -1;
    }

    void ReadScriptFields()
    {
        EsfScript& s = m_script;
        s.screenEffect = m_in.Bool8();
        s.screenPoint = m_in.Value<CVector2>();
        // Each count stands apart from its list, with other words between them, so it is checked
        // and held until the list is reached. The calls below follow the file's order and cannot
        // be rearranged.
        const size_t startCount = Count(m_in.I32(), sizeof(int32_t));
        s.reservedStartWord = m_in.I32();
        s.launchFrame = m_in.I32();
        s.startParts = PartList(startCount);
        const size_t movingCount = Count(m_in.I32(), sizeof(int32_t));
        s.reservedMovingWord = m_in.I32();
        s.movingParts = PartList(movingCount);
        s.hitOffset = Vector();
        const size_t hitCount = Count(m_in.I32(), sizeof(int32_t));
        s.reservedHitWord = m_in.I32();
        s.hitParts = PartList(hitCount);
        s.initialSpeed = m_in.F32();
        s.maxSpeed = m_in.F32();
        s.minSpeed = m_in.F32();
        s.acceleration = m_in.F32();
        s.reservedFlight = m_in.Array<int32_t, 3>();
        s.startSet = m_in.Bool8();
        s.startPoint = Vector();
        s.currentPoint = Vector();
        s.previousPoint = Vector();
        s.launchOffset = Vector();
        s.flightAngles = Vector();
        s.fixedOrientation = m_in.Bool8();
        s.endPoints = m_in.Vector<CVector3>(Count(m_in.I32(), sizeof(CVector3)));
        s.startDelay = m_in.I32();
        s.playbackRate = m_in.I32();
        s.screenTransition = m_in.Array<float, 3>();
    }

    void ReadEventFrames()
    {
        for (EsfPart& part : m_script.parts)
        {
            // Too few bytes for a count. Skipping them leaves nothing for ReadExtensions, which
            // then takes its own path for older files.
            if (m_in.Remaining() < sizeof(int32_t))
                return m_in.Skip(m_in.Remaining()); // An older file: no events from here on.
            for (const int32_t frame : m_in.Vector<int32_t>(Count(m_in.I32(), sizeof(int32_t))))
            {
                // The stored count includes the -1 entries, which are dropped only here: 5, -1, 9
                // leaves 5 and 9.
                if (frame != -1)
                    part.eventFrames.push_back(frame);
            }
        }
    }

    void ReadExtensions()
    {
        // Stays empty when the script has no parts; then there is no header to apply.
        std::optional<EsfExtensionHeader> last;
        for (size_t index = 0; index < m_script.parts.size() && m_in.Ok(); ++index)
        {
            if (m_in.Remaining() < sizeof(EsfExtensionHeader))
            {
                // An older file, or one cut short: the script goes on as a header of zeros says.
                last = EsfExtensionHeader{};
                // With the zeros applied, script-level blocks already read after the first part
                // are dropped again, while the keys read for earlier parts stay.
                break;
            }
            const EsfExtensionHeader header = m_in.Value<EsfExtensionHeader>();
            EsfPart& part = m_script.parts[index];
            part.pushKeys = Records<EsfPushKey>(header[kPushKeys], kPushKeySize, [&](EsfPushKey& key) {
                key.frame = m_in.I32();
                key.speed = m_in.F32();
                key.acceleration = m_in.F32();
                key.distance = m_in.F32();
                key.speedLimit = m_in.F32();
                key.travelled = m_in.F32();
            });
            part.creatureEffectKeys = Records<EsfCreatureEffectKey>(header[kCreatureEffectKeys], kCreatureEffectKeySize,
                                                                    [&](EsfCreatureEffectKey& key) {
                                                                        key.frame = m_in.I32();
                                                                        key.effectName = Name();
                                                                        key.boneName = Name();
                                                                        key.flag = m_in.I32();
                                                                    });
            // Any part's header can bring a lightning style, and a later one replaces an earlier
            // one. ApplyLastHeader does not touch it. The initialisers read name, flag and width
            // in that order.
            if (header[kLightningStyle] > 0)
                m_script.lightningStyle =
                    EsfLightningStyle{.textureName = Name(), .jitter = m_in.Bool8(), .width = m_in.F32()};
            // The script's blocks follow the first header alone. Later headers hold the same
            // words, but reading blocks for them would eat into the next part's bytes.
            if (index == 0)
                ReadScriptBlocks(header);
            last = header;
        }
        if (last)
            ApplyLastHeader(*last);
    }

    // The blocks have no tags of their own, so their order here is what tells them apart. A word
    // of 0 means that no bytes are stored for its block. A negative word is damage where it is a
    // count, and the same as 0 where it is a flag.
    void ReadScriptBlocks(const EsfExtensionHeader& header)
    {
        EsfScript& s = m_script;
        s.trailGroups = Records<EsfTrailGroup>(header[kTrailGroups], kTrailGroupSize,
                                               [&](EsfTrailGroup& group) { ReadTrailGroup(group); });
        s.partTrails = Records<EsfPartTrail>(header[kPartTrails], kPartTrailSize, [&](EsfPartTrail& trail) {
            trail.blendMode = m_in.I32();
            trail.width = m_in.F32();
            trail.fadeMode = m_in.I32();
            trail.pointCount = m_in.I32();
            trail.textureName = Name();
            trail.scrollStep = m_in.F32();
        });
        s.weaponEffects =
            Records<EsfWeaponEffect>(header[kWeaponEffects], kWeaponEffectSize, [&](EsfWeaponEffect& weapon) {
                weapon.count = m_in.I32();
                weapon.effectName = Name();
            });
        if (header[kBeam] > 0)
            s.beam = ReadBeam();
        s.markedNames.resize(Count(header[kMarkedNames], kEsfNameSize));
        for (std::string& name : s.markedNames)
            name = Name();
        if (header[kTimeWindow] > 0)
            s.timeWindow = EsfTimeWindow{.firstHour = m_in.I32(), .lastHour = m_in.I32()};
        if (header[kSwarm] > 0)
            s.swarm = ReadSwarm();
        if (header[kBoneAnchor] > 0)
            s.boneAnchor = ReadBoneAnchor();
        if (header[kOverlay] > 0)
        {
            EsfOverlay& overlay = s.overlay.emplace();
            overlay.textureName = Name();
            // These 4 bytes are not kept, but must be passed over for the colours to be read from
            // the right place.
            m_in.Skip(4);
            overlay.red = m_in.I32();
            overlay.green = m_in.I32();
            overlay.blue = m_in.I32();
            overlay.reserved = m_in.I32();
        }
    }

    void ReadTrailGroup(EsfTrailGroup& group)
    {
        group.trailCount = m_in.I32();
        group.textureName = Name();
        group.width = m_in.F32();
        group.color = m_in.I32();
        group.spreadLow = m_in.F32();
        group.spreadHigh = m_in.F32();
        group.intervalTicks = m_in.I32();
        group.reaim = m_in.I32();
        // An index out of range becomes -1 here too, and the script is still accepted.
        group.startPart = CheckedPart(m_in.I32());
        group.startFrame = m_in.I32();
        group.endPart = CheckedPart(m_in.I32());
        group.endFrame = m_in.I32();
        m_in.Skip(4); // where the trails were kept
        group.started = m_in.Bool8();
        group.ended = m_in.Bool8();
        // Two one-byte flags and these 2 bytes fill one 4-byte word.
        m_in.Skip(2);
        group.pointCount = m_in.I32();
        group.startTime = m_in.I32();
        group.scrollStep = m_in.I32();
        group.spawnOffset = Vector();
        group.blendMode = m_in.I32();
        group.jitter = m_in.F32();
        group.fadeMode = m_in.I32();
    }

    EsfBeam ReadBeam()
    {
        EsfBeam beam;
        beam.style = m_in.I32();
        beam.textureName = Name();
        beam.scrollStep = m_in.I32();
        beam.paramA = m_in.F32();
        beam.width = m_in.F32();
        beam.paramB = m_in.F32();
        beam.paramC = m_in.F32();
        beam.paramD = m_in.F32();
        beam.length = m_in.F32();
        m_in.I32(); // the point count, which is always 30
        beam.paramE = m_in.F32();
        beam.paramF = m_in.F32();
        beam.paramG = m_in.I32();
        beam.paramH = m_in.I32();
        beam.paramI = m_in.I32();
        beam.paramJ = m_in.I32();
        m_in.Skip(4); // where the trail was kept
        return beam;
    }

    EsfSwarm ReadSwarm()
    {
        EsfSwarm swarm;
        swarm.trailCount = m_in.I32();
        swarm.scrollRange = m_in.F32();
        swarm.spreadScale = m_in.F32();
        swarm.blendMode = m_in.I32();
        swarm.minWidth = m_in.F32();
        swarm.maxWidth = m_in.F32();
        m_in.Skip(8); // where the trail groups were kept
        swarm.startPart = CheckedPart(m_in.I32());
        swarm.startFrame = m_in.I32();
        swarm.endPart = CheckedPart(m_in.I32());
        swarm.endFrame = m_in.I32();
        swarm.started = m_in.Bool8();
        swarm.ended = m_in.Bool8();
        m_in.Skip(2);
        swarm.spawnOffset = Vector();
        swarm.startTime = m_in.I32();
        // The number of names was read at the start of the block, but the names come last, so it
        // is checked only now, against what is left. A negative number rejects the whole script.
        swarm.textureNames.resize(Count(swarm.trailCount, kEsfNameSize));
        for (std::string& name : swarm.textureNames)
            name = Name();
        return swarm;
    }

    EsfBoneAnchor ReadBoneAnchor()
    {
        EsfBoneAnchor anchor;
        anchor.boneName = Name();
        anchor.offset = Vector();
        anchor.rotation = m_in.Value<CQuaternion>();
        anchor.followPosition = m_in.Bool8();
        // Each flag in this block takes 4 bytes, one read and three skipped; without the skips the
        // vector and quaternions after them would be read out of step.
        m_in.Skip(3);
        anchor.frozenPosition = Vector();
        anchor.followRotation = m_in.Bool8();
        m_in.Skip(3);
        anchor.frozenRotation = m_in.Value<CQuaternion>();
        anchor.captured = m_in.Bool8();
        m_in.Skip(3);
        return anchor;
    }

    /// The script-level words of the last header read decide, within what the first part's blocks held.
    void ApplyLastHeader(const EsfExtensionHeader& header)
    {
        EsfScript& s = m_script;
        // Shortens a list, never lengthens it. If the first header gave 3 trail groups, a last
        // header with 1 keeps the first of them, and one with 5 leaves all 3. With a single part
        // the last header is also the first, and nothing changes.
        const auto limit = [&](auto& records, int32_t count) {
            if (count < 0)
                m_damaged = true;
            else if (static_cast<size_t>(count) < records.size())
                records.resize(static_cast<size_t>(count));
        };
        limit(s.trailGroups, header[kTrailGroups]);
        limit(s.partTrails, header[kPartTrails]);
        limit(s.weaponEffects, header[kWeaponEffects]);
        limit(s.markedNames, header[kMarkedNames]);
        // Can only take a block away: a flag set in the last header does not bring back one that
        // the first part did not store.
        const auto keep = [&](auto& block, int32_t flag) {
            if (flag <= 0)
                block.reset();
        };
        keep(s.beam, header[kBeam]);
        keep(s.timeWindow, header[kTimeWindow]);
        keep(s.swarm, header[kSwarm]);
        keep(s.boneAnchor, header[kBoneAnchor]);
        keep(s.overlay, header[kOverlay]);
    }

    CByteReader m_in;
    EsfScript m_script;
    // Set by Count, which also fails the reader, and on its own by ApplyLastHeader, which runs
    // when nothing is left to read.
    bool m_damaged = false;
};
} // namespace

std::optional<EsfScript> ReadEffectScriptFile(ByteView file)
{
    return CEsfReader(file).Read();
}
